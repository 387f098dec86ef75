// Shared model routines: multiplier bubbles.
#pragma once

#include "Bille.h"

#include <cstdint>

class Grille;
class Selection;

// A special bubble of a multiplier code (105, 106, 107). Inline: asked of every neighbour a
// group search meets.
inline bool isBilleMultiplicatrice(const bille& b) {
    return b.special() && genreDe(b.couleur()) == GenreCode::multiplicateur;
}
// The sum of the factors of the selection's multiplier bubbles (2, 3, 5), or 1 when it has none.
std::int16_t calculerMultiplicateur(const Grille& grille, const Selection& sel);
