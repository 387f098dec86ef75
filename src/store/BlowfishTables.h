// Blowfish's published initial tables, defined in the generated BlowfishTables.cpp.
#pragma once

#include <array>
#include <cstdint>

extern const std::array<std::uint32_t, 18> blowfishPInitial;
extern const std::array<std::array<std::uint32_t, 256>, 4> blowfishSInitiales;
