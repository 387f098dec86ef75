// The characters a free text of a record submission may hold: the game keeps only these, and the
// score board accepts only these.
#pragma once

#include <array>
#include <string_view>

// Every character here is one byte of Windows-1252, the code page the address carries.
inline constexpr std::u32string_view alphabetSoumission =
    U"@-ç+?,;:$£^= abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789()&é[]_àè!²";

bool dansAlphabetSoumission(char32_t c);

// The same characters as flags by Windows-1252 byte, for text that arrives as bytes.
const std::array<bool, 256>& octetsAlphabetSoumission();
