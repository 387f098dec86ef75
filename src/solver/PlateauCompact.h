// The solver's board: one byte a cell in a flat array, copied by value to try a move.
#pragma once

#include "CodesBilles.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Codes are the game's own colour codes (1 empty, 2..9 ordinary, 100..104 line bubbles,
// 105..107 multipliers) plus `inconnue`: a bubble the search cannot know yet (a refill), which
// takes up its cell, falls and shifts like any bubble, is taken by a line, but matches nothing.
//
// The cells sit in columns, top to bottom, with a border of empty cells all round, so that a
// neighbour is always one step away in the array (+-1 row, +-pas() column) and never outside it.
class PlateauCompact {
public:
    static constexpr int coteMax = 30;
    static constexpr std::uint8_t vide = 1;
    static constexpr std::uint8_t inconnue = 255;
    static constexpr std::size_t casesMax = (coteMax + 2) * (coteMax + 2);

    PlateauCompact() { cases_.fill(vide); }
    // An empty board of cote x cote cells (0 to coteMax).
    explicit PlateauCompact(int cote) : cote_(cote) { cases_.fill(vide); }

    PlateauCompact(const PlateauCompact& autre) { *this = autre; }
    // Copies only the cells the board uses: a 15 x 15 board is a quarter of the array.
    PlateauCompact& operator=(const PlateauCompact& autre) {
        cote_ = autre.cote_;
        score_ = autre.score_;
        enOrdre_ = autre.enOrdre_;
        std::memcpy(cases_.data(), autre.cases_.data(), taille());
        return *this;
    }

    int cote() const { return cote_; }
    int pas() const { return cote_ + 2; }
    // Number of array cells in use, border included.
    std::size_t taille() const { return static_cast<std::size_t>(pas()) * pas(); }

    // Columns x and rows y count from 1, as the game numbers them.
    std::size_t cellule(int x, int y) const { return static_cast<std::size_t>(x) * pas() + y; }
    int colonneDe(std::size_t c) const { return static_cast<int>(c) / pas(); }
    int rangeeDe(std::size_t c) const { return static_cast<int>(c) % pas(); }

    std::uint8_t code(int x, int y) const { return cases_[cellule(x, y)]; }
    void poser(int x, int y, std::uint8_t code) {
        cases_[cellule(x, y)] = code;
        enOrdre_ = false;
    }
    std::uint8_t operator[](std::size_t c) const { return cases_[c]; }
    std::uint8_t& operator[](std::size_t c) { return cases_[c]; }

    // Saturated at the largest 32-bit score, as the game counts it.
    std::int32_t score() const { return score_; }
    void setScore(std::int32_t s) { score_ = s; }

    // Settled: no bubble above a hole and no empty column right of one that holds bubbles, as
    // plain play leaves a board. poser() unsettles; the rules settle a board at its first move
    // and then keep it so, which lets a move rewrite only the columns it touches. Writes through
    // operator[] (the rules' own) leave the mark as it is.
    bool enOrdre() const { return enOrdre_; }
    void setEnOrdre(bool e) { enOrdre_ = e; }

    // Same cells (the score aside).
    bool memesCases(const PlateauCompact& autre) const {
        return cote_ == autre.cote_ &&
               std::memcmp(cases_.data(), autre.cases_.data(), taille()) == 0;
    }

    // A 64-bit digest of the cells, for telling positions apart in a search.
    std::uint64_t empreinte(std::uint64_t sel) const {
        std::uint64_t h = sel ^ (static_cast<std::uint64_t>(cote_) * 0x9E3779B97F4A7C15ULL);
        const std::size_t n = taille();
        std::size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            std::uint64_t mot;
            std::memcpy(&mot, cases_.data() + i, 8);
            h = (h ^ mot) * 0xFF51AFD7ED558CCDULL;
            h ^= h >> 32;
        }
        for (; i < n; ++i)
            h = (h ^ cases_[i]) * 0xC4CEB9FE1A85EC53ULL;
        h ^= h >> 29;
        return h;
    }

private:
    int cote_ = 0;
    std::int32_t score_ = 0;
    bool enOrdre_ = false;
    std::array<std::uint8_t, casesMax> cases_;
};

namespace code {
// Read from the game's table of codes; `inconnue` is in none of its kinds.
inline constexpr bool estOrdinaire(std::uint8_t c) {
    return genreDe(c) == GenreCode::ordinaire;
}
inline constexpr bool estLigne(std::uint8_t c) {
    return genreDe(c) == GenreCode::ligne;
}
inline constexpr bool estMultiplicatrice(std::uint8_t c) {
    return genreDe(c) == GenreCode::multiplicateur;
}
// Holds a bubble of any kind, known or not.
inline constexpr bool estOccupee(std::uint8_t c) {
    return c != PlateauCompact::vide;
}
inline constexpr int facteur(std::uint8_t c) {
    return facteurDe(c);
}
} // namespace code
