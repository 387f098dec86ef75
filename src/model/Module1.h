// Shared model routines: display-cell housekeeping, copying bubbles, multiplier bubbles.
#pragma once

#include "FenetreJeu.h"

#include <cstdint>
#include <string>

class bille;
class Billes;
class Grille;
class Selection;

// Removes the display cells of every position from (1, 1) to (30, 30); a failure ends the sweep.
void supprimerCases(FenetreJeu& fenetre);
bool controleExiste(const FenetreJeu& fenetre, const std::string& nom);
// The texts are read as whole numbers; a text that is not one names no cell.
bool caseExiste(const FenetreJeu& fenetre, const std::string& x, const std::string& y);
void configurerCase(FenetreJeu& fenetre, FenetreJeu::Case cellule);
// Makes destination hold independent copies of the source's bubbles, in the source's order.
void copierBilles(const Billes& source, Billes& destination);
// A special bubble of code 105, 106 or 107.
bool isBilleMultiplicatrice(const bille& b);
// The sum of the factors of the selection's multiplier bubbles (2, 3, 5), or 1 when it has none.
std::int16_t calculerMultiplicateur(const Grille& grille, const Selection& sel);
