// The program's own generator (seeds of new games, the submission's draws), with time mixed in.
#include "Aleatoire.h"

#include "Generateur.h"

#include <chrono>

namespace {

struct Programme {
    Generateur g{0x853C49E6748FEA9BULL};
    bool heureFigee = false;

    std::uint64_t heure() const {
        if (heureFigee)
            return 0;
        return static_cast<std::uint64_t>(
            std::chrono::system_clock::now().time_since_epoch().count());
    }
};

Programme& programme() {
    static Programme p;
    return p;
}

} // namespace

std::int32_t nombreAleatoire(std::int32_t lo, std::int32_t hi) {
    return programme().g.tirer(lo, hi);
}

void reseedAleatoire() {
    Programme& p = programme();
    // XOR then the finaliser: both bijections of the state, so the same time value
    // applied to different states never brings two states together.
    p.g.setEtat(
        Generateur::melanger(p.g.etat() ^ Generateur::melanger(p.heure() + 0x632BE59BD9B4E019ULL)));
}

void graineAleatoire(std::uint64_t graine) {
    Programme& p = programme();
    p.g.setEtat(graine);
    p.heureFigee = true;
}

std::uint64_t graineDePartie() {
    reseedAleatoire();
    return programme().g.suivant();
}
