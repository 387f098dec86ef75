/*
 * Tests membership in the submission alphabet: by search for a character, or through a flag table
 * by Windows-1252 byte, built once on first call.
 */
#include "AlphabetSoumission.h"

#include "Windows1252.h"

bool dansAlphabetSoumission(char32_t c) {
    return alphabetSoumission.find(c) != std::u32string_view::npos;
}

const std::array<bool, 256>& octetsAlphabetSoumission() {
    static const std::array<bool, 256> table = [] {
        std::array<bool, 256> t{};
        for (const char32_t c : alphabetSoumission)
            if (const int octet = octetWindows1252(c); octet >= 0)
                t[static_cast<std::size_t>(octet)] = true;
        return t;
    }();
    return table;
}
