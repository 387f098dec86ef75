// Beam search with a position evaluation, widened step by step within the time budget.
#include "Recherche.h"

#include <algorithm>
#include <array>
#include <chrono>

namespace {

using Horloge = std::chrono::steady_clock;

struct Trace {
    std::int32_t parent;
    Coup coup;
};

struct Candidat {
    double valeur;
    std::uint64_t empreinte;
    std::int32_t parent;
    Coup coup;
};

struct Ligne {
    std::vector<Coup> coups;
    std::int64_t total = -1;
    bool complete = false;
};

// One beam search at a time; the buffers are kept from one width to the next.
class Faisceau {
public:
    Faisceau(const ReglesPartie& regles, std::uint64_t sel, Horloge::time_point fin)
        : sim_(regles), sel_(sel), fin_(fin) {}

    // Searches from the root with the given width. Answers false when time ran out first; the
    // best line found so far is then in `partielle`.
    bool lancer(const PlateauCompact& racine, std::size_t largeur, Ligne& meilleure,
                Ligne& partielle) {
        couche_.assign(1, racine);
        traces_.clear();
        tronque_ = false;
        std::size_t compteur = 0;
        for (;;) {
            candidats_.clear();
            for (std::size_t i = 0; i < couche_.size(); ++i) {
                const PlateauCompact& p = couche_[i];
                sim_.coups(p, coups_);
                if (coups_.empty()) {
                    const std::int64_t total = std::int64_t{p.score()} - racine.score();
                    if (total > meilleure.total)
                        retracer(i, total, true, meilleure);
                    continue;
                }
                for (const Coup& c : coups_) {
                    enfant_ = p;
                    sim_.jouer(enfant_, c.cellule, nullptr);
                    candidats_.push_back(
                        Candidat{static_cast<double>(enfant_.score()) + potentiel(enfant_),
                                 enfant_.empreinte(sel_), static_cast<std::int32_t>(i), c});
                    if ((++compteur & 31) == 0 && Horloge::now() >= fin_) {
                        interrompre(racine, partielle);
                        return false;
                    }
                }
            }
            if (candidats_.empty())
                return true;
            choisir(largeur);
            std::vector<Trace>& niveau = traces_.emplace_back();
            suivante_.clear();
            for (const Candidat& c : retenus_) {
                suivante_.push_back(couche_[static_cast<std::size_t>(c.parent)]);
                sim_.jouer(suivante_.back(), c.coup.cellule, nullptr);
                niveau.push_back(Trace{c.parent, c.coup});
            }
            std::swap(couche_, suivante_);
        }
    }

private:
    // The best candidates by value, one per position: two moves that lead to the same cells
    // with the same score are one.
    void choisir(std::size_t largeur) {
        std::sort(candidats_.begin(), candidats_.end(), [](const Candidat& a, const Candidat& b) {
            if (a.valeur != b.valeur)
                return a.valeur > b.valeur;
            return a.empreinte < b.empreinte;
        });
        retenus_.clear();
        std::size_t capacite = 16;
        while (capacite < 4 * std::min(largeur, candidats_.size()))
            capacite *= 2;
        deja_.assign(capacite, 0);
        for (const Candidat& c : candidats_) {
            if (retenus_.size() >= largeur) {
                tronque_ = true;
                break;
            }
            const std::uint64_t e = c.empreinte | 1; // 0 marks a free slot
            std::size_t k = e & (capacite - 1);
            bool vu = false;
            while (deja_[k] != 0) {
                if (deja_[k] == e) {
                    vu = true;
                    break;
                }
                k = (k + 1) & (capacite - 1);
            }
            if (vu)
                continue;
            deja_[k] = e;
            retenus_.push_back(c);
        }
    }

    // Time ran out: the best node of the deepest layer built, or, still in the first layer, the
    // best move of the root seen so far, so that there is always a move to give.
    void interrompre(const PlateauCompact& racine, Ligne& partielle) const {
        if (!traces_.empty()) {
            retracer(0, std::int64_t{couche_[0].score()} - racine.score(), false, partielle);
            return;
        }
        const auto meilleur = std::max_element(
            candidats_.begin(), candidats_.end(),
            [](const Candidat& a, const Candidat& b) { return a.valeur < b.valeur; });
        if (meilleur == candidats_.end())
            return;
        partielle.coups.assign(1, meilleur->coup);
        partielle.total = meilleur->coup.points;
        partielle.complete = false;
    }

    // The line from the root to node i of the current layer.
    void retracer(std::size_t i, std::int64_t total, bool complete, Ligne& ligne) const {
        ligne.coups.resize(traces_.size());
        std::int32_t n = static_cast<std::int32_t>(i);
        for (std::size_t d = traces_.size(); d-- > 0;) {
            const Trace& t = traces_[d][static_cast<std::size_t>(n)];
            ligne.coups[d] = t.coup;
            n = t.parent;
        }
        ligne.total = total;
        ligne.complete = complete;
    }

public:
    // The last search had to leave positions out: a wider one might do better.
    bool tronque() const { return tronque_; }

private:
    Simulateur sim_;
    bool tronque_ = false;
    std::uint64_t sel_;
    Horloge::time_point fin_;
    std::vector<PlateauCompact> couche_, suivante_;
    std::vector<std::vector<Trace>> traces_;
    std::vector<Candidat> candidats_, retenus_;
    std::vector<Coup> coups_;
    std::vector<std::uint64_t> deja_;
    PlateauCompact enfant_;
};

} // namespace

double potentiel(const PlateauCompact& p) {
    // Sizes of the same-colour groups (ordinary bubbles only) by an explicit-stack flood fill.
    std::array<std::uint8_t, PlateauCompact::casesMax> vu{};
    std::array<std::uint16_t, PlateauCompact::casesMax> pile;
    std::array<int, 10> nombre{};
    const int n = p.cote();
    const std::ptrdiff_t pas = p.pas();
    double groupes = 0;
    for (int x = 1; x <= n; ++x) {
        for (int y = 1; y <= n; ++y) {
            const std::size_t c = p.cellule(x, y);
            const std::uint8_t k = p[c];
            if (vu[c] || !code::estOrdinaire(k))
                continue;
            std::size_t haut = 0;
            pile[haut++] = static_cast<std::uint16_t>(c);
            vu[c] = 1;
            int taille = 0;
            while (haut > 0) {
                const std::size_t m = pile[--haut];
                ++taille;
                for (const std::ptrdiff_t v : {pas, -pas, std::ptrdiff_t{1}, std::ptrdiff_t{-1}}) {
                    const std::size_t d =
                        static_cast<std::size_t>(static_cast<std::ptrdiff_t>(m) + v);
                    if (!vu[d] && p[d] == k) {
                        vu[d] = 1;
                        pile[haut++] = static_cast<std::uint16_t>(d);
                    }
                }
            }
            nombre[k] += taille;
            groupes += static_cast<double>(taille) * (taille - 1);
        }
    }
    double couleurs = 0;
    for (const int c : nombre)
        couleurs += static_cast<double>(c) * (c - 1);
    return groupes + 0.25 * couleurs;
}

ResultatRecherche chercher(const PlateauCompact& plateau, const ReglesPartie& regles,
                           const ParametresRecherche& parametres) {
    const Horloge::time_point debut = Horloge::now();
    const Horloge::time_point fin =
        debut + std::chrono::milliseconds(std::max(parametres.budgetMs, 0));
    Faisceau faisceau(regles, parametres.graine * 0x9E3779B97F4A7C15ULL + 0x632BE59BD9B4E019ULL,
                      fin);
    Ligne meilleure;
    Ligne partielle;
    ResultatRecherche r;
    std::size_t largeur = 1;
    for (;;) {
        const Horloge::time_point depart = Horloge::now();
        Ligne trouvee;
        const bool finie = faisceau.lancer(plateau, largeur, trouvee, partielle);
        if (finie) {
            r.largeur = largeur;
            if (trouvee.total > meilleure.total)
                meilleure = trouvee;
        } else {
            break;
        }
        if (!faisceau.tronque() || (parametres.largeurMax != 0 && largeur >= parametres.largeurMax))
            break; // every position was kept: no wider beam can find more
        // The next width, from what this one cost, so that it can end before the budget does.
        const Horloge::time_point maintenant = Horloge::now();
        const double duree = std::chrono::duration<double>(maintenant - depart).count();
        const double reste = std::chrono::duration<double>(fin - maintenant).count();
        if (reste <= 0)
            break;
        double suivante = 2.0 * static_cast<double>(largeur);
        if (duree > 0)
            suivante = std::min(suivante, 0.8 * static_cast<double>(largeur) * reste / duree);
        if (parametres.largeurMax != 0)
            suivante = std::min(suivante, static_cast<double>(parametres.largeurMax));
        if (suivante < static_cast<double>(largeur) + 1)
            break;
        largeur = static_cast<std::size_t>(suivante);
    }
    const Ligne& retenue = meilleure.total >= 0 ? meilleure : partielle;
    r.complete = retenue.complete;
    r.total = 0;
    for (const Coup& c : retenue.coups) {
        r.ligne.push_back(
            PasDeJeu{plateau.colonneDe(c.cellule), plateau.rangeeDe(c.cellule), c.points});
        r.total += c.points;
    }
    return r;
}
