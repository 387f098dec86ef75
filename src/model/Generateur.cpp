// A seeded pseudo-random generator: SplitMix64 and its uniform integer draw.
#include "Generateur.h"

#include <cmath>

std::uint64_t Generateur::melanger(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::uint64_t Generateur::suivant() {
    etat_ += 0x9E3779B97F4A7C15ULL;
    return melanger(etat_);
}

std::int32_t Generateur::tirer(std::int32_t lo, std::int32_t hi) {
    // 53 random bits give r uniform in [0, 1) exactly as a double holds it.
    const double r = static_cast<double>(suivant() >> 11) * 0x1.0p-53;
    const std::int64_t n = std::int64_t{hi} - lo + 1;
    return static_cast<std::int32_t>(lo + static_cast<std::int64_t>(std::floor(r * n)));
}
