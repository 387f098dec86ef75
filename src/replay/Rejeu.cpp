// The grid-size texts of a recorded game.
#include "Rejeu.h"

#include <array>
#include <string_view>

std::optional<std::string> choixDeTaille(int cote) {
    // The option texts whose side tailleGrille gives; a test keeps the two tables in step.
    static constexpr std::array<std::string_view, 8> textes{
        "5x5",   "6x6",   "7x7",   "10x10 (default)",
        "15x15", "20x20", "25x25", "30x30 (rock'n roll !!)"};
    for (const std::string_view texte : textes)
        if (tailleGrille(std::string(texte)) == cote)
            return std::string(texte);
    return std::nullopt;
}
