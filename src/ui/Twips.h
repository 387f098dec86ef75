// The one place where twips (1/1440 inch) become logical pixels: 15 twips per pixel at 96 dpi.
#pragma once

#include <QRect>
#include <QSize>
#include <cmath>

namespace Twips {
inline constexpr int parPixel = 15;

// Logical pixels; Qt scales them to device pixels on high-density screens.
inline int enPixels(int twips) {
    return static_cast<int>(std::lround(twips / double(parPixel)));
}
inline QRect rect(int gauche, int haut, int largeur, int hauteur) {
    return {enPixels(gauche), enPixels(haut), enPixels(largeur), enPixels(hauteur)};
}
inline QSize taille(int largeur, int hauteur) {
    return {enPixels(largeur), enPixels(hauteur)};
}
} // namespace Twips
