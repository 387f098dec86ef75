// How well the solver plays, beside textbook searches given the same time on the same seeded
// boards, and how fast its rules run. Prints; asserts nothing.
//
//   bench_solver [--set acdb] [--boards N] [--game-ms 1000,5000,30000] [--move-ms 150]
//                [--methods greedy,n1,n2,sampling,solver,move,own-sampling]
//
// Sets: (a) 20 boards 15 x 15 of 5 colours, (c) 10 of 30 x 30 of 5 colours, (d) 10 of 10 x 10
// of 3 colours, all plain; (b) 20 of 15 x 15 of 5 colours with Extra-bubbles and Mega Shift.
// --boards caps the boards of each set. A full run takes hours: choose sets, budgets and methods.
#include "Aleatoire.h"
#include "Conseiller.h"
#include "Deroulement.h"
#include "Generateur.h"
#include "Grille.h"
#include "Indice.h"
#include "MethodesDeReference.h"
#include "Partie.h"
#include "PlateauDeGrille.h"
#include "Recherche.h"
#include "Simulateur.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Horloge = std::chrono::steady_clock;

struct Jeu {
    char nom;
    int plateaux;
    int cote;
    int couleurs;
    bool extras;
};

constexpr std::array<Jeu, 4> jeux{{{'a', 20, 15, 5, false},
                                   {'c', 10, 30, 5, false},
                                   {'d', 10, 10, 3, false},
                                   {'b', 20, 15, 5, true}}};

// The game's refills come from one generator per game, seeded by the board: every player of a
// board meets the same stream of draws.
class Tirages : public SourceTirages {
public:
    explicit Tirages(std::uint64_t graine) : alea_(graine) {}
    std::int32_t tirer(std::int32_t lo, std::int32_t hi) override {
        return std::uniform_int_distribution<std::int32_t>(lo, hi)(alea_);
    }

private:
    std::mt19937_64 alea_;
};

OptionsJeu optionsDe(const Jeu& j) {
    OptionsJeu o;
    o.nbColors = static_cast<std::int16_t>(j.couleurs);
    o.megaShift = o.extraBalls = j.extras ? 1 : 0;
    return o;
}

// A board as a new game deals it.
PlateauCompact donne(std::uint64_t graine, const Jeu& j) {
    EtatJeu etat;
    NouvellesMuettes nouvelles;
    Generateur generateur(graine);
    const OptionsJeu options = optionsDe(j);
    Grille g(etat, options, nouvelles, generateur);
    g.setXmax(static_cast<std::int16_t>(j.cote));
    g.setYmax(static_cast<std::int16_t>(j.cote));
    g.initialiser();
    return plateauDeGrille(g);
}

constexpr int coupsMax = 20000; // every game stops by itself; this only bounds a runaway

// A whole game with the real refills; `choisir` gives the cell to click.
std::int64_t partie(
    PlateauCompact p, const ReglesPartie& regles, std::uint64_t graine,
    const std::function<std::uint16_t(const PlateauCompact&, const std::vector<Coup>&)>& choisir) {
    Simulateur sim(regles);
    Tirages tirages(graine);
    std::vector<Coup> coups;
    for (int k = 0; k < coupsMax; ++k) {
        sim.coups(p, coups);
        if (coups.empty())
            break;
        sim.jouer(p, choisir(p, coups), &tirages);
    }
    return p.score();
}

std::int64_t glouton(const PlateauCompact& p, const ReglesPartie& r, std::uint64_t graine) {
    return partie(p, r, graine, [](const PlateauCompact&, const std::vector<Coup>& c) {
        return std::max_element(c.begin(), c.end(),
                                [](const Coup& a, const Coup& b) { return a.points < b.points; })
            ->cellule;
    });
}

using Planificateur =
    std::function<std::vector<std::uint16_t>(const PlateauCompact&, Horloge::time_point)>;

// A method given `ms` for the whole game: it plans from the deal and the plan is followed; when a
// refill makes the board differ from the plan, it plans again with a quarter of the time left
// (at least a millisecond).
std::int64_t surPlan(const PlateauCompact& p, const ReglesPartie& r, std::uint64_t graine, int ms,
                     const Planificateur& planifier) {
    const Horloge::time_point fin = Horloge::now() + std::chrono::milliseconds(ms);
    Simulateur prevision(r);
    std::vector<std::uint16_t> plan;
    std::size_t suivant = 0;
    PlateauCompact attendu;
    bool premier = true;
    return partie(p, r, graine, [&](const PlateauCompact& q, const std::vector<Coup>&) {
        if (premier || suivant >= plan.size() || !q.memesCases(attendu)) {
            const Horloge::time_point maintenant = Horloge::now();
            const auto reste = std::max(fin - maintenant, Horloge::duration::zero());
            const Horloge::time_point echeance =
                maintenant + std::max<Horloge::duration>(premier ? reste : reste / 4,
                                                         std::chrono::milliseconds(1));
            premier = false;
            plan = planifier(q, echeance);
            suivant = 0;
            attendu = q;
        }
        const std::uint16_t c = plan[suivant++];
        prevision.jouer(attendu, c, nullptr);
        return c;
    });
}

std::vector<std::uint16_t> cellulesDe(const PlateauCompact& p, const ResultatRecherche& r) {
    std::vector<std::uint16_t> v;
    for (const PasDeJeu& pas : r.ligne)
        v.push_back(static_cast<std::uint16_t>(p.cellule(pas.x, pas.y)));
    return v;
}

int millisecondesAvant(Horloge::time_point echeance) {
    return std::max(1, static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                            echeance - Horloge::now())
                                            .count()));
}

Planificateur referencePlan(const ReglesPartie& r, int niveau, std::uint64_t graine) {
    return [=](const PlateauCompact& q, Horloge::time_point echeance) {
        reference::Chercheur c(r, graine, echeance);
        return niveau > 0 ? c.imbrique(q, niveau).cellules : c.echantillonner(q).cellules;
    };
}

// Sampling with the solver's own random games: the best of as many as the time allows.
Planificateur echantillonsDuSolveur(const ReglesPartie& r, std::uint64_t graine) {
    return [=](const PlateauCompact& q, Horloge::time_point echeance) {
        Deroulement d(r, graine);
        std::vector<std::uint16_t> meilleure, partie;
        std::int64_t points = -1;
        do {
            PlateauCompact p = q;
            partie.clear();
            const std::int64_t v = d.jouer(p, partie);
            if (v > points) {
                points = v;
                meilleure = partie;
            }
        } while (Horloge::now() < echeance);
        return meilleure;
    };
}

Planificateur solveurPlan(const ReglesPartie& r) {
    return [=](const PlateauCompact& q, Horloge::time_point echeance) {
        ParametresRecherche parametres;
        parametres.budgetMs = millisecondesAvant(echeance);
        return cellulesDe(q, chercher(q, r, parametres));
    };
}

// A method given `ms` a move, as the Hint is: a search from each position, its first move played.
std::int64_t coupParCoup(const PlateauCompact& p, const ReglesPartie& r, std::uint64_t graine,
                         int ms, const Planificateur& planifier) {
    return partie(p, r, graine, [&](const PlateauCompact& q, const std::vector<Coup>&) {
        return planifier(q, Horloge::now() + std::chrono::milliseconds(ms)).front();
    });
}

std::int64_t indice(const PlateauCompact& p, const ReglesPartie& r, std::uint64_t graine, int ms) {
    Conseiller conseiller;
    return partie(p, r, graine, [&](const PlateauCompact& q, const std::vector<Coup>&) {
        const PasDeJeu pas = *conseiller.conseiller(q, r, ms);
        return static_cast<std::uint16_t>(q.cellule(pas.x, pas.y));
    });
}

// Σ count × (count − 1) over the colours: no plain game can score more.
std::int64_t borne(const PlateauCompact& p) {
    std::array<std::int64_t, 256> n{};
    for (int x = 1; x <= p.cote(); ++x)
        for (int y = 1; y <= p.cote(); ++y)
            ++n[p.code(x, y)];
    std::int64_t b = 0;
    for (int k = 2; k <= 9; ++k)
        b += n[k] * (n[k] - 1);
    return b;
}

struct Options {
    std::string jeux = "acdb";
    int plateaux = 0; // 0: each set's own count
    std::vector<int> msPartie{1000, 5000, 30000};
    int msCoup = Indice::budgetMs;
    std::string methodes = "greedy,n1,n2,sampling,solver,move,own-sampling";
    bool veut(const std::string& m) const {
        return ("," + methodes + ",").find("," + m + ",") != std::string::npos;
    }
};

// One row of the table: a method at a budget, its score on every board.
struct Rangee {
    std::string budget;
    std::string methode;
    bool reference;
    std::vector<std::int64_t> scores;
};

double moyenne(const std::vector<std::int64_t>& v) {
    double s = 0;
    for (const std::int64_t x : v)
        s += static_cast<double>(x);
    return v.empty() ? 0 : s / static_cast<double>(v.size());
}

// Means, ratios, and for each budget the solver (or the Hint) against the best reference.
void resumer(const Jeu& j, const std::vector<Rangee>& rangees, const std::vector<std::int64_t>& gl,
             const std::vector<std::int64_t>& bornes) {
    std::printf("\n%-16s %-24s %10s %9s %9s   %s\n", "budget", "method", "mean", "x greedy",
                j.extras ? "" : "x bound", "vs best reference (wins/ties/losses)");
    const double g = moyenne(gl), b = moyenne(bornes);
    std::map<std::string, const Rangee*> meilleure;
    for (const Rangee& r : rangees)
        if (r.reference &&
            (!meilleure[r.budget] || moyenne(r.scores) > moyenne(meilleure[r.budget]->scores)))
            meilleure[r.budget] = &r;
    for (const Rangee& r : rangees) {
        const double m = moyenne(r.scores);
        std::printf("%-16s %-24s %10.1f %9.2f", r.budget.c_str(), r.methode.c_str(), m,
                    g > 0 ? m / g : 0.0);
        if (j.extras)
            std::printf(" %9s", "");
        else
            std::printf(" %9.3f", m / b);
        const Rangee* ref = meilleure[r.budget];
        if (!r.reference && ref) {
            int v = 0, e = 0, d = 0;
            for (std::size_t i = 0; i < r.scores.size(); ++i)
                (r.scores[i] > ref->scores[i] ? v : r.scores[i] == ref->scores[i] ? e : d)++;
            std::printf("   %+.1f%% vs %s: %d/%d/%d", 100.0 * (m / moyenne(ref->scores) - 1),
                        ref->methode.c_str(), v, e, d);
        }
        std::printf("\n");
    }
    std::fflush(stdout);
}

void jouerJeu(const Jeu& j, const Options& o) {
    const ReglesPartie regles = reglesDeOptions(optionsDe(j));
    const int n = o.plateaux > 0 ? std::min(o.plateaux, j.plateaux) : j.plateaux;
    std::printf("\nset (%c): %d boards %dx%d, %d colours, Extra-bubbles and Mega Shift %s\n", j.nom,
                n, j.cote, j.cote, j.couleurs, j.extras ? "on" : "off");
    std::vector<Rangee> rangees;
    for (const int ms : o.msPartie) {
        const std::string b = std::to_string(ms) + " ms a game";
        if (o.veut("n1"))
            rangees.push_back({b, "NMCS level 1", true, {}});
        if (o.veut("n2"))
            rangees.push_back({b, "NMCS level 2", true, {}});
        if (o.veut("sampling"))
            rangees.push_back({b, "sampling", true, {}});
        if (o.veut("solver"))
            rangees.push_back({b, "solver", false, {}});
    }
    const std::string bc = std::to_string(o.msCoup) + " ms a move";
    if (o.veut("move")) {
        rangees.push_back({bc, "NMCS level 1", true, {}});
        rangees.push_back({bc, "sampling", true, {}});
        rangees.push_back({bc, "Hint", false, {}});
    }
    if (o.veut("own-sampling"))
        rangees.push_back({bc, "sampling, solver's games", true, {}});
    std::vector<std::int64_t> gl, bornes;
    for (int i = 0; i < n; ++i) {
        const std::uint64_t graine = 1000 + static_cast<std::uint64_t>(i);
        const PlateauCompact p = donne(graine, j);
        gl.push_back(glouton(p, regles, graine));
        bornes.push_back(borne(p));
        std::printf("board %2d: greedy %lld, bound %lld\n", i + 1,
                    static_cast<long long>(gl.back()), static_cast<long long>(bornes.back()));
        for (Rangee& r : rangees) {
            const bool parCoup = r.budget == bc;
            const int ms = std::atoi(r.budget.c_str());
            std::int64_t s = 0;
            if (r.methode == "solver")
                s = surPlan(p, regles, graine, ms, solveurPlan(regles));
            else if (r.methode == "Hint")
                s = indice(p, regles, graine, ms);
            else if (r.methode == "sampling, solver's games")
                s = coupParCoup(p, regles, graine, ms, echantillonsDuSolveur(regles, graine));
            else {
                const Planificateur pl = referencePlan(
                    regles, r.methode == "sampling" ? 0 : r.methode.back() - '0', graine ^ 0x5EED);
                s = parCoup ? coupParCoup(p, regles, graine, ms, pl)
                            : surPlan(p, regles, graine, ms, pl);
            }
            r.scores.push_back(s);
            std::printf("  %-16s %-24s %8lld\n", r.budget.c_str(), r.methode.c_str(),
                        static_cast<long long>(s));
            std::fflush(stdout);
        }
    }
    resumer(j, rangees, gl, bornes);
}

// Moves applied a second, beside a plain flood fill of the same board; and the Hint's time on
// the largest board.
void vitesse() {
    const Jeu j{'a', 1, 15, 5, false};
    const PlateauCompact depart = donne(42, j);
    Simulateur sim(ReglesPartie{});
    std::vector<Coup> coups;
    sim.coups(depart, coups);
    const auto mesurer = [](auto&& f) {
        std::size_t n = 0;
        const Horloge::time_point d = Horloge::now();
        double t = 0;
        do {
            n += f();
            t = std::chrono::duration<double>(Horloge::now() - d).count();
        } while (t < 0.5);
        return static_cast<double>(n) / t;
    };
    volatile std::int64_t puits = 0;
    const double coupsParSeconde = mesurer([&] {
        for (const Coup& c : coups) {
            PlateauCompact p = depart;
            puits = puits + sim.jouer(p, c.cellule, nullptr);
        }
        return coups.size();
    });
    const double listesParSeconde = mesurer([&] {
        sim.coups(depart, coups);
        return std::size_t{1};
    });
    std::printf("simulator speed, 15x15 board, %zu moves from one position\n", coups.size());
    std::printf("%-44s %12.0f\n", "moves applied a second (copy + move)", coupsParSeconde);
    std::printf("%-44s %12.0f\n", "every group listed, times a second (floor)", listesParSeconde);
    std::printf("%-44s %12.2f\n", "one move costs this many listings",
                listesParSeconde / coupsParSeconde);

    // Random games on a 30 x 30 board: the solver's, beside the textbook ones that list every
    // group at each move.
    const PlateauCompact grand30 = donne(43, Jeu{'c', 1, 30, 5, false});
    Deroulement deroulement(ReglesPartie{}, 1);
    reference::Chercheur textbook(ReglesPartie{}, 1, Horloge::time_point::max());
    std::vector<std::uint16_t> cellules;
    const double parties = mesurer([&] {
        PlateauCompact p = grand30;
        cellules.clear();
        puits = puits + deroulement.jouer(p, cellules);
        return std::size_t{1};
    });
    const double partiesListees = mesurer([&] {
        puits = puits + textbook.partieAleatoire(grand30).points;
        return std::size_t{1};
    });
    std::printf("%-44s %12.0f\n", "30x30 random games a second, solver's", parties);
    std::printf("%-44s %12.0f\n", "30x30 random games a second, groups listed", partiesListees);
    std::printf("%-44s %12.2f\n", "solver's games, times as many", parties / partiesListees);

    // A first hint on the largest board, as the menu asks it: the board read, the search.
    OptionsJeu grand;
    grand.nbColors = 8;
    EtatJeu etat;
    NouvellesMuettes nouvelles;
    double pire = 0;
    for (int i = 0; i < 5; ++i) {
        Generateur generateur(7 + static_cast<std::uint64_t>(i));
        Grille g(etat, grand, nouvelles, generateur);
        g.setXmax(30);
        g.setYmax(30);
        g.initialiser();
        Conseiller conseiller;
        const Horloge::time_point d = Horloge::now();
        const auto pas =
            conseiller.conseiller(plateauDeGrille(g), reglesDeOptions(grand), Indice::budgetMs);
        pire =
            std::max(pire, std::chrono::duration<double, std::milli>(Horloge::now() - d).count());
        puits = puits + (pas ? pas->points : 0);
    }
    std::printf("%-44s %12.1f\n", "Hint on a 30x30 board, slowest of 5, ms", pire);
}

std::vector<int> listeEntiers(const std::string& s) {
    std::vector<int> v;
    std::stringstream f(s);
    std::string e;
    while (std::getline(f, e, ','))
        if (const int x = std::atoi(e.c_str()); x > 0)
            v.push_back(x);
    return v;
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string opt = argv[i], v = argv[i + 1];
        if (opt == "--set")
            o.jeux = v;
        else if (opt == "--boards")
            o.plateaux = std::max(1, std::atoi(v.c_str()));
        else if (opt == "--game-ms")
            o.msPartie = listeEntiers(v);
        else if (opt == "--move-ms")
            o.msCoup = std::max(1, std::atoi(v.c_str()));
        else if (opt == "--methods")
            o.methodes = v;
        else {
            std::fprintf(stderr, "usage: bench_solver [--set acdb] [--boards N] [--game-ms "
                                 "1000,5000,30000] [--move-ms 150] [--methods "
                                 "greedy,n1,n2,sampling,solver,move,own-sampling]\n");
            return 2;
        }
    }
    if (argc % 2 == 0) {
        std::fprintf(stderr, "bench_solver: every option takes a value\n");
        return 2;
    }
    vitesse();
    for (const Jeu& j : jeux)
        if (o.jeux.find(j.nom) != std::string::npos)
            jouerJeu(j, o);
    return 0;
}
