// Shared model routines: multiplier bubbles, read from the table of codes.
#include "Module1.h"

#include "Grille.h"
#include "Selection.h"

std::int16_t calculerMultiplicateur(const Grille& grille, const Selection& sel) {
    int somme = 0;
    for (const std::uint32_t c : sel.cellules()) {
        const bille& b = grille.billeDeCellule(c);
        if (b.special())
            somme += facteurDe(b.couleur());
    }
    return static_cast<std::int16_t>(somme == 0 ? 1 : somme);
}
