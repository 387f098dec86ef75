// The yardstick for the solver: textbook single-player searches written from their published
// descriptions, kept small and plain. They play through the solver's rules (Simulateur) and
// know nothing of its search.
#pragma once

#include "PlateauCompact.h"
#include "Simulateur.h"

#include <chrono>
#include <cstdint>
#include <random>
#include <vector>

namespace reference {

using Horloge = std::chrono::steady_clock;

// A line of play from a position: the cells to click and the points it ends with.
struct Sequence {
    std::vector<std::uint16_t> cellules;
    std::int64_t points = -1; // -1: no line yet
};

// The searches share one simulator, one random generator and one deadline; once the deadline
// passes every search returns the best line it holds, which always reaches the end of the game.
class Chercheur {
public:
    Chercheur(const ReglesPartie& regles, std::uint64_t graine, Horloge::time_point fin)
        : sim_(regles), alea_(graine), fin_(fin) {}

    // A random game to the end in which the colour that is most frequent at the start is played
    // only when nothing else is left, so that it can gather into large groups.
    Sequence partieAleatoire(PlateauCompact p);
    // Nested Monte-Carlo search (Cazenave 2009) of the given level, with the best line found
    // kept and followed; level 0 is one random game.
    Sequence imbrique(PlateauCompact p, int niveau);
    // Random games from the position until the deadline; the best one.
    Sequence echantillonner(const PlateauCompact& p);

private:
    bool tempsEcoule() const { return Horloge::now() >= fin_; }

    Simulateur sim_;
    std::mt19937_64 alea_;
    Horloge::time_point fin_;
    std::vector<Coup> coups_, permis_;
};

} // namespace reference
