// A recorded game: the options and number of its deal and every event played on it since its start.
#pragma once

#include "Partie.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One event of a game: a click on a cell (columns and rows from 1), or an undo.
struct Evenement {
    enum class Sorte : std::uint8_t { jouer, annuler };
    Sorte sorte = Sorte::jouer;
    std::int16_t x = 0;
    std::int16_t y = 0;

    static Evenement clic(int x, int y) {
        return {Sorte::jouer, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
    }
    static Evenement annulation() { return {Sorte::annuler, 0, 0}; }
    friend bool operator==(const Evenement&, const Evenement&) = default;
};

struct Rejeu {
    OptionsJeu options;
    std::uint64_t graine = 0;
    std::vector<Evenement> evenements;
    // The score the game showed when the record was saved; absent when the record does not say.
    std::optional<std::int32_t> score;
};

// The grid sizes a game can be recorded at, and the option text that gives each.
// No text for a side outside the option table.
std::optional<std::string> choixDeTaille(int cote);
