// Shared model routines: multiplier bubbles.
#pragma once

#include <cstdint>

class bille;
class Grille;
class Selection;

// A special bubble of a multiplier code (105, 106, 107).
bool isBilleMultiplicatrice(const bille& b);
// The sum of the factors of the selection's multiplier bubbles (2, 3, 5), or 1 when it has none.
std::int16_t calculerMultiplicateur(const Grille& grille, const Selection& sel);
