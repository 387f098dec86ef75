// The replay engine: one headless game, its events checked against what the rules let a player do.
#include "Rejoueur.h"

#include "Aleatoire.h"
#include "FenetreJeu.h"
#include "Grille.h"

#include <mutex>

namespace {

// Draws nothing; the end of the game ends it, as the game-over window does.
class FenetreMuette : public FenetreJeu {
public:
    explicit FenetreMuette(EtatJeu& etat) : etat_(etat) {}
    Case trouverCase(std::string_view) const override { return 0; }
    Case creerCase(std::string_view) override { return 0; }
    void supprimerCase(std::string_view) override {}
    void configurerCase(Case, const ReglagesCase&) override {}
    void donnerImage(Case, std::string_view) override {}
    void placerCase(Case, int, int) override {}
    void montrerCase(Case) override {}
    void ecrireChamp(Champ, const std::string&) override {}
    void focusTextFocus() override {}
    void sablier(bool) override {}
    void rafraichir() override {}
    void ouvrirPartieTerminee() override { etat_.partieEnCours = false; }

private:
    EtatJeu& etat_;
};

} // namespace

std::string_view texteRaison(RaisonRefus raison) {
    switch (raison) {
    case RaisonRefus::horsPlateau: return "off the board";
    case RaisonRefus::pasUnGroupe: return "not a group";
    case RaisonRefus::apresLaFin: return "after the end";
    case RaisonRefus::rienAAnnuler: return "nothing to undo";
    }
    return "not a group";
}

struct Rejoueur::Jeu {
    OptionsJeu options;
    EtatJeu etat;
    FenetreMuette fenetre{etat};
    bool groupeMarque = false;
};

Rejoueur::Rejoueur(const OptionsJeu& options, std::uint64_t graine) : jeu_(std::make_unique<Jeu>()) {
    jeu_->options = options;
    EtatJeu& etat = jeu_->etat;
    etat.partieEnCours = true;
    graineAleatoire(graine);
    etat.grilleCourante = std::make_unique<Grille>(etat, jeu_->options, jeu_->fenetre);
    const std::int16_t cote = tailleGrille(options.gridSizeChoice);
    etat.grilleCourante->setXmax(cote);
    etat.grilleCourante->setYmax(cote);
    etat.grilleCourante->initialiser();
}

Rejoueur::~Rejoueur() = default;

std::optional<RaisonRefus> Rejoueur::jouer(const Evenement& e) {
    EtatJeu& etat = jeu_->etat;
    if (!etat.partieEnCours)
        return RaisonRefus::apresLaFin;
    if (e.sorte == Evenement::Sorte::annuler) {
        if (!etat.annulationPossible)
            return RaisonRefus::rienAAnnuler;
        annuler(etat, jeu_->fenetre);
        jeu_->groupeMarque = true; // the snapshot was taken with the destroyed group marked
        return std::nullopt;
    }
    Grille& grille = *etat.grilleCourante;
    if (e.x < 1 || e.x > grille.xmax() || e.y < 1 || e.y > grille.ymax())
        return RaisonRefus::horsPlateau;
    const bool destruction = grille.getBille(e.x, e.y).selected();
    const bool marqueAvant = jeu_->groupeMarque;
    // A click that marks nothing leaves only the cell it names as the first click, which the
    // next mark replaces before any burst reads it: refusing it after the fact changes nothing.
    grille.cliquer(e.x, e.y);
    jeu_->groupeMarque = !destruction && grille.getBille(e.x, e.y).selected();
    if (!destruction && !marqueAvant && !jeu_->groupeMarque)
        return RaisonRefus::pasUnGroupe;
    return std::nullopt;
}

std::int32_t Rejoueur::score() const { return jeu_->etat.score; }

bool Rejoueur::terminee() const { return !jeu_->etat.partieEnCours; }

VerdictRejeu rejouer(const Rejeu& rejeu) {
    // The model draws from the program's one generator: replays on several threads (the score
    // board's) take turns.
    static std::mutex generateur;
    const std::lock_guard verrou(generateur);
    Rejoueur rejoueur(rejeu.options, rejeu.graine);
    VerdictRejeu verdict;
    for (const Evenement& e : rejeu.evenements) {
        if (const auto refus = rejoueur.jouer(e)) {
            verdict.fautif = verdict.joues + 1;
            verdict.raison = *refus;
            break;
        }
        ++verdict.joues;
    }
    verdict.score = rejoueur.score();
    verdict.terminee = rejoueur.terminee();
    return verdict;
}
