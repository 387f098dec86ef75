// A recorded game: the options and number of its deal and every event played on it since its start.
#pragma once

#include "EvenementPartie.h"
#include "OptionsJeu.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct Rejeu {
    OptionsJeu options;
    std::uint64_t graine = 0;
    std::vector<EvenementPartie> evenements;
    // The score the game showed when the record was saved; absent when the record does not say.
    std::optional<std::int32_t> score;
};

// The grid sizes a game can be recorded at, and the option text that gives each.
// No text for a side outside the option table.
std::optional<std::string> choixDeTaille(int cote);
