// Fuzzes the solver's board reader, then plays every move of whatever board it accepts, falling
// bubbles and all, with and without Mega Shift.
#include "LecturePlateau.h"
#include "Simulateur.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace {
// Refills from a fixed small cycle: enough to reach every draw of a refill.
class Tirages : public SourceTirages {
public:
    std::int32_t tirer(std::int32_t lo, std::int32_t hi) override {
        return lo + static_cast<std::int32_t>(n_++ % static_cast<unsigned>(hi - lo + 1));
    }

private:
    unsigned n_ = 0;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    std::istringstream entree(std::string(reinterpret_cast<const char*>(donnees), taille));
    const LecturePlateau lu = lirePlateau(entree);
    if (!lu.plateau) {
        if (lu.erreur.empty())
            __builtin_trap(); // a refusal always says why
        return 0;
    }
    std::vector<Coup> coups;
    Tirages tirages;
    for (const bool megaShift : {false, true}) {
        Simulateur sim(ReglesPartie{megaShift, true, 8});
        sim.coups(*lu.plateau, coups);
        for (const Coup& c : coups) {
            PlateauCompact p = *lu.plateau;
            if (sim.jouer(p, c.cellule, megaShift ? &tirages : nullptr) != c.points)
                __builtin_trap();
            sim.estTerminee(p);
        }
        if (coups.empty() != sim.estTerminee(*lu.plateau))
            __builtin_trap();
    }
    return 0;
}
