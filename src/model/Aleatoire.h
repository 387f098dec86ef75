// The program's one pseudo-random generator and its uniform integer draw.
#pragma once

#include <cstdint>

// A random integer from lo to hi inclusive, every value equally likely (lo <= hi is the caller's duty).
std::int32_t nombreAleatoire(std::int32_t lo, std::int32_t hi);

// Mixes the current time into the generator's state. The sequence is never restarted: two reseeds
// with the same time value (bubbles drawn within the same clock tick) do not repeat earlier draws.
void reseedAleatoire();

// Puts the generator into a known state and holds the time mixed in by later reseeds at a fixed
// value, so that a whole game becomes reproducible (tests, benchmarks, the screenshot).
void graineAleatoire(std::uint64_t graine);
