// The Hint's memory of its last line.
#include "Conseiller.h"

namespace {

bool memesRegles(const ReglesPartie& a, const ReglesPartie& b) {
    return a.megaShift == b.megaShift && a.extraBalls == b.extraBalls && a.nbColors == b.nbColors;
}

} // namespace

// What is left of the last line when p is where it started or where its first move leads.
std::vector<PasDeJeu> Conseiller::suite(const PlateauCompact& p,
                                        const ReglesPartie& regles) const {
    if (ligne_.empty() || !memesRegles(regles, regles_))
        return {};
    if (p.memesCases(depart_))
        return ligne_;
    PlateauCompact apres = depart_;
    const PasDeJeu& premier = ligne_.front();
    if (Simulateur(regles).jouer(apres, apres.cellule(premier.x, premier.y), nullptr) < 0 ||
        !p.memesCases(apres))
        return {};
    return {ligne_.begin() + 1, ligne_.end()};
}

std::optional<PasDeJeu> Conseiller::conseiller(const PlateauCompact& p, const ReglesPartie& regles,
                                               int budgetMs) {
    ParametresRecherche parametres;
    parametres.budgetMs = budgetMs;
    parametres.graine = graine_++;
    parametres.ligneConnue = suite(p, regles);
    ResultatRecherche r = chercher(p, regles, parametres);
    depart_ = p;
    regles_ = regles;
    ligne_ = std::move(r.ligne);
    if (ligne_.empty())
        return std::nullopt;
    return ligne_.front();
}
