// The events of a game packed into a short text for a web address.
//
// Each event is one symbol of b bits: a click on column x, row y of an N x N board is
// (y - 1) * N + (x - 1), an undo is N * N, and a mark is N * N + 1 followed by its cell's
// symbol; b is the number of bits of N * N + 1, at least 6 (7 bits for 10 x 10, 10 bits for
// 30 x 30). The symbols are packed most significant bit first
// into groups of 6 bits, each written as one character of the URL-safe base 64 alphabet
// (A-Z a-z 0-9 - _), the last group filled with zero bits. Since b >= 6, the length of the
// text says how many events it holds.
#pragma once

#include "Rejeu.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Throws std::invalid_argument for a click off the board, which no game records.
std::string coderEvenements(const std::vector<EvenementPartie>& evenements, int cote);

struct DecodageEvenements {
    std::optional<std::vector<EvenementPartie>> evenements;
    std::string erreur; // one line, when evenements is empty
};

// At most `maximum` events; anything but the exact output of coderEvenements for a board of
// this side (a character outside the alphabet, a symbol past N * N + 1, a mark without its cell,
// a padding bit set, a length no event count gives) is refused.
DecodageEvenements decoderEvenements(std::string_view texte, int cote, std::size_t maximum);
