// One event of a recorded game: a click on a cell, a mark (the Hint's play), or an undo.
#pragma once

#include <cstdint>

// Columns and rows from 1, as the rules number them. A mark marks the group of its cell as a
// first click there would, whatever group is marked: Partie::marquer.
struct EvenementPartie {
    enum class Sorte : std::uint8_t { jouer, annuler, marquer };
    Sorte sorte = Sorte::jouer;
    std::int16_t x = 0;
    std::int16_t y = 0;

    static EvenementPartie clic(int x, int y) {
        return {Sorte::jouer, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
    }
    static EvenementPartie annulation() { return {Sorte::annuler, 0, 0}; }
    static EvenementPartie marque(int x, int y) {
        return {Sorte::marquer, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
    }
    friend bool operator==(const EvenementPartie&, const EvenementPartie&) = default;
};
