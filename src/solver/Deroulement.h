// Random games to the end, played the way n x (n - 1) scoring rewards: the colour with the most
// bubbles is kept for last, so that it can gather into a few large groups.
#pragma once

#include "PlateauCompact.h"
#include "Simulateur.h"

#include <cstdint>
#include <vector>

// A small, fast generator (xorshift-multiply); the same seed gives the same games.
class Alea {
public:
    explicit Alea(std::uint64_t graine) : etat_(graine * 0x9E3779B97F4A7C15ULL + 1) {}
    std::uint64_t suivant() {
        etat_ += 0x9E3779B97F4A7C15ULL;
        std::uint64_t z = etat_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // From 0 to n - 1 (n > 0).
    std::uint32_t sous(std::uint32_t n) {
        return static_cast<std::uint32_t>(((suivant() >> 32) * n) >> 32);
    }

private:
    std::uint64_t etat_;
};

class Deroulement {
public:
    Deroulement(const ReglesPartie& regles, std::uint64_t graine) : sim_(regles), alea_(graine) {}

    // Plays p to the end of the game (refills unknown) and answers the points won; the cells
    // clicked are appended to `cellules`. A move is drawn by picking a cell at random and taking
    // its group when it is one and not of the kept colour, which favours large groups; after a
    // few misses every group is listed and one drawn evenly, the kept colour only when no other
    // is left.
    std::int64_t jouer(PlateauCompact& p, std::vector<std::uint16_t>& cellules);

    Alea& alea() { return alea_; }
    Simulateur& simulateur() { return sim_; }

private:
    bool tirer(const PlateauCompact& p, std::uint8_t gardee, std::uint16_t& cellule);

    Simulateur sim_;
    Alea alea_;
    std::vector<Coup> coups_;
    std::vector<std::uint16_t> permis_;
};

// The ordinary colour with the most bubbles on the board (the lowest code among equals).
std::uint8_t couleurLaPlusFrequente(const PlateauCompact& p);
