// The search: a line of play for a board within a time budget.
#pragma once

#include "PlateauCompact.h"
#include "Simulateur.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// One move of a line: the cell to click (column and row from 1) and its points.
struct PasDeJeu {
    int x = 0;
    int y = 0;
    std::int64_t points = 0;
};

struct ParametresRecherche {
    int budgetMs = 200;
    std::uint64_t graine = 1;
    // Random games to play at most; 0 plays them for as long as the budget lasts. With a bound
    // met before the budget the answer depends only on the board, the seed and the bound, not
    // on the machine's speed.
    std::size_t deroulementsMax = 0;
    // A line already known for this board (the Hint's last one): the search starts from it and
    // never answers worse. Moves that are not legal end it; it is played on to the end.
    std::vector<PasDeJeu> ligneConnue;
};

struct ResultatRecherche {
    std::vector<PasDeJeu> ligne;  // the move to play now first; empty when there is no move
    std::int64_t total = 0;       // the points of the whole line
    bool complete = false;        // the line plays on to the end of the game
    std::size_t deroulements = 0; // random games played
};

// Nested Monte-Carlo search whose depth follows the budget. The best line found is kept and
// followed; at each of its moves the other moves are tried, each judged by the best random game
// (with the most frequent colour kept for last) played after it, or, when the time left affords
// it, by a search of the same kind one level down; a better line replaces the kept one. Passes
// over the line repeat until the budget is spent. Refills (Mega Shift) are unknown to the search:
// see Simulateur::jouer without a source.
ResultatRecherche chercher(const PlateauCompact& plateau, const ReglesPartie& regles,
                           const ParametresRecherche& parametres);
