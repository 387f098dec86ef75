// A seeded pseudo-random generator: one per game, so that a game is a function of its seed.
#pragma once

#include <cstdint>

// SplitMix64. The same seed gives the same draws on every machine: the draw uses only integer
// arithmetic and one exactly rounded double product.
class Generateur {
public:
    explicit Generateur(std::uint64_t graine = 0) : etat_(graine) {}

    std::uint64_t suivant();
    // A random integer from lo to hi inclusive, every value equally likely (lo <= hi is the
    // caller's duty).
    std::int32_t tirer(std::int32_t lo, std::int32_t hi);

    std::uint64_t etat() const { return etat_; }
    void setEtat(std::uint64_t e) { etat_ = e; }

    // SplitMix64's finaliser: a bijection on 64-bit words with good avalanche.
    static std::uint64_t melanger(std::uint64_t z);

private:
    std::uint64_t etat_;
};
