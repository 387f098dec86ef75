// A simple player for the replay tests: plays a seeded game through the game object as a careless
// player would (groups, lone bubbles, empty cells, the Hint's marks, a change of mind, undos);
// the game records its own events.
#pragma once

#include "CodesBilles.h"
#include "Grille.h"
#include "NouvellesPartie.h"
#include "Partie.h"
#include "Rejeu.h"

#include <random>

// The game as the main window runs it, headless.
class PartieVivante {
public:
    PartieVivante(const OptionsJeu& options, std::uint64_t graine) {
        partie_.nouvellePartie(options, graine);
    }

    Partie& partie() { return partie_; }
    int cote() const { return partie_.cote(); }
    std::int32_t score() const { return partie_.score(); }
    bool terminee() const { return partie_.terminee(); }
    // The game's own record, as "Save replay" writes it.
    Rejeu rejeu() const {
        Rejeu r;
        r.options = partie_.options();
        r.graine = partie_.graine();
        r.evenements = partie_.evenements();
        r.score = partie_.score();
        return r;
    }

    bool marquee(int x, int y) const { return partie_.lireCase(x, y).marquee; }
    // What a click would mark: a group of two or more, or a line bubble alone.
    bool groupe(int x, int y) {
        Grille& g = partie_.grille();
        const auto n =
            g.getSelection(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), false)
                .count();
        const bille& b = g.getBille(x, y);
        return n >= 2 ||
               (n == 1 && b.active() && b.special() && genreDe(b.couleur()) == GenreCode::ligne);
    }
    void cliquer(int x, int y) { partie_.jouer(x, y); }
    void marquer(int x, int y) { partie_.marquer(x, y); }
    void annuler() { partie_.annuler(); }

    // The last marked cell in column order, when a group is marked.
    bool derniereMarquee(int& x, int& y) const {
        bool trouvee = false;
        for (int cx = 1; cx <= cote(); ++cx)
            for (int cy = 1; cy <= cote(); ++cy)
                if (marquee(cx, cy))
                    x = cx, y = cy, trouvee = true;
        return trouvee;
    }

private:
    NouvellesMuettes nouvelles_;
    Partie partie_{nouvelles_};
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

// Plays until the end, or until `clics` plays, or until no group is left to mark.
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
        if (de < 17 && p.groupe(x, y))
            p.marquer(x, y); // the Hint's road: marks whatever is marked
        else if (!p.marquee(x, y))
            p.cliquer(x, y);
        if (de < 22)
            continue; // changed their mind: the next move marks another group
        if (de < 32)
            p.derniereMarquee(x, y); // bursts the group from another of its bubbles
        p.cliquer(x, y);
    }
}
