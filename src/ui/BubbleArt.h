// Paints the board's bubble images and the title logo, at any device-pixel ratio.
#pragma once

#include <QPixmap>
#include <QtGlobal>

#include <array>

namespace BubbleArt {

// The image for colour code `code` (1 empty, 2..9 ordinary, 100..107 special) in its plain or
// selected look: 32 x 32 logical pixels painted at device-pixel ratio `dpr`, so a ratio of 2 gives
// 64 x 64 device pixels drawn at that resolution rather than enlarged. The result carries `dpr` as
// its device-pixel ratio. A code without an image gives a null pixmap. With `colourBlindMarks`
// each ordinary colour (2..9) also carries a shape of its own, light with a dark outline, so the
// colours can be told apart without seeing colour; every other image is the same either way.
QPixmap bubble(int code, bool selected, qreal dpr, bool colourBlindMarks = false);

// The keyboard cursor: a square ring the size of a cell, dark outside and light inside so that
// one of the two stands out on any bubble, with transparent middle. Its bands are whole device
// pixels at any ratio, so it stays sharp.
QPixmap cursorRing(qreal dpr);

// The title logo, 359 x 97 logical pixels, painted at device-pixel ratio `dpr`.
QPixmap logo(qreal dpr);

// Every code that has an image, in ascending order: 1, 2..9, 100..107.
const std::array<int, 17>& codes();

// Logical sizes, for callers that lay out before painting.
inline constexpr int kBubbleSize = 32;
inline constexpr int kLogoWidth = 359;
inline constexpr int kLogoHeight = 97;

} // namespace BubbleArt
