// Game numbers: a game's seed as a short text a player can read out, copy and type, and the
// number of the day's game, which the game and the score board both derive from the date.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Crockford's base 32 (digits, then the letters without I, L, O and U), most significant digit
// first, without leading zeros: 0 is "0", 2^40 - 1 is "ZZZZZZZZ", 2^64 - 1 is "FZZZZZZZZZZZZ".
std::string formaterNumero(std::uint64_t graine);

// Reads a number as a player may type or paste it: blanks around it are ignored, letters in
// either case, and O, I and L stand for 0, 1 and 1 as Crockford's alphabet says. Anything else
// (an empty text, another character, a value past 2^64 - 1) gives no number.
std::optional<std::uint64_t> lireNumero(std::string_view texte);

// The day's game number for a UTC date: at most 40 bits, so at most 8 characters.
std::uint64_t numeroDuJour(std::chrono::sys_days jour);

// Today's date in UTC, by the system clock.
std::chrono::sys_days aujourdhuiUtc();
