// The four game options and the grid-size table.
#pragma once

#include <cstdint>
#include <string>

// Every start of the program begins with these defaults.
struct OptionsJeu {
    std::string gridSizeChoice = "10x10 (default)";
    std::int16_t nbColors = 5;
    std::int16_t megaShift = 1;  // check-box value: the rules test for 1
    std::int16_t extraBalls = 1; // check-box value: the rules test for 1
};

// Side length for a grid-size text (exact, case-sensitive); 0 for any text outside the table.
std::int16_t tailleGrille(const std::string& gridSizeChoice);
