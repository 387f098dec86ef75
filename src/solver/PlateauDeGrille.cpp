// Reads a game's grid into the solver's board.
#include "PlateauDeGrille.h"

#include "Grille.h"
#include "Partie.h"

PlateauCompact plateauDeGrille(const Grille& grille) {
    PlateauCompact p(grille.xmax());
    for (int x = 1; x <= grille.xmax(); ++x) {
        for (int y = 1; y <= grille.ymax(); ++y) {
            const bille& b = grille.getBille(x, y);
            // A bubble that is not jouable is written as an empty cell.
            p.poser(x, y,
                    b.jouable() ? static_cast<std::uint8_t>(b.couleur()) : PlateauCompact::vide);
        }
    }
    // The score is copied as it is.
    p.setScore(grille.score());
    return p;
}

ReglesPartie reglesDeOptions(const OptionsJeu& options) {
    // Each flag is on only when its option is exactly 1.
    return ReglesPartie{options.megaShift == 1, options.extraBalls == 1, options.nbColors};
}
