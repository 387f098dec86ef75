// Plays a recorded game again on its deal with the game's own rules, event by event, and says
// which event, if any, is the first that cannot be played.
#pragma once

#include "Rejeu.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

// Why an event cannot be played. A click or mark that changes nothing (a lone bubble or an empty
// cell while no group is marked) is "not a group": the game never records one.
enum class RaisonRefus { horsPlateau, pasUnGroupe, apresLaFin, rienAAnnuler };

// "off the board", "not a group", "after the end", "nothing to undo".
std::string_view texteRaison(RaisonRefus raison);

struct VerdictRejeu {
    std::int32_t score = 0; // after the last event played
    bool terminee = false;  // the game is over after the last event played
    std::size_t joues = 0;  // events played
    // The first event that cannot be played (numbered from 1) and why; nothing after it is played.
    std::optional<std::size_t> fautif;
    RaisonRefus raison = RaisonRefus::pasUnGroupe;
};

class Partie;

// Plays one event on a game, as a replay plays it: refused (and nothing changes but, for a
// click that marks nothing, the cell the game takes as the last click) when the game would not
// record it. The main window's replays play through this on the game in view.
std::optional<RaisonRefus> jouerEvenement(Partie& partie, const EvenementPartie& e);

// Plays the events one at a time on a game of its own, headless.
class Rejoueur {
public:
    Rejoueur(const OptionsJeu& options, std::uint64_t graine);
    ~Rejoueur();
    Rejoueur(const Rejoueur&) = delete;
    Rejoueur& operator=(const Rejoueur&) = delete;

    // Plays one event; on a refusal nothing changes.
    std::optional<RaisonRefus> jouer(const EvenementPartie& e);
    std::int32_t score() const;
    bool terminee() const;

private:
    struct Jeu;
    std::unique_ptr<Jeu> jeu_;
};

// The whole record, stopping at the first event that cannot be played.
VerdictRejeu rejouer(const Rejeu& rejeu);
