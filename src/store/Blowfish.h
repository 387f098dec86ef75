// The Blowfish block cipher: key schedule and one 64-bit block at a time, 16 rounds.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

class Blowfish {
public:
    static constexpr std::size_t tailleBloc = 8;

    // Starts from the published tables and runs the whole key schedule, so every object is
    // independent of any other. Keys are taken cyclically; only the first 72 bytes can matter.
    // An empty key leaves the tables unkeyed rather than dividing by zero.
    explicit Blowfish(std::span<const std::uint8_t> cle);

    void chiffrer(std::uint32_t& gauche, std::uint32_t& droite) const;
    void dechiffrer(std::uint32_t& gauche, std::uint32_t& droite) const;

    // Blocks are two big-endian words, byte 0 being the most significant byte of the left one:
    // the reference layout, which any other correct implementation shares.
    void chiffrerBloc(std::span<std::uint8_t, tailleBloc> bloc) const;
    void dechiffrerBloc(std::span<std::uint8_t, tailleBloc> bloc) const;

private:
    std::uint32_t f(std::uint32_t x) const;

    std::array<std::uint32_t, 18> p_;
    std::array<std::array<std::uint32_t, 256>, 4> s_;
};
