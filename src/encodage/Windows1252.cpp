// Table-driven Windows-1252 converter: only bytes 0x80 to 0x9F differ from Latin-1.
#include "Windows1252.h"

#include <array>
#include <cstdint>

namespace {

// Characters of bytes 0x80 to 0x9F; the unassigned 0x81, 0x8D, 0x8F, 0x90 and 0x9D stand for
// themselves so that every byte survives a round trip.
constexpr std::array<char32_t, 32> plageHaute = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr char inconnu = '?';

// Decodes one scalar value at `pos`; on malformed input returns false and leaves `pos` past
// the first byte only, so the next byte is examined on its own.
bool decoderUtf8(std::string_view texte, std::size_t& pos, char32_t& c) {
    const auto octet = [&](std::size_t i) { return static_cast<std::uint8_t>(texte[i]); };
    const std::uint8_t tete = octet(pos);
    std::size_t longueur = 0;
    char32_t minimum = 0;
    if (tete < 0x80) {
        c = tete;
        ++pos;
        return true;
    } else if ((tete & 0xE0) == 0xC0) {
        longueur = 2;
        c = tete & 0x1F;
        minimum = 0x80;
    } else if ((tete & 0xF0) == 0xE0) {
        longueur = 3;
        c = tete & 0x0F;
        minimum = 0x800;
    } else if ((tete & 0xF8) == 0xF0) {
        longueur = 4;
        c = tete & 0x07;
        minimum = 0x10000;
    } else {
        ++pos;
        return false;
    }
    if (pos + longueur > texte.size()) {
        ++pos;
        return false;
    }
    for (std::size_t i = 1; i < longueur; ++i) {
        const std::uint8_t suite = octet(pos + i);
        if ((suite & 0xC0) != 0x80) {
            ++pos;
            return false;
        }
        c = (c << 6) | (suite & 0x3F);
    }
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++pos;
        return false;
    }
    pos += longueur;
    return true;
}

void encoderUtf8(char32_t c, std::string& sortie) {
    if (c < 0x80) {
        sortie += static_cast<char>(c);
    } else if (c < 0x800) {
        sortie += static_cast<char>(0xC0 | (c >> 6));
        sortie += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        // The code page reaches no further than the Basic Multilingual Plane.
        sortie += static_cast<char>(0xE0 | (c >> 12));
        sortie += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        sortie += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

int octetWindows1252(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<int>(c);
    for (std::size_t i = 0; i < plageHaute.size(); ++i) {
        if (plageHaute[i] == c)
            return static_cast<int>(0x80 + i);
    }
    return -1;
}

char32_t caractereWindows1252(unsigned char octet) {
    return octet >= 0x80 && octet < 0xA0 ? plageHaute[octet - 0x80] : char32_t{octet};
}

std::string versWindows1252(std::string_view utf8) {
    std::string sortie;
    sortie.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t c = 0;
        const int octet = decoderUtf8(utf8, pos, c) ? octetWindows1252(c) : -1;
        sortie += octet < 0 ? inconnu : static_cast<char>(octet);
    }
    return sortie;
}

std::string depuisWindows1252(std::string_view octets) {
    std::string sortie;
    sortie.reserve(octets.size() * 2);
    for (const char brut : octets)
        encoderUtf8(caractereWindows1252(static_cast<unsigned char>(brut)), sortie);
    return sortie;
}
