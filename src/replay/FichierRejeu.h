// The replay file (.glomerix): a recorded game as a small text file, written and read strictly.
//
//   glomerix-replay 1          version line
//   size 10                    side of the board: 5, 6, 7, 10, 15, 20, 25 or 30
//   colours 5                  2 to 8
//   mega-shift on              on or off
//   extra-bubbles on           on or off
//   number 3KX9M2QF            the game number (NumeroPartie.h)
//   play 4 7                   one event a line: a click on column 4, row 7 (from 1) ...
//   mark 2 3                   ... or a mark of the group at column 2, row 3 (the Hint's play) ...
//   undo                       ... or an undo
//   score 240                  optional last line: the score the game showed
//
// Lines end in "\n" (a "\r" before it is allowed); every line is required in this order, each
// keyword and value separated by one space, numbers in decimal without sign or leading zero.
#pragma once

#include "Rejeu.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

inline constexpr std::size_t tailleMaxFichierRejeu = 1 << 20; // bytes
inline constexpr std::size_t evenementsMaxRejeu = 100000;

// The text of the file. Throws std::invalid_argument for options no game can have (a grid-size
// text outside the option table, a colour count outside 2 to 8).
std::string ecrireRejeu(const Rejeu& rejeu);

struct LectureRejeu {
    std::optional<Rejeu> rejeu;
    std::string erreur; // one line saying where and why, when rejeu is empty
};

// Never throws on any input; the error quotes nothing of the file but its line number.
LectureRejeu lireRejeu(std::string_view contenu);
