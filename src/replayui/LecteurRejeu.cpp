// The replay's clock: one event per tick, or one per step while paused.
#include "LecteurRejeu.h"

LecteurRejeu::LecteurRejeu(std::vector<EvenementPartie> evenements, Joueur jouer, QObject* parent)
    : QObject(parent), evenements_(std::move(evenements)), jouer_(std::move(jouer)) {
    minuterie_.setInterval(intervalleMs);
    connect(&minuterie_, &QTimer::timeout, this, [this] { jouerSuivant(); });
}

void LecteurRejeu::demarrer() {
    if (fini_)
        return;
    if (suivant_ >= evenements_.size()) {
        // A record without events ends at once, on its deal.
        fini_ = true;
        emit termine(std::nullopt, 0);
        return;
    }
    minuterie_.start();
    emit pauseChangee(false);
}

void LecteurRejeu::basculerPause() {
    if (fini_)
        return;
    if (minuterie_.isActive()) {
        minuterie_.stop();
        emit pauseChangee(true);
    } else {
        demarrer();
    }
}

void LecteurRejeu::pas() {
    if (!fini_ && !minuterie_.isActive())
        jouerSuivant();
}

void LecteurRejeu::arreter() {
    minuterie_.stop();
    fini_ = true;
}

void LecteurRejeu::jouerSuivant() {
    if (fini_ || suivant_ >= evenements_.size())
        return;
    const auto refus = jouer_(evenements_[suivant_]);
    if (fini_)
        return; // stopped while it played (the player took the game over)
    if (refus) {
        minuterie_.stop();
        fini_ = true;
        emit termine(refus, static_cast<int>(suivant_ + 1));
        return;
    }
    ++suivant_;
    emit avance(joues(), total());
    if (suivant_ == evenements_.size()) {
        minuterie_.stop();
        fini_ = true;
        emit termine(std::nullopt, joues());
    }
}
