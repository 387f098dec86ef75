// The game's options and the state of the game in play, plain values owned by the main window.
#pragma once

#include "Billes.h"

#include <cstdint>
#include <memory>
#include <string>

class Grille;
class FenetreJeu;

// The four game options; every start of the program begins with these defaults.
struct OptionsJeu {
    std::string gridSizeChoice = "10x10 (default)";
    std::int16_t nbColors = 5;
    std::int16_t megaShift = 1;  // check-box value: the rules test for 1
    std::int16_t extraBalls = 1; // check-box value: the rules test for 1
};

struct PositionCase {
    std::int16_t x = 0;
    std::int16_t y = 0;
    friend bool operator==(const PositionCase&, const PositionCase&) = default;
};

// Everything undo and the rules read and write between clicks.
struct EtatJeu {
    EtatJeu();
    ~EtatJeu();
    EtatJeu(const EtatJeu&) = delete;
    EtatJeu& operator=(const EtatJeu&) = delete;

    std::unique_ptr<Grille> grilleCourante;
    std::int32_t score = 0;
    std::int32_t scorePrecedent = 0;
    Billes annulation; // undo snapshot, taken with the destroyed group still marked
    bool annulationPossible = false;
    bool partieEnCours = false;
    PositionCase premierClic; // cell of the last click on an unmarked cell
    // Saved with the snapshot so that undo also brings back the cell the marked group grew from.
    PositionCase premierClicAnnulation;
};

// Side length for a grid-size text (exact, case-sensitive); 0 for any text outside the table.
std::int16_t tailleGrille(const std::string& gridSizeChoice);

// "Score : " and the score, as the score field shows it.
std::string texteScore(std::int32_t score);

// Undoes the last destroying move, when the rules allow it.
void annuler(EtatJeu& etat, FenetreJeu& fenetre);
