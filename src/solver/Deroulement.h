// Random games to the end, played the way n x (n - 1) scoring rewards: the colours with the most
// bubbles are kept for last, so that they can gather into a few large groups.
#pragma once

#include "PlateauCompact.h"
#include "Simulateur.h"

#include <array>
#include <cstdint>
#include <vector>

// A small, fast generator (splitmix); the same seed gives the same games.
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
    // clicked are appended to `cellules`.
    //
    // The colours are ranked once, at the start: the most frequent is kept for last and, when
    // four colours or more are on the board, the second most frequent for just before it. Each
    // move is the first cell, from a random one on in column order, that starts a group of the
    // lowest rank left. This costs a neighbour test per cell looked at, no listing of groups.
    std::int64_t jouer(PlateauCompact& p, std::vector<std::uint16_t>& cellules);

    Alea& alea() { return alea_; }

private:
    void classer(const PlateauCompact& p);
    bool tirer(const PlateauCompact& p, std::uint16_t& cellule);
    static bool ouvre(const PlateauCompact& p, std::size_t c);

    Simulateur sim_;
    Alea alea_;
    // For each code, how late it is kept: 0 for the colours played first.
    std::array<std::uint8_t, 256> rang_{};
    int gauche_ = 1; // no bubble left of this column
};
