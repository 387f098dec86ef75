// Game state helpers: the grid-size table, the score text, undo.
#include "Partie.h"

#include "FenetreJeu.h"
#include "Grille.h"
#include "Module1.h"

#include <array>
#include <utility>

EtatJeu::EtatJeu() = default;
EtatJeu::~EtatJeu() = default;

std::int16_t tailleGrille(const std::string& gridSizeChoice) {
    static constexpr std::array<std::pair<const char*, std::int16_t>, 8> table{{
        {"5x5", 5},
        {"6x6", 6},
        {"7x7", 7},
        {"10x10 (default)", 10},
        {"15x15", 15},
        {"20x20", 20},
        {"25x25", 25},
        {"30x30 (rock'n roll !!)", 30},
    }};
    for (const auto& [texte, cote] : table)
        if (gridSizeChoice == texte)
            return cote;
    return 0;
}

std::string texteScore(std::int32_t score) { return "Score : " + std::to_string(score); }

void annuler(EtatJeu& etat, FenetreJeu& fenetre) {
    if (!etat.partieEnCours || !etat.annulationPossible || !etat.grilleCourante)
        return;
    Grille& grille = *etat.grilleCourante;
    if (!etat.annulation.empty()) {
        copierBilles(etat.annulation, grille.billes());
        for (int x = 1; x <= grille.xmax(); ++x)
            for (int y = 1; y <= grille.ymax(); ++y)
                grille.getBille(x, y).show(fenetre);
        // The group comes back marked; the next destroy must grow it from the same cell.
        etat.premierClic = etat.premierClicAnnulation;
    }
    etat.score = etat.scorePrecedent;
    fenetre.ecrireChamp(Champ::ScoreGlomerix, texteScore(etat.score));
    fenetre.focusTextFocus();
}
