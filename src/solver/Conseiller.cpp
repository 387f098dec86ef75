// The Hint's memory of its last line.
#include "Conseiller.h"

namespace {

bool memesRegles(const ReglesPartie& a, const ReglesPartie& b) {
    return a.megaShift == b.megaShift && a.extraBalls == b.extraBalls && a.nbColors == b.nbColors;
}

} // namespace

bool Conseiller::attendu(const PlateauCompact& prevu, const PlateauCompact& reel) {
    if (prevu.cote() != reel.cote())
        return false;
    for (int x = 1; x <= prevu.cote(); ++x)
        for (int y = 1; y <= prevu.cote(); ++y) {
            const std::uint8_t a = prevu.code(x, y), b = reel.code(x, y);
            if (a != b && !(a == PlateauCompact::inconnue && b != PlateauCompact::vide))
                return false;
        }
    return true;
}

// What is left of the last line when p is where it started or where its first move leads.
// The rest of the line was planned on unknown refills: the search replays it on the real ones
// and keeps it only as far as its moves are legal.
std::vector<PasDeJeu> Conseiller::suite(const PlateauCompact& p, const ReglesPartie& regles) const {
    if (ligne_.empty() || !memesRegles(regles, regles_))
        return {};
    if (p.memesCases(depart_))
        return ligne_;
    PlateauCompact apres = depart_;
    const PasDeJeu& premier = ligne_.front();
    if (Simulateur(regles).jouer(apres, apres.cellule(premier.x, premier.y), nullptr) < 0 ||
        !attendu(apres, p))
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
