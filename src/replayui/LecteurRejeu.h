// Plays a recorded game's events one at a time at a steady pace, with pause and single steps.
#pragma once

#include "Rejeu.h"
#include "Rejoueur.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <optional>

// Knows nothing of windows: each event goes to `jouer`, which plays it on the game in view and
// answers why it could not be played, if it could not. The first refusal stops the replay.
class LecteurRejeu : public QObject {
    Q_OBJECT
public:
    using Joueur = std::function<std::optional<RaisonRefus>(const EvenementPartie&)>;

    static constexpr int intervalleMs = 400;

    LecteurRejeu(std::vector<EvenementPartie> evenements, Joueur jouer, QObject* parent = nullptr);

    void demarrer(); // plays at the steady pace from where it stands
    void basculerPause();
    void pas(); // while paused: the next event alone
    void arreter();

    bool enPause() const { return !minuterie_.isActive() && !fini_; }
    bool fini() const { return fini_; }
    int joues() const { return static_cast<int>(suivant_); }
    int total() const { return static_cast<int>(evenements_.size()); }
    void setIntervalle(int ms) { minuterie_.setInterval(ms); }

signals:
    void avance(int joues, int total);
    // Every event played (refus empty), or the first that could not be, numbered from 1.
    void termine(std::optional<RaisonRefus> refus, int evenement);
    void pauseChangee(bool enPause);

private:
    void jouerSuivant();

    std::vector<EvenementPartie> evenements_;
    Joueur jouer_;
    std::size_t suivant_ = 0;
    bool fini_ = false;
    QTimer minuterie_;
};
