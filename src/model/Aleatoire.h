// The program's own generator: the seeds of new games and the submission's draws. A game draws
// its bubbles from a generator of its own (Generateur), seeded once from this one.
#pragma once

#include <cstdint>

// A random integer from lo to hi inclusive, every value equally likely (lo <= hi is the caller's
// duty).
std::int32_t nombreAleatoire(std::int32_t lo, std::int32_t hi);

// Mixes the current time into the generator's state. The sequence is never restarted: two reseeds
// with the same time value do not repeat earlier draws.
void reseedAleatoire();

// Puts the generator into a known state and holds the time mixed in by later reseeds at a fixed
// value, so that the games started afterwards become reproducible (tests, benchmarks, the
// screenshot).
void graineAleatoire(std::uint64_t graine);

// The seed of an ordinary new game: the clock mixed in once, then one draw.
std::uint64_t graineDePartie();
