// Conversion between the program's UTF-8 text and the single-byte Windows-1252 code page.
#pragma once

#include <string>
#include <string_view>

// The byte of `c` in the code page, or -1 when the code page lacks it.
int octetWindows1252(char32_t c);

// The character of a byte; every byte has one (see depuisWindows1252).
char32_t caractereWindows1252(unsigned char octet);

// One byte per character; a character the code page lacks, and each byte of malformed UTF-8,
// becomes "?", so the conversion never fails.
std::string versWindows1252(std::string_view utf8);

// Every byte has a character (the five bytes Windows-1252 leaves unassigned map to the C1
// controls of the same value, as Windows itself does), so any bytes give valid UTF-8 back.
std::string depuisWindows1252(std::string_view octets);
