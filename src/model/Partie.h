// The game object: options, board, score, state of play, undo history and generator of one game.
#pragma once

#include "Bille.h"
#include "EvenementPartie.h"
#include "Generateur.h"
#include "NouvellesPartie.h"
#include "OptionsJeu.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

class Grille;

struct PositionCase {
    std::int16_t x = 0;
    std::int16_t y = 0;
    friend bool operator==(const PositionCase&, const PositionCase&) = default;
};

// A state of play to go back to: every cell's contents, the score, the cell the marked group
// grew from.
struct Instantane {
    std::vector<ContenuBille> contenus;
    std::int32_t score = 0;
    PositionCase premierClic;
};

// Everything undo and the rules read and write between plays.
struct EtatJeu {
    // How many destroys undo can take back; F8 takes back the last one, as many times as asked.
    static constexpr std::size_t profondeurAnnulation = 1;

    std::int32_t score = 0;
    // Snapshots taken at each destroy, the last on top.
    std::vector<Instantane> historique;
    bool annulationPossible = false;
    bool partieEnCours = false;
    PositionCase premierClic; // cell of the last click on an unmarked cell

    // The snapshot to fill for a new destroy, on top; the oldest goes when the history is full,
    // its storage reused.
    Instantane& nouvelInstantane() {
        if (historique.size() < profondeurAnnulation)
            return historique.emplace_back();
        std::rotate(historique.begin(), historique.begin() + 1, historique.end());
        return historique.back();
    }
};

enum class ResultatCoup { marque, detruit, sansEffet, horsPlateau, partieTerminee };

// One game, played through one road. It owns its options, its board, its score and its generator,
// decides when the game ends and tells `nouvelles` (which must outlive it) everything it changes.
class Partie {
public:
    explicit Partie(NouvellesPartie& nouvelles);
    ~Partie();
    Partie(const Partie&) = delete;
    Partie& operator=(const Partie&) = delete;

    // Deals a new board for these options from this seed only; the deal and every later refill
    // come from the game's own generator, so the same seed and plays give the same game.
    void nouvellePartie(const OptionsJeu& options, std::uint64_t graine);
    // A play on the cell (x, y), both from 1: the first click marks a group, a click on the marked
    // group destroys it. After the destroy that leaves no move, the game is over (partieTerminee);
    // a later click still runs the rules (it marks nothing), and answers partieTerminee.
    ResultatCoup jouer(int x, int y);
    // Marks the group of (x, y) as a first click there would, whatever group is marked now.
    ResultatCoup marquer(int x, int y);
    // F8: puts back the board, score and mark from before the last destroy; false when the rules
    // refuse (no game running, nothing to undo, a refill since).
    bool annuler();

    std::uint64_t graine() const { return graine_; }
    std::int32_t score() const { return etat_.score; }
    bool enCours() const { return etat_.partieEnCours; }
    bool terminee() const { return termine_; }
    bool annulationPossible() const;
    int cote() const;
    const OptionsJeu& options() const { return options_; }
    // The options in force; a change applies to the game in play from its next play.
    OptionsJeu& options() { return options_; }

    // What a cell shows: its code (CodesBilles.h) and whether it is marked.
    struct Case {
        std::int16_t code = Couleur::vide;
        bool marquee = false;
        friend bool operator==(const Case&, const Case&) = default;
    };
    // Every event of the game since its deal that changed something: the clicks and marks that
    // marked, destroyed or unmarked a group, and the undos that took effect. Played again on the
    // same deal, they give the same game (src/replay).
    const std::vector<EvenementPartie>& evenements() const { return evenements_; }

    bool dansLePlateau(int x, int y) const;
    // Throws std::out_of_range outside the board.
    Case lireCase(int x, int y) const;

    // The rules' own board and state, for their tests, the solver's reader and tools.
    const Grille& grille() const { return *grille_; }
    Grille& grille() { return *grille_; }
    EtatJeu& etat() { return etat_; }
    const EtatJeu& etat() const { return etat_; }
    Generateur& generateur() { return generateur_; }

private:
    ResultatCoup jouerSurLePlateau(int x, int y);
    ResultatCoup jouerEtTerminer(int x, int y);
    void noter(const EvenementPartie& e, ResultatCoup r, bool termineeAvant);

    NouvellesPartie& nouvelles_;
    OptionsJeu options_;
    EtatJeu etat_;
    Generateur generateur_;
    std::uint64_t graine_ = 0;
    bool termine_ = false;
    std::unique_ptr<Grille> grille_;
    std::vector<EvenementPartie> evenements_;
    bool groupeMarque_ = false; // a group is marked: a click that marks nothing unmarks it
};
