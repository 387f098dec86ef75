// Reads a board written as text: one row a line from the top, the game's colour codes separated
// by blanks, 1 for an empty cell.
#pragma once

#include "PlateauCompact.h"

#include <istream>
#include <optional>
#include <string>

struct LecturePlateau {
    std::optional<PlateauCompact> plateau;
    std::string erreur; // one line saying what is wrong, when there is no board
};

// Blank lines before and after the board are skipped. A board is square, 1 to 30 cells a side;
// a code is 1, an ordinary colour up to 9, or a special bubble 100 to 107. A board whose colour
// count does not fit nbColors is accepted: the colours are only read.
LecturePlateau lirePlateau(std::istream& entree);
