// How well and how fast the solver plays: mean final scores of simple players, of the Hint and of
// the whole-game solver on seeded 15 x 15 boards, and the simulator's speed. Prints; asserts
// nothing.
//
//   bench_solver [--boards N] [--hint-ms MS] [--solver-ms MS] [--set a|b]
#include "Aleatoire.h"
#include "Grille.h"
#include "Indice.h"
#include "Partie.h"
#include "PlateauDeGrille.h"
#include "Recherche.h"
#include "Simulateur.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using Horloge = std::chrono::steady_clock;

constexpr int cote = 15;
constexpr int couleurs = 5;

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

// A board as a new game deals it.
PlateauCompact donne(std::uint64_t graine, const OptionsJeu& options) {
    EtatJeu etat;
    NouvellesMuettes nouvelles;
    Generateur generateur(graine);
    Grille g(etat, options, nouvelles, generateur);
    g.setXmax(cote);
    g.setYmax(cote);
    g.initialiser();
    return plateauDeGrille(g);
}

std::size_t meilleurImmediat(const std::vector<Coup>& coups) {
    std::size_t m = 0;
    for (std::size_t i = 1; i < coups.size(); ++i)
        if (coups[i].points > coups[m].points)
            m = i;
    return m;
}

constexpr int coupsMax = 5000; // every game stops by itself; this only bounds a runaway

template <class Choix>
std::int64_t partie(PlateauCompact p, const ReglesPartie& regles, std::uint64_t graine,
                    Choix choisir) {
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

std::int64_t auHasard(const PlateauCompact& p, const ReglesPartie& r, std::uint64_t graine) {
    std::mt19937_64 alea(graine ^ 0xABCDEF);
    return partie(p, r, graine, [&](const PlateauCompact&, const std::vector<Coup>& c) {
        return c[std::uniform_int_distribution<std::size_t>(0, c.size() - 1)(alea)].cellule;
    });
}

std::int64_t glouton(const PlateauCompact& p, const ReglesPartie& r, std::uint64_t graine) {
    return partie(p, r, graine, [](const PlateauCompact&, const std::vector<Coup>& c) {
        return c[meilleurImmediat(c)].cellule;
    });
}

std::int64_t indice(const PlateauCompact& p, const ReglesPartie& r, std::uint64_t graine, int ms) {
    return partie(p, r, graine, [&](const PlateauCompact& q, const std::vector<Coup>&) {
        const ResultatRecherche res = chercher(q, r, ParametresRecherche{ms, 1, 0});
        return static_cast<std::uint16_t>(q.cellule(res.ligne[0].x, res.ligne[0].y));
    });
}

// The search's own choice at one move's depth: score and potential of the position it leads to.
std::uint16_t meilleurEvalue(const PlateauCompact& q, const std::vector<Coup>& coups,
                             Simulateur& sim) {
    std::uint16_t meilleur = coups[0].cellule;
    double valeur = -1;
    for (const Coup& c : coups) {
        PlateauCompact e = q;
        sim.jouer(e, c.cellule, nullptr);
        const double v = static_cast<double>(e.score()) + potentiel(e);
        if (v > valeur) {
            valeur = v;
            meilleur = c.cellule;
        }
    }
    return meilleur;
}

// The whole-game solver: one plan for the budget; when a refill makes the board differ from
// the plan, a new plan with a share of what is left; once the budget is spent, the move
// the search values best at one move's depth.
std::int64_t solveur(const PlateauCompact& p, const ReglesPartie& r, std::uint64_t graine, int ms) {
    const Horloge::time_point fin = Horloge::now() + std::chrono::milliseconds(ms);
    Simulateur prevision(r);
    std::vector<PasDeJeu> plan;
    std::size_t suivant = 0;
    PlateauCompact attendu;
    bool premier = true;
    return partie(p, r, graine, [&](const PlateauCompact& q, const std::vector<Coup>& coups) {
        if (premier || suivant >= plan.size() || !q.memesCases(attendu)) {
            const auto reste =
                std::chrono::duration_cast<std::chrono::milliseconds>(fin - Horloge::now()).count();
            const int budget = static_cast<int>(premier || !r.megaShift ? reste : reste / 4);
            premier = false;
            plan.clear();
            suivant = 0;
            if (budget > 0)
                plan = chercher(q, r, ParametresRecherche{budget, 1, 0}).ligne;
            if (plan.empty())
                return meilleurEvalue(q, coups, prevision);
            attendu = q;
        }
        const PasDeJeu& pas = plan[suivant++];
        const auto c = static_cast<std::uint16_t>(q.cellule(pas.x, pas.y));
        prevision.jouer(attendu, c, nullptr);
        return c;
    });
}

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

void jeu(const char* nom, bool extras, int plateaux, int msIndice, int msSolveur) {
    OptionsJeu options;
    options.nbColors = couleurs;
    options.megaShift = options.extraBalls = extras ? 1 : 0;
    const ReglesPartie regles = reglesDeOptions(options);
    double s[5] = {};
    std::printf("\nset (%s): %d boards %dx%d, %d colours, Extra-bubbles %s, Mega Shift %s\n", nom,
                plateaux, cote, cote, couleurs, extras ? "on" : "off", extras ? "on" : "off");
    std::printf("%6s %9s %9s %9s %9s %9s\n", "board", "random", "greedy", "hint", "solver",
                extras ? "" : "bound");
    for (int i = 0; i < plateaux; ++i) {
        const std::uint64_t graine = 1000 + static_cast<std::uint64_t>(i);
        const PlateauCompact p = donne(graine, options);
        const std::int64_t v[5] = {auHasard(p, regles, graine), glouton(p, regles, graine),
                                   indice(p, regles, graine, msIndice),
                                   solveur(p, regles, graine, msSolveur), borne(p)};
        for (int k = 0; k < 5; ++k)
            s[k] += static_cast<double>(v[k]);
        std::printf("%6d %9lld %9lld %9lld %9lld", i + 1, static_cast<long long>(v[0]),
                    static_cast<long long>(v[1]), static_cast<long long>(v[2]),
                    static_cast<long long>(v[3]));
        if (!extras)
            std::printf(" %9lld", static_cast<long long>(v[4]));
        std::printf("\n");
        std::fflush(stdout);
    }
    const char* noms[5] = {"random player", "greedy player", "Hint", "solver", "upper bound"};
    char etiquettes[5][64];
    std::snprintf(etiquettes[2], sizeof etiquettes[2], "Hint, %d ms a move", msIndice);
    std::snprintf(etiquettes[3], sizeof etiquettes[3], "solver, %d ms a game", msSolveur);
    std::printf("%-24s %12s %10s\n", "mean final score", "points", "x greedy");
    for (int k = 0; k < (extras ? 4 : 5); ++k) {
        const double m = s[k] / plateaux;
        std::printf("%-24s %12.1f %10.2f\n", k == 2 || k == 3 ? etiquettes[k] : noms[k], m,
                    m / (s[1] / plateaux));
    }
}

// Moves applied a second on a 15 x 15 board, beside a plain flood fill that only labels the groups.
void vitesse() {
    OptionsJeu options;
    options.megaShift = options.extraBalls = 0;
    const PlateauCompact depart = donne(42, options);
    Simulateur sim(reglesDeOptions(options));
    std::vector<Coup> coups;
    sim.coups(depart, coups);
    const auto mesurer = [](auto&& f) {
        std::size_t n = 0;
        const Horloge::time_point d = Horloge::now();
        double t = 0;
        do {
            n += f();
            t = std::chrono::duration<double>(Horloge::now() - d).count();
        } while (t < 1.0);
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
    // A plain flood fill of the same board: every group labelled once with an explicit stack.
    const double remplissagesParSeconde = mesurer([&] {
        std::array<std::uint8_t, PlateauCompact::casesMax> vu{};
        std::array<std::uint16_t, PlateauCompact::casesMax> pile;
        const std::ptrdiff_t pas = depart.pas();
        std::int64_t groupes = 0;
        for (int x = 1; x <= cote; ++x)
            for (int y = 1; y <= cote; ++y) {
                const std::size_t c = depart.cellule(x, y);
                if (vu[c])
                    continue;
                ++groupes;
                std::size_t haut = 0;
                pile[haut++] = static_cast<std::uint16_t>(c);
                vu[c] = 1;
                while (haut > 0) {
                    const std::size_t m = pile[--haut];
                    for (const std::ptrdiff_t v :
                         {pas, -pas, std::ptrdiff_t{1}, std::ptrdiff_t{-1}}) {
                        const std::size_t d =
                            static_cast<std::size_t>(static_cast<std::ptrdiff_t>(m) + v);
                        if (!vu[d] && depart[d] == depart[c]) {
                            vu[d] = 1;
                            pile[haut++] = static_cast<std::uint16_t>(d);
                        }
                    }
                }
            }
        puits = puits + groupes;
        return std::size_t{1};
    });
    std::printf("\nsimulator speed, 15x15 board, %zu moves from one position\n", coups.size());
    std::printf("%-40s %14.0f\n", "moves applied a second (copy + move)", coupsParSeconde);
    std::printf("%-40s %14.0f\n", "plain flood fills of the board a second",
                remplissagesParSeconde);
    std::printf("%-40s %14.2f\n", "one move costs this many flood fills",
                remplissagesParSeconde / coupsParSeconde);

    // A hint as the menu gives it on the largest board: the search and the reading of the board.
    OptionsJeu grand;
    grand.nbColors = 8;
    EtatJeu etat;
    NouvellesMuettes nouvelles;
    Generateur generateur(7);
    Grille g(etat, grand, nouvelles, generateur);
    g.setXmax(30);
    g.setYmax(30);
    g.initialiser();
    double pire = 0;
    for (int i = 0; i < 5; ++i) {
        const Horloge::time_point d = Horloge::now();
        const ResultatRecherche r = chercher(plateauDeGrille(g), reglesDeOptions(grand),
                                             ParametresRecherche{Indice::budgetMs, 1, 0});
        pire =
            std::max(pire, std::chrono::duration<double, std::milli>(Horloge::now() - d).count());
        puits = puits + r.total;
    }
    std::printf("%-40s %14.1f\n", "Hint on a 30x30 board, slowest of 5, ms", pire);
}

} // namespace

int main(int argc, char** argv) {
    int plateaux = 20;
    int msIndice = 200;
    int msSolveur = 5000;
    std::string jeux = "ab";
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string o = argv[i];
        const int v = std::atoi(argv[i + 1]);
        if (o == "--boards")
            plateaux = std::max(1, v);
        else if (o == "--hint-ms")
            msIndice = std::max(1, v);
        else if (o == "--solver-ms")
            msSolveur = std::max(1, v);
        else if (o == "--set")
            jeux = argv[i + 1];
        else {
            std::fprintf(stderr, "usage: bench_solver [--boards N] [--hint-ms MS] [--solver-ms MS] "
                                 "[--set a|b|ab]\n");
            return 2;
        }
    }
    vitesse();
    if (jeux.find('a') != std::string::npos)
        jeu("a", false, plateaux, msIndice, msSolveur);
    if (jeux.find('b') != std::string::npos)
        jeu("b", true, plateaux, msIndice, msSolveur);
    return 0;
}
