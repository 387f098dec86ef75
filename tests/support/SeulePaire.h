// A board for tests that end a game at once: a checkerboard whose only move is one pair.
#pragma once

#include "Form1.h"
#include "Grille.h"

// Every cell alternates between codes 2 and 3 except (1, 1) and (2, 1), which share code 4;
// with Mega Shift and Extra-bubbles off, bursting that pair ends the game. Drawn as it stands.
inline void seulePaireEnHautAGauche(Form1& f) {
    Grille& g = f.grilleCourante();
    for (int x = 1; x <= g.xmax(); ++x)
        for (int y = 1; y <= g.ymax(); ++y) {
            bille& b = g.getBille(x, y);
            b.setSpecial(false);
            b.setActive(true);
            b.setCouleur(static_cast<std::int16_t>(y == 1 && x <= 2 ? 4 : 2 + (x + y) % 2));
            f.grilleCourante().montrer(b);
        }
}

// A new 5 x 5 game with plain rules on that board: one burst of the pair ends it.
inline void partieAUnePaire(Form1& f) {
    f.options().gridSizeChoice = "5x5";
    f.options().megaShift = 0;
    f.options().extraBalls = 0;
    f.btn_play_Click();
    seulePaireEnHautAGauche(f);
}
