// The replay engine: the game object itself, headless; an event counts when the game records it.
#include "Rejoueur.h"

#include "NouvellesPartie.h"
#include "Partie.h"

std::string_view texteRaison(RaisonRefus raison) {
    switch (raison) {
    case RaisonRefus::horsPlateau:
        return "off the board";
    case RaisonRefus::pasUnGroupe:
        return "not a group";
    case RaisonRefus::apresLaFin:
        return "after the end";
    case RaisonRefus::rienAAnnuler:
        return "nothing to undo";
    }
    return "not a group";
}

struct Rejoueur::Jeu {
    NouvellesMuettes nouvelles;
    Partie partie{nouvelles};
};

Rejoueur::Rejoueur(const OptionsJeu& options, std::uint64_t graine)
    : jeu_(std::make_unique<Jeu>()) {
    jeu_->partie.nouvellePartie(options, graine);
}

Rejoueur::~Rejoueur() = default;

std::optional<RaisonRefus> jouerEvenement(Partie& partie, const EvenementPartie& e) {
    if (partie.terminee())
        return RaisonRefus::apresLaFin;
    const std::size_t avant = partie.evenements().size();
    ResultatCoup r = ResultatCoup::sansEffet;
    switch (e.sorte) {
    case EvenementPartie::Sorte::annuler:
        return partie.annuler() ? std::nullopt : std::optional(RaisonRefus::rienAAnnuler);
    case EvenementPartie::Sorte::jouer:
        r = partie.jouer(e.x, e.y);
        break;
    case EvenementPartie::Sorte::marquer:
        r = partie.marquer(e.x, e.y);
        break;
    }
    if (partie.evenements().size() > avant)
        return std::nullopt;
    // Not recorded: it changed nothing. A click that marks nothing leaves only the cell it
    // names as the first click, which the next mark replaces before any destroy reads it.
    return r == ResultatCoup::horsPlateau ? RaisonRefus::horsPlateau : RaisonRefus::pasUnGroupe;
}

std::optional<RaisonRefus> Rejoueur::jouer(const EvenementPartie& e) {
    return jouerEvenement(jeu_->partie, e);
}

std::int32_t Rejoueur::score() const {
    return jeu_->partie.score();
}

bool Rejoueur::terminee() const {
    return jeu_->partie.terminee();
}

VerdictRejeu rejouer(const Rejeu& rejeu) {
    Rejoueur rejoueur(rejeu.options, rejeu.graine);
    VerdictRejeu verdict;
    for (const EvenementPartie& e : rejeu.evenements) {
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
