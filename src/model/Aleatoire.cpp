// The program's one pseudo-random generator: SplitMix64 with time mixed into its state.
#include "Aleatoire.h"

#include <chrono>
#include <cmath>

namespace {

// SplitMix64 finaliser: a bijection on 64-bit words with good avalanche.
std::uint64_t melanger(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

struct Generateur {
    std::uint64_t etat = 0x853C49E6748FEA9BULL;
    bool heureFigee = false;

    std::uint64_t suivant() {
        etat += 0x9E3779B97F4A7C15ULL;
        return melanger(etat);
    }

    std::uint64_t heure() const {
        if (heureFigee)
            return 0;
        return static_cast<std::uint64_t>(
            std::chrono::system_clock::now().time_since_epoch().count());
    }
};

Generateur& generateur() {
    static Generateur g;
    return g;
}

} // namespace

std::int32_t nombreAleatoire(std::int32_t lo, std::int32_t hi) {
    // 53 random bits give r uniform in [0, 1) exactly as a double holds it.
    const double r = static_cast<double>(generateur().suivant() >> 11) * 0x1.0p-53;
    const std::int64_t n = std::int64_t{hi} - lo + 1;
    return static_cast<std::int32_t>(lo + static_cast<std::int64_t>(std::floor(r * n)));
}

void reseedAleatoire() {
    Generateur& g = generateur();
    // XOR then the finaliser: both bijections of the state, so the same time value
    // applied to different states never brings two states together.
    g.etat = melanger(g.etat ^ melanger(g.heure() + 0x632BE59BD9B4E019ULL));
}

void graineAleatoire(std::uint64_t graine) {
    Generateur& g = generateur();
    g.etat = graine;
    g.heureFigee = true;
}
