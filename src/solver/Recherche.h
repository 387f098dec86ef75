// The search: a line of play for a board within a time budget.
#pragma once

#include "PlateauCompact.h"
#include "Simulateur.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct ParametresRecherche {
    int budgetMs = 200;
    std::uint64_t graine = 1;
    // Widest beam to try; 0 widens for as long as the budget lasts. With a bound the answer
    // depends only on the board and the seed, not on the machine's speed.
    std::size_t largeurMax = 0;
};

// One move of a line: the cell to click (column and row from 1) and its points.
struct PasDeJeu {
    int x = 0;
    int y = 0;
    std::int64_t points = 0;
};

struct ResultatRecherche {
    std::vector<PasDeJeu> ligne; // the move to play now first; empty when there is no move
    std::int64_t total = 0;      // the points of the whole line
    bool complete = false;       // the line plays on to the end of the game
    std::size_t largeur = 0;     // the widest beam that searched the whole game (0 when none did)
};

// Beam searches of growing width from the board, each played to the end of the game, until the
// budget runs out; the best line found wins. Refills (Mega Shift) are unknown to the search:
// see Simulateur::jouer without a source. Never allocates per move; allocates per beam layer.
ResultatRecherche chercher(const PlateauCompact& plateau, const ReglesPartie& regles,
                           const ParametresRecherche& parametres);

// The value the search gives a position beyond its score: what its groups and colours promise.
double potentiel(const PlateauCompact& p);
