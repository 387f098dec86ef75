// Times clicks on the largest board: selecting and destroying big groups, chain reactions, and
// the same group found by a word-for-word transcription of the written search, for comparison.
#include "AccessiblePlateau.h"
#include "Aleatoire.h"
#include "Form1.h"
#include "Grille.h"
#include "Partie.h"
#include "SurfacePlateau.h"

#include <QAccessible>
#include <QApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <functional>
#include <vector>

namespace {

using Plan = std::function<void(bille&, int x, int y)>;

void uniColore(bille& b, int, int) {
    b.setCouleur(2);
}

// Rows 1, 3, 5, ... joined at alternate ends: one winding group of 464 cells; the rest is a
// two-colour checker that forms no group.
void serpent(bille& b, int x, int y) {
    const bool rangee = y % 2 == 1;
    const bool jonction = (y % 4 == 2 && x == 30) || (y % 4 == 0 && x == 1);
    b.setCouleur(rangee || jonction ? 2 : static_cast<std::int16_t>(3 + x % 2));
}

// Star bubbles strewn over the board: the chain from any of them takes every cell.
void etoiles(bille& b, int x, int y) {
    if ((x + y) % 7 == 0) {
        b.setCouleur(Couleur::etoile);
        b.setSpecial(true);
    } else {
        b.setCouleur(static_cast<std::int16_t>(2 + (x * 3 + y) % 5));
    }
}

// A 30 x 30 game laid out by a plan, played through the game object with nothing to show it.
struct Partie30 {
    NouvellesMuettes nouvelles;
    Partie partie{nouvelles};
    std::vector<ContenuBille> depart;

    Partie30(const Plan& plan, std::int16_t megaShift) {
        OptionsJeu options;
        options.gridSizeChoice = "30x30 (rock'n roll !!)";
        options.megaShift = megaShift;
        partie.nouvellePartie(options, 42);
        for (bille& b : grille().billes()) {
            b.setSpecial(false);
            b.setActive(true);
            plan(b, b.pos_X(), b.pos_Y());
        }
        depart = grille().contenus();
    }
    Grille& grille() { return partie.grille(); }
    void remettre() {
        std::size_t i = 0;
        for (bille& b : grille().billes())
            b.setContenu(depart[i++]);
    }
};

// The select click on (x, y), the board put back between iterations.
void clicSelection(benchmark::State& state, const Plan& plan, int x, int y,
                   std::int16_t megaShift) {
    Partie30 p(plan, megaShift);
    for (auto _ : state) {
        state.PauseTiming();
        p.remettre();
        state.ResumeTiming();
        p.partie.jouer(x, y);
    }
}

// The destroy click that follows it: collapse, refill and the end-of-game test included.
void clicDestruction(benchmark::State& state, const Plan& plan, int x, int y,
                     std::int16_t megaShift) {
    Partie30 p(plan, megaShift);
    for (auto _ : state) {
        state.PauseTiming();
        p.remettre();
        p.partie.jouer(x, y);
        state.ResumeTiming();
        p.partie.jouer(x, y);
    }
}

// The floor: a plain flood fill on a byte array of the same board (one byte a cell, an explicit
// stack of cell indices), what any group search must at least do. Clicks are read against it.
struct Octets30 {
    std::vector<std::uint8_t> couleurs;
    explicit Octets30(const Plan& plan) : couleurs(30 * 30) {
        bille b;
        for (int x = 1; x <= 30; ++x)
            for (int y = 1; y <= 30; ++y) {
                plan(b, x, y);
                couleurs[static_cast<std::size_t>((x - 1) * 30 + (y - 1))] =
                    static_cast<std::uint8_t>(b.couleur());
            }
    }
};

std::size_t remplissage(const std::vector<std::uint8_t>& couleurs, std::vector<std::uint8_t>& vu,
                        std::vector<std::uint16_t>& pile, int x, int y) {
    std::fill(vu.begin(), vu.end(), 0);
    pile.clear();
    const int depart = (x - 1) * 30 + (y - 1);
    const std::uint8_t c = couleurs[static_cast<std::size_t>(depart)];
    std::size_t n = 0;
    pile.push_back(static_cast<std::uint16_t>(depart));
    vu[static_cast<std::size_t>(depart)] = 1;
    while (!pile.empty()) {
        const int i = pile.back();
        pile.pop_back();
        ++n;
        const int cx = i / 30;
        const int cy = i % 30;
        const int voisins[4] = {cx < 29 ? i + 30 : -1, cx > 0 ? i - 30 : -1, cy < 29 ? i + 1 : -1,
                                cy > 0 ? i - 1 : -1};
        for (const int v : voisins)
            if (v >= 0 && !vu[static_cast<std::size_t>(v)] &&
                couleurs[static_cast<std::size_t>(v)] == c) {
                vu[static_cast<std::size_t>(v)] = 1;
                pile.push_back(static_cast<std::uint16_t>(v));
            }
    }
    return n;
}

void plancher(benchmark::State& state, const Plan& plan, int x, int y) {
    const Octets30 o(plan);
    std::vector<std::uint8_t> vu(o.couleurs.size());
    std::vector<std::uint16_t> pile;
    pile.reserve(o.couleurs.size());
    for (auto _ : state)
        benchmark::DoNotOptimize(remplissage(o.couleurs, vu, pile, x, y));
}

#define CLICS(nom, plan, x, y, megaShift)                                                          \
    BENCHMARK_CAPTURE(clicSelection, nom, plan, x, y, megaShift)->Unit(benchmark::kMicrosecond);   \
    BENCHMARK_CAPTURE(clicDestruction, nom, plan, x, y, megaShift)->Unit(benchmark::kMicrosecond); \
    BENCHMARK_CAPTURE(plancher, nom, plan, x, y)->Unit(benchmark::kMicrosecond)
CLICS(uniColore_normal, uniColore, 1, 1, 0);
CLICS(uniColore_megaShift, uniColore, 1, 1, 1);
CLICS(serpent_normal, serpent, 1, 1, 0);
CLICS(serpent_megaShift, serpent, 1, 1, 1);
CLICS(etoiles_normal, etoiles, 7, 7, 0);

// The group search alone, without marking.
void recherche(benchmark::State& state, const Plan& plan, int x, int y) {
    Partie30 p(plan, 0);
    for (auto _ : state) {
        const Selection sel = p.grille().getSelection(static_cast<std::int16_t>(x),
                                                      static_cast<std::int16_t>(y), false);
        benchmark::DoNotOptimize(sel.count());
    }
}
BENCHMARK_CAPTURE(recherche, serpent, serpent, 1, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(recherche, etoiles, etoiles, 7, 7)->Unit(benchmark::kMicrosecond);

// The search as written: repeated passes over the whole selection, membership by linear scans.
std::vector<std::string> rechercheLitterale(Grille& g, int x, int y) {
    std::vector<std::string> sel{Grille::getNomBille(x, y)};
    bool grandir = g.getBille(x, y).jouable();
    while (grandir) {
        const std::size_t avant = sel.size();
        std::vector<std::string> trouves;
        for (const std::string& nom : sel) {
            const bille& b = g.getBille(std::stoi(nom.substr(6, 5)), std::stoi(nom.substr(12, 5)));
            const int cx = b.pos_X();
            const int cy = b.pos_Y();
            const int voisins[4][2] = {{cx + 1, cy}, {cx - 1, cy}, {cx, cy + 1}, {cx, cy - 1}};
            for (const auto& v : voisins) {
                const std::string nn = Grille::getNomBille(v[0], v[1]);
                if (!Grille::cleExiste(nn, sel) && !Grille::cleExiste(nn, trouves) &&
                    g.compareBille(cx, cy, v[0], v[1]))
                    trouves.push_back(nn);
            }
        }
        for (const std::string& nom : trouves)
            if (!Grille::cleExiste(nom, sel))
                sel.push_back(nom);
        grandir = sel.size() != avant;
    }
    return sel;
}

void rechercheLitteraleSerpent(benchmark::State& state) {
    Partie30 p(serpent, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(rechercheLitterale(p.grille(), 1, 1).size());
}
BENCHMARK(rechercheLitteraleSerpent)->Unit(benchmark::kMicrosecond);

// The worst click as the player meets it: the whole 30 x 30 board in one colour destroyed with
// Mega Shift refilling every column, and the board painted offscreen. With a screen reader, the
// board's accessible table is built first and every notification is received and counted, as an
// assistive technology would (Qt's own bridge then adds its D-Bus messages).
std::size_t notifications = 0;
void compterNotification(QAccessibleEvent*) {
    ++notifications;
}

void pireClic(benchmark::State& state, bool lecteurEcran) {
    Form1 f;
    f.options().gridSizeChoice = "30x30 (rock'n roll !!)";
    f.show();
    graineAleatoire(3);
    f.btn_play_Click();
    if (lecteurEcran) {
        AccessiblePlateau::installerEnregistreur(compterNotification);
        QAccessibleInterface* surface = QAccessible::queryAccessibleInterface(&f.surface());
        benchmark::DoNotOptimize(surface->child(surface->childCount() - 1)->childCount());
    }
    QCoreApplication::processEvents();
    notifications = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (bille& b : f.grilleCourante().billes()) {
            b.setSpecial(false);
            b.setActive(true);
            b.setCouleur(2);
            b.setSelected(false);
            f.grilleCourante().montrer(b);
        }
        QCoreApplication::processEvents();
        state.ResumeTiming();
        f.Form_MouseMove(480, 480);
        f.Form_Click();
        QCoreApplication::processEvents();
        f.Form_Click();
        QCoreApplication::processEvents();
    }
    AccessiblePlateau::installerEnregistreur(nullptr);
    state.counters["notifications"] =
        benchmark::Counter(static_cast<double>(notifications), benchmark::Counter::kAvgIterations);
}
void pireClicAvecAffichage(benchmark::State& state) {
    pireClic(state, false);
}
void pireClicAvecLecteurEcran(benchmark::State& state) {
    pireClic(state, true);
}
BENCHMARK(pireClicAvecAffichage)->Unit(benchmark::kMillisecond);
BENCHMARK(pireClicAvecLecteurEcran)->Unit(benchmark::kMillisecond);

} // namespace
