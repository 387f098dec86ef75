// The one table of bubble codes: what each code is, which lines it takes, what it multiplies by.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// Colour codes: 1 empty cell; 2..9 ordinary colours (the options give 2..nbColors+1); 100..104
// line bubbles; 105, 106, 107 multiplier bubbles. The numbers are the game's own (its image
// holders are "Picture" + code), so they never change; a new special bubble is one more row
// below plus its rule.
namespace Couleur {
inline constexpr std::int16_t vide = 1;
inline constexpr std::int16_t premiereOrdinaire = 2;
inline constexpr std::int16_t derniereOrdinaire = 9;
inline constexpr std::int16_t diagonales = 100;
inline constexpr std::int16_t etoile = 101;
inline constexpr std::int16_t croix = 102;
inline constexpr std::int16_t colonne = 103;
inline constexpr std::int16_t ligne = 104;
inline constexpr std::int16_t fois2 = 105;
inline constexpr std::int16_t fois3 = 106;
inline constexpr std::int16_t fois5 = 107;
// The special codes a deal draws from, all alike.
inline constexpr std::int16_t premiereSpeciale = diagonales;
inline constexpr std::int16_t derniereSpeciale = fois5;
} // namespace Couleur

enum class GenreCode : std::uint8_t { vide, ordinaire, ligne, multiplicateur };

// The lines a line bubble takes when it fires, as bits.
namespace Lignes {
inline constexpr std::uint8_t aucune = 0;
inline constexpr std::uint8_t rangee = 1;
inline constexpr std::uint8_t colonne = 2;
inline constexpr std::uint8_t diagonales = 4;
} // namespace Lignes

struct CodeBille {
    std::int16_t code;
    GenreCode genre;
    std::uint8_t lignes;  // Lignes bits, line bubbles only
    std::int8_t facteur;  // multiplier bubbles only; 0 elsewhere
    std::string_view nom; // English name of the colour or kind, as the screen reader says it
};

inline constexpr std::array<CodeBille, 17> tableDesCodes{{
    {Couleur::vide, GenreCode::vide, Lignes::aucune, 0, "empty"},
    {2, GenreCode::ordinaire, Lignes::aucune, 0, "blue"},
    {3, GenreCode::ordinaire, Lignes::aucune, 0, "yellow"},
    {4, GenreCode::ordinaire, Lignes::aucune, 0, "magenta"},
    {5, GenreCode::ordinaire, Lignes::aucune, 0, "dark red"},
    {6, GenreCode::ordinaire, Lignes::aucune, 0, "green"},
    {7, GenreCode::ordinaire, Lignes::aucune, 0, "orange"},
    {8, GenreCode::ordinaire, Lignes::aucune, 0, "teal"},
    {9, GenreCode::ordinaire, Lignes::aucune, 0, "cyan"},
    {Couleur::diagonales, GenreCode::ligne, Lignes::diagonales, 0, "diagonals bubble"},
    {Couleur::etoile, GenreCode::ligne, Lignes::rangee | Lignes::colonne | Lignes::diagonales, 0,
     "star bubble"},
    {Couleur::croix, GenreCode::ligne, Lignes::rangee | Lignes::colonne, 0, "cross bubble"},
    {Couleur::colonne, GenreCode::ligne, Lignes::colonne, 0, "column bubble"},
    {Couleur::ligne, GenreCode::ligne, Lignes::rangee, 0, "row bubble"},
    {Couleur::fois2, GenreCode::multiplicateur, Lignes::aucune, 2, "times 2"},
    {Couleur::fois3, GenreCode::multiplicateur, Lignes::aucune, 3, "times 3"},
    {Couleur::fois5, GenreCode::multiplicateur, Lignes::aucune, 5, "times 5"},
}};

namespace detail {
// Code -> row of the table, -1 for a number that is no code: the rules ask it for every cell.
inline constexpr auto rangDesCodes = [] {
    std::array<std::int8_t, Couleur::derniereSpeciale + 1> rangs{};
    for (auto& r : rangs)
        r = -1;
    for (std::size_t i = 0; i < tableDesCodes.size(); ++i)
        rangs[static_cast<std::size_t>(tableDesCodes[i].code)] = static_cast<std::int8_t>(i);
    return rangs;
}();
} // namespace detail

// The row of a code in the table, -1 for a number that is no code of the game.
constexpr int rangDe(int code) {
    if (code < 0 || code > Couleur::derniereSpeciale)
        return -1;
    return detail::rangDesCodes[static_cast<std::size_t>(code)];
}

// The row of a code, or nothing for a number that is no code of the game.
constexpr std::optional<CodeBille> codeBille(int code) {
    const int r = rangDe(code);
    if (r < 0)
        return std::nullopt;
    return tableDesCodes[static_cast<std::size_t>(r)];
}

constexpr GenreCode genreDe(int code) {
    const int r = rangDe(code);
    return r < 0 ? GenreCode::vide : tableDesCodes[static_cast<std::size_t>(r)].genre;
}

constexpr bool estSpeciale(int code) {
    const GenreCode g = genreDe(code);
    return g == GenreCode::ligne || g == GenreCode::multiplicateur;
}

// The lines a code takes (Lignes bits); none for a code that takes none.
constexpr std::uint8_t lignesDe(int code) {
    const int r = rangDe(code);
    return r < 0 ? Lignes::aucune : tableDesCodes[static_cast<std::size_t>(r)].lignes;
}

// The factor of a multiplier code; 0 for every other code.
constexpr int facteurDe(int code) {
    const int r = rangDe(code);
    return r < 0 ? 0 : tableDesCodes[static_cast<std::size_t>(r)].facteur;
}

// The special codes, in the table's order: what a deal and a test draw from.
constexpr auto codesSpeciaux() {
    std::array<std::int16_t, Couleur::derniereSpeciale - Couleur::premiereSpeciale + 1> codes{};
    std::size_t i = 0;
    for (const CodeBille& c : tableDesCodes)
        if (c.genre == GenreCode::ligne || c.genre == GenreCode::multiplicateur)
            codes[i++] = c.code;
    return codes;
}

static_assert(codesSpeciaux().back() == Couleur::derniereSpeciale,
              "the special codes are contiguous: a deal draws them from one range");
