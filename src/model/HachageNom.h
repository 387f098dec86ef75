// A quick hash for the short names of bubbles and controls, looked up thousands of times a click.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

// Eight bytes at a time, then a full avalanche: names differ only in a few digits, and tables
// index by the low bits, so the hash must be both quick and well spread there.
inline std::uint64_t hacherNom(std::string_view s) {
    std::uint64_t h = 0x9E3779B97F4A7C15ULL ^ s.size();
    std::size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        std::uint64_t mot;
        std::memcpy(&mot, s.data() + i, 8);
        h = (h ^ mot) * 0xFF51AFD7ED558CCDULL;
        h ^= h >> 32;
    }
    std::uint64_t reste = 0;
    for (; i < s.size(); ++i)
        reste = (reste << 8) | static_cast<unsigned char>(s[i]);
    h = (h ^ reste) * 0xC4CEB9FE1A85EC53ULL;
    h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ULL;
    h = (h ^ (h >> 27)) * 0x94D049BB133111EBULL;
    return h ^ (h >> 31);
}

// Name equality without a library call: bubble names are a few words long and compared on every
// lookup.
inline bool nomsEgaux(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    std::size_t i = 0;
    for (; i + 8 <= a.size(); i += 8) {
        std::uint64_t x;
        std::uint64_t y;
        std::memcpy(&x, a.data() + i, 8);
        std::memcpy(&y, b.data() + i, 8);
        if (x != y)
            return false;
    }
    for (; i < a.size(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}
