// What the game tells whoever shows it, in values: cells, preview, score, busy, end.
#pragma once

#include <cstdint>

// Implemented by the main window (and by fakes in tests and headless tools). The game never
// formats a text for it: the receiver turns these values into what it shows.
class NouvellesPartie {
public:
    virtual ~NouvellesPartie() = default;

    // The cell (x, y), both from 1, now shows `code` (see CodesBilles.h), marked or not.
    virtual void caseChangee(int x, int y, std::int16_t code, bool marquee) = 0;
    // A marked group is worth `points`, `facteur` the sum of its multipliers' factors (1 without).
    virtual void apercu(std::int32_t points, int facteur) = 0;
    // The preview has nothing to show (after a destroy).
    virtual void apercuEfface() = 0;
    // The score total after a destroy or an undo.
    virtual void score(std::int32_t total) = 0;
    // The game works on a play (busy pointer) or has finished it.
    virtual void occupe(bool occupe) = 0;
    // The last play left no move: the game is over, its score final.
    virtual void partieTerminee() = 0;
};

// For games played without anything to show them (the server, tools, benchmarks).
class NouvellesMuettes : public NouvellesPartie {
public:
    void caseChangee(int, int, std::int16_t, bool) override {}
    void apercu(std::int32_t, int) override {}
    void apercuEfface() override {}
    void score(std::int32_t) override {}
    void occupe(bool) override {}
    void partieTerminee() override {}
};
