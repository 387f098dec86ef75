// Nested Monte-Carlo search with the best line kept, its effort at each move set by the budget.
#include "Recherche.h"

#include "Deroulement.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

// Measured on the benchmark's boards (bench_solver), not derived.
// A move of the line gets this many even shares of the time left: early moves decide most, and
// what they leave is shared again among the moves after them.
constexpr double partsParCoup = 2.0;
// A search one level down from a move costs about this fraction of a round of games at each
// move of its line (its rounds shrink as the line goes on).
constexpr double coutRelatifNiveau = 0.15;
// After each round of games, only this share of the moves, the best so far, get the next one
// (never fewer than four): the evidence goes to the moves that may win.
constexpr double partGardee = 0.7;

using Horloge = std::chrono::steady_clock;

// A line from a position and the points it ends with (from that position on).
struct Ligne {
    std::vector<std::uint16_t> cellules;
    std::int64_t points = -1;
};

// Spending is measured on one scale: random games played when they are bounded, otherwise
// seconds. An `echeance` is a point on that scale.
class Budget {
public:
    Budget(Horloge::time_point fin, std::size_t deroulementsMax)
        : debut_(Horloge::now()), fin_(fin), max_(deroulementsMax) {}

    double consomme() const {
        return max_ ? static_cast<double>(joues_)
                    : std::chrono::duration<double>(Horloge::now() - debut_).count();
    }
    double total() const {
        return max_ ? static_cast<double>(max_)
                    : std::chrono::duration<double>(fin_ - debut_).count();
    }
    bool epuise() const { return (max_ && joues_ >= max_) || Horloge::now() >= fin_; }
    bool atteint(double echeance) const { return epuise() || consomme() >= echeance; }
    void compter() { ++joues_; }
    std::size_t joues() const { return joues_; }

private:
    Horloge::time_point debut_, fin_;
    std::size_t max_;
    std::size_t joues_ = 0;
};

// A move tried at one step: the best line seen that starts with it.
struct Essai {
    Coup coup;
    Ligne meilleure; // from the position after the move
};

class Recherche {
public:
    Recherche(const ReglesPartie& regles, std::uint64_t graine, Budget& budget)
        : deroulement_(regles, graine), sim_(regles), budget_(budget) {}

    // A random game from p.
    Ligne auHasard(const PlateauCompact& p) {
        Ligne l;
        PlateauCompact q = p;
        l.points = deroulement_.jouer(q, l.cellules);
        budget_.compter();
        return l;
    }

    // Improves `meilleure`, a line from p to the end of the game, until `echeance`: one pass
    // along it, each move weighed against the others.
    void ameliorer(const PlateauCompact& p, Ligne& meilleure, double echeance, int niveau) {
        PlateauCompact pos = p;
        std::int64_t acquis = 0;
        for (std::size_t t = 0; t < meilleure.cellules.size(); ++t) {
            const double maintenant = budget_.consomme();
            if (budget_.atteint(echeance))
                return;
            // Later moves have fewer choices and shorter games: the same time weighs them
            // more often.
            const double reste = static_cast<double>(meilleure.cellules.size() - t);
            const double fin =
                maintenant + (echeance - maintenant) * std::min(1.0, partsParCoup / reste);
            etape(pos, acquis, t, meilleure, fin, niveau);
            acquis += sim_.jouer(pos, meilleure.cellules[t], nullptr);
        }
    }

private:
    static constexpr int niveauMax = 3;

    // Weighs the moves at step t of `meilleure` (position pos, points `acquis` so far) until
    // `fin`, replacing the line whenever a move leads to a better one.
    void etape(const PlateauCompact& pos, std::int64_t acquis, std::size_t t, Ligne& meilleure,
               double fin, int niveau) {
        std::vector<Essai>& essais = essais_[static_cast<std::size_t>(niveau)];
        sim_.coups(pos, coups_);
        if (coups_.size() <= 1)
            return; // nothing to choose
        essais.resize(coups_.size());
        for (std::size_t i = 0; i < coups_.size(); ++i) {
            essais[i].coup = coups_[i];
            essais[i].meilleure.points = -1;
            essais[i].meilleure.cellules.clear();
        }
        // The kept line's own move starts with its line; the others in a random order, so that a
        // step cut short does not always favour the same side of the board.
        for (std::size_t i = essais.size(); i > 1; --i)
            std::swap(essais[i - 1],
                      essais[deroulement_.alea().sous(static_cast<std::uint32_t>(i))]);
        for (Essai& e : essais)
            if (e.coup.cellule == meilleure.cellules[t]) {
                e.meilleure.cellules.assign(meilleure.cellules.begin() + static_cast<long>(t) + 1,
                                            meilleure.cellules.end());
                e.meilleure.points = meilleure.points - acquis - e.coup.points;
            }
        const double debut = budget_.consomme();
        if (!tour(pos, acquis, t, meilleure, essais, essais.size(), fin))
            return;
        const double coutTour = std::max(budget_.consomme() - debut, 1e-9);
        const double reste = static_cast<double>(meilleure.cellules.size() - t);
        int tours = 0;
        while (!budget_.atteint(fin)) {
            // A search one level down on a move costs about a round of games at each of its
            // steps; when the time left affords it for the best moves, they get it.
            const double disponible = fin - budget_.consomme();
            const double coutNiveau = coutTour * reste * coutRelatifNiveau;
            const auto abordables = static_cast<std::size_t>(disponible / coutNiveau);
            if (niveau + 1 < niveauMax && abordables >= 2) {
                trier(essais);
                const std::size_t k = std::min(abordables, essais.size());
                for (std::size_t i = 0; i < k && !budget_.atteint(fin); ++i) {
                    PlateauCompact q = pos;
                    sim_.jouer(q, essais[i].coup.cellule, nullptr);
                    const double part = (fin - budget_.consomme()) / static_cast<double>(k - i);
                    ameliorer(q, essais[i].meilleure, budget_.consomme() + part, niveau + 1);
                    retenir(acquis, t, meilleure, essais[i]);
                }
                return;
            }
            ++tours;
            const auto n = std::max(std::min<std::size_t>(4, essais.size()),
                                    static_cast<std::size_t>(static_cast<double>(essais.size()) *
                                                             std::pow(partGardee, tours)));
            trier(essais);
            if (!tour(pos, acquis, t, meilleure, essais, n, fin))
                return;
        }
    }

    // One random game after each of the first n moves; false when the time ran out first.
    bool tour(const PlateauCompact& pos, std::int64_t acquis, std::size_t t, Ligne& meilleure,
              std::vector<Essai>& essais, std::size_t n, double fin) {
        for (std::size_t i = 0; i < n; ++i) {
            if (budget_.atteint(fin))
                return false;
            Essai& e = essais[i];
            PlateauCompact q = pos;
            sim_.jouer(q, e.coup.cellule, nullptr);
            partie_.clear();
            const std::int64_t v = deroulement_.jouer(q, partie_);
            budget_.compter();
            if (v > e.meilleure.points) {
                e.meilleure.points = v;
                e.meilleure.cellules.assign(partie_.begin(), partie_.end());
                retenir(acquis, t, meilleure, e);
            }
        }
        return true;
    }

    // Best first; among equals, as they were.
    static void trier(std::vector<Essai>& essais) {
        std::stable_sort(essais.begin(), essais.end(), [](const Essai& a, const Essai& b) {
            return a.meilleure.points > b.meilleure.points;
        });
    }

    // The kept line becomes the move's when that is better.
    static void retenir(std::int64_t acquis, std::size_t t, Ligne& meilleure, const Essai& e) {
        const std::int64_t total = acquis + e.coup.points + e.meilleure.points;
        if (total <= meilleure.points)
            return;
        meilleure.points = total;
        meilleure.cellules.resize(t);
        meilleure.cellules.push_back(e.coup.cellule);
        meilleure.cellules.insert(meilleure.cellules.end(), e.meilleure.cellules.begin(),
                                  e.meilleure.cellules.end());
    }

    Deroulement deroulement_;
    Simulateur sim_;
    Budget& budget_;
    std::vector<Coup> coups_;
    std::vector<std::uint16_t> partie_;
    std::vector<Essai> essais_[niveauMax];
};

// The known line as far as its moves are legal, then played on to the end at random.
Ligne ligneDepart(const PlateauCompact& plateau, const ReglesPartie& regles,
                  const std::vector<PasDeJeu>& connue, Recherche& recherche) {
    Simulateur sim(regles);
    PlateauCompact p = plateau;
    Ligne l;
    l.points = 0;
    for (const PasDeJeu& pas : connue) {
        if (pas.x < 1 || pas.y < 1 || pas.x > p.cote() || pas.y > p.cote())
            break;
        const auto c = static_cast<std::uint16_t>(p.cellule(pas.x, pas.y));
        const std::int64_t points = sim.jouer(p, c, nullptr);
        if (points < 0)
            break;
        l.points += points;
        l.cellules.push_back(c);
    }
    const Ligne suite = recherche.auHasard(p);
    l.points += suite.points;
    l.cellules.insert(l.cellules.end(), suite.cellules.begin(), suite.cellules.end());
    return l;
}

} // namespace

ResultatRecherche chercher(const PlateauCompact& plateau, const ReglesPartie& regles,
                           const ParametresRecherche& parametres) {
    Budget budget(Horloge::now() + std::chrono::milliseconds(std::max(parametres.budgetMs, 0)),
                  parametres.deroulementsMax);
    Recherche recherche(regles, parametres.graine, budget);
    Ligne meilleure = recherche.auHasard(plateau);
    if (!parametres.ligneConnue.empty()) {
        Ligne connue = ligneDepart(plateau, regles, parametres.ligneConnue, recherche);
        if (connue.points >= meilleure.points)
            meilleure = std::move(connue);
    }
    // Passes until the budget is spent: each starts from the best line of the one before.
    while (!budget.epuise() && !meilleure.cellules.empty()) {
        const std::size_t avant = budget.joues();
        recherche.ameliorer(plateau, meilleure, budget.total(), 0);
        if (budget.joues() == avant)
            break; // every move of the line is forced
    }
    ResultatRecherche r;
    r.deroulements = budget.joues();
    r.complete = true;
    Simulateur sim(regles);
    PlateauCompact p = plateau;
    for (const std::uint16_t c : meilleure.cellules) {
        const std::int64_t points = sim.jouer(p, c, nullptr);
        r.ligne.push_back(PasDeJeu{plateau.colonneDe(c), plateau.rangeeDe(c), points});
        r.total += points;
    }
    return r;
}
