// Reads a game's grid into the solver's board; the grid is only read.
#pragma once

#include "PlateauCompact.h"
#include "Simulateur.h"

class Grille;
struct OptionsJeu;

// The cells of the grid as codes (an empty cell is 1 whatever else it carries) and its score.
PlateauCompact plateauDeGrille(const Grille& grille);
// The options as the rules test them (each on only when it is 1).
ReglesPartie reglesDeOptions(const OptionsJeu& options);
