// A simple player for the replay tests: plays a seeded game on the live model as a careless player
// would (groups, lone bubbles, empty cells, a change of mind, undos) and records what counted.
#pragma once

#include "Aleatoire.h"
#include "FenetreFactice.h"
#include "Grille.h"
#include "Rejeu.h"

#include <memory>
#include <random>

// The game as the main window runs it, with a stand-in window; the end of the game ends it, as
// the game-over window does. An event is recorded when it changed something.
class PartieVivante {
public:
    PartieVivante(const OptionsJeu& options, std::uint64_t graine) : options_(options) {
        rejeu_.options = options;
        rejeu_.graine = graine;
        fenetre_.surPartieTerminee = [this] { etat_.partieEnCours = false; };
        etat_.partieEnCours = true;
        graineAleatoire(graine);
        etat_.grilleCourante = std::make_unique<Grille>(etat_, options_, fenetre_);
        grille().setXmax(tailleGrille(options.gridSizeChoice));
        grille().setYmax(tailleGrille(options.gridSizeChoice));
        grille().initialiser();
    }

    Grille& grille() { return *etat_.grilleCourante; }
    int cote() { return grille().xmax(); }
    std::int32_t score() const { return etat_.score; }
    bool terminee() const { return !etat_.partieEnCours; }
    const Rejeu& rejeu() const { return rejeu_; }

    bool marquee(int x, int y) { return grille().getBille(x, y).selected(); }
    // What a click would mark: a group of two or more, or a line bubble alone.
    bool groupe(int x, int y) {
        const auto n = grille().getSelection(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), false).count();
        const bille& b = grille().getBille(x, y);
        return n >= 2 || (n == 1 && b.active() && b.special() && b.couleur() >= 100 && b.couleur() <= 104);
    }

    // A click after the end reaches the board but records nothing: the game never plays it.
    void cliquer(int x, int y) {
        if (terminee())
            return;
        const bool avant = quelqueChoseMarque();
        grille().cliquer(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
        if (avant || quelqueChoseMarque())
            rejeu_.evenements.push_back(Evenement::clic(x, y));
    }

    // The last marked cell in column order, when a group is marked.
    bool derniereMarquee(int& x, int& y) {
        bool trouvee = false;
        for (int cx = 1; cx <= cote(); ++cx)
            for (int cy = 1; cy <= cote(); ++cy)
                if (marquee(cx, cy))
                    x = cx, y = cy, trouvee = true;
        return trouvee;
    }

    void annuler() {
        if (etat_.partieEnCours && etat_.annulationPossible)
            rejeu_.evenements.push_back(Evenement::annulation());
        ::annuler(etat_, fenetre_);
    }

private:
    bool quelqueChoseMarque() {
        for (int x = 1; x <= cote(); ++x)
            for (int y = 1; y <= cote(); ++y)
                if (marquee(x, y))
                    return true;
        return false;
    }

    OptionsJeu options_;
    EtatJeu etat_;
    FenetreFactice fenetre_;
    Rejeu rejeu_;
};

// Random options: every board size, 2 to 8 colours, both switches either way.
inline OptionsJeu optionsAuHasard(std::mt19937_64& alea) {
    static const char* const tailles[] = {"5x5",   "6x6",   "7x7",   "10x10 (default)",
                                          "15x15", "20x20", "25x25", "30x30 (rock'n roll !!)"};
    OptionsJeu o;
    o.gridSizeChoice = tailles[alea() % 8];
    o.nbColors = static_cast<std::int16_t>(2 + alea() % 7);
    o.megaShift = static_cast<std::int16_t>(alea() % 2);
    o.extraBalls = static_cast<std::int16_t>(alea() % 2);
    return o;
}

// Plays until the end, or until `clics` clicks, or until no group is left to mark (a board whose
// only playable cells are lone line bubbles never ends).
inline void jouerAuHasard(PartieVivante& p, std::mt19937_64& alea, int clics) {
    const int n = p.cote();
    const auto auHasard = [&] { return 1 + static_cast<int>(alea() % static_cast<unsigned>(n)); };
    for (int i = 0; i < clics && !p.terminee() && n > 0; ++i) {
        const unsigned de = alea() % 100;
        if (de < 6) {
            p.annuler();
            continue;
        }
        if (de < 12) { // a careless click anywhere
            p.cliquer(auHasard(), auHasard());
            continue;
        }
        int x = 0, y = 0;
        for (int essai = 0; essai < 30 && x == 0; ++essai) {
            const int cx = auHasard(), cy = auHasard();
            if (p.marquee(cx, cy) || p.groupe(cx, cy))
                x = cx, y = cy;
        }
        for (int cx = 1; cx <= n && x == 0; ++cx)
            for (int cy = 1; cy <= n && x == 0; ++cy)
                if (p.groupe(cx, cy))
                    x = cx, y = cy;
        if (x == 0)
            return;
        if (!p.marquee(x, y))
            p.cliquer(x, y);
        if (de < 20)
            continue; // changed their mind: the next move marks another group
        if (de < 30)
            p.derniereMarquee(x, y); // bursts the group from another of its bubbles
        p.cliquer(x, y);
    }
}
