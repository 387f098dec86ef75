// The game object: deal, the one road of a play, the end of the game, undo.
#include "Partie.h"

#include "Grille.h"

#include <array>
#include <stdexcept>
#include <utility>

std::int16_t tailleGrille(const std::string& gridSizeChoice) {
    static constexpr std::array<std::pair<const char*, std::int16_t>, 8> table{{
        {"5x5", 5},
        {"6x6", 6},
        {"7x7", 7},
        {"10x10 (default)", 10},
        {"15x15", 15},
        {"20x20", 20},
        {"25x25", 25},
        {"30x30 (rock'n roll !!)", 30},
    }};
    for (const auto& [texte, cote] : table)
        if (gridSizeChoice == texte)
            return cote;
    return 0;
}

namespace {

// The busy pointer for the length of a play, whatever way the play ends.
class Occupe {
public:
    explicit Occupe(NouvellesPartie& n) : n_(n) { n_.occupe(true); }
    ~Occupe() { n_.occupe(false); }
    Occupe(const Occupe&) = delete;
    Occupe& operator=(const Occupe&) = delete;

private:
    NouvellesPartie& n_;
};

} // namespace

Partie::Partie(NouvellesPartie& nouvelles)
    : nouvelles_(nouvelles),
      grille_(std::make_unique<Grille>(etat_, options_, nouvelles_, generateur_)) {}

Partie::~Partie() = default;

void Partie::nouvellePartie(const OptionsJeu& options, std::uint64_t graine) {
    options_ = options;
    graine_ = graine;
    generateur_ = Generateur(graine);
    etat_ = EtatJeu{};
    etat_.partieEnCours = true;
    termine_ = false;
    evenements_.clear();
    groupeMarque_ = false;
    grille_ = std::make_unique<Grille>(etat_, options_, nouvelles_, generateur_);
    const std::int16_t n = tailleGrille(options_.gridSizeChoice);
    grille_->setXmax(n);
    grille_->setYmax(n);
    grille_->initialiser();
}

int Partie::cote() const {
    return grille_->xmax();
}

bool Partie::dansLePlateau(int x, int y) const {
    return grille_->dansLaGrille(x, y);
}

Partie::Case Partie::lireCase(int x, int y) const {
    const bille& b = grille_->getBille(x, y);
    return Case{b.couleur(), b.selected() && b.couleur() != Couleur::vide};
}

bool Partie::annulationPossible() const {
    return etat_.partieEnCours && etat_.annulationPossible && !etat_.historique.empty();
}

ResultatCoup Partie::jouer(int x, int y) {
    const bool termineeAvant = termine_;
    const ResultatCoup r = jouerEtTerminer(x, y);
    noter(EvenementPartie::clic(x, y), r, termineeAvant);
    return r;
}

// Kept when it changed something; the record must never hold an event that a replay refuses.
void Partie::noter(const EvenementPartie& e, ResultatCoup r, bool termineeAvant) {
    bool compte = false;
    switch (r) {
    case ResultatCoup::marque:
        compte = true;
        break;
    case ResultatCoup::detruit:
        compte = true;
        break;
    case ResultatCoup::sansEffet:
        compte = groupeMarque_;
        break;
    case ResultatCoup::partieTerminee:
        compte = !termineeAvant;
        break; // the last destroy
    case ResultatCoup::horsPlateau:
        return;
    }
    if (compte)
        evenements_.push_back(e);
    groupeMarque_ = r == ResultatCoup::marque;
}

ResultatCoup Partie::jouerEtTerminer(int x, int y) {
    if (!dansLePlateau(x, y))
        return ResultatCoup::horsPlateau;
    const bool dejaTerminee = termine_;
    const ResultatCoup r = jouerSurLePlateau(x, y);
    if (dejaTerminee)
        return ResultatCoup::partieTerminee;
    // Told after the busy pointer is off: what follows the end is no longer part of the play.
    if (termine_)
        nouvelles_.partieTerminee();
    return r;
}

ResultatCoup Partie::jouerSurLePlateau(int x, int y) {
    const Occupe occupe(nouvelles_);
    const auto cx = static_cast<std::int16_t>(x);
    const auto cy = static_cast<std::int16_t>(y);
    if (!grille_->getBille(cx, cy).selected())
        return grille_->selectionner(cx, cy) ? ResultatCoup::marque : ResultatCoup::sansEffet;
    grille_->detruire();
    if (!grille_->isPartieTerminee())
        return ResultatCoup::detruit;
    etat_.partieEnCours = false;
    termine_ = true;
    return ResultatCoup::partieTerminee;
}

ResultatCoup Partie::marquer(int x, int y) {
    if (!dansLePlateau(x, y))
        return ResultatCoup::horsPlateau;
    const bool termineeAvant = termine_;
    // Unmarked first: a click on an already marked bubble would destroy its group.
    grille_->deselectionner();
    const ResultatCoup r = jouerEtTerminer(x, y);
    noter(EvenementPartie::marque(x, y), r, termineeAvant);
    return r;
}

bool Partie::annuler() {
    if (!annulationPossible())
        return false;
    const Instantane& avant = etat_.historique.back();
    grille_->restaurer(avant.contenus);
    // The group comes back marked; the next destroy must grow it from the same cell.
    etat_.premierClic = avant.premierClic;
    etat_.score = avant.score;
    nouvelles_.score(etat_.score);
    evenements_.push_back(EvenementPartie::annulation());
    groupeMarque_ = true; // the snapshot was taken with the destroyed group marked
    return true;
}
