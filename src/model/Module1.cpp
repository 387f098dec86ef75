// Shared model routines: display-cell housekeeping, copying bubbles, multiplier bubbles.
#include "Module1.h"

#include "Billes.h"
#include "Grille.h"
#include "HachageNom.h"
#include "Selection.h"

#include <charconv>

namespace {
// The largest board the game builds; the sweep covers it whatever the previous board was.
constexpr int plusGrandCote = 30;
} // namespace

bool controleExiste(const FenetreJeu& fenetre, const std::string& nom) {
    return fenetre.trouverCase(nom) != FenetreJeu::aucune;
}

bool caseExiste(const FenetreJeu& fenetre, const std::string& x, const std::string& y) {
    const auto entier = [](const std::string& s, int& v) {
        const auto [fin, err] = std::from_chars(s.data(), s.data() + s.size(), v);
        return err == std::errc{} && fin == s.data() + s.size();
    };
    int cx = 0;
    int cy = 0;
    if (!entier(x, cx) || !entier(y, cy))
        return false;
    return controleExiste(fenetre, Grille::getNomBille(cx, cy));
}

void supprimerCases(FenetreJeu& fenetre) {
    try {
        for (int c = 1; c <= plusGrandCote; ++c)
            for (int r = 1; r <= plusGrandCote; ++r)
                if (caseExiste(fenetre, std::to_string(c), std::to_string(r)))
                    fenetre.supprimerCase(Grille::getNomBille(c, r));
    } catch (...) {
        // A cell that cannot be removed ends the sweep; the new board is built regardless.
    }
}

void configurerCase(FenetreJeu& fenetre, FenetreJeu::Case cellule) {
    fenetre.configurerCase(cellule, ReglagesCase{});
}

namespace {

// A new bubble given the source's fields through the setters, in this order: a bubble marked
// present with colour 1 copies as empty.
void copierUneBille(const bille& s, bille& b) {
    b.setContenu(ContenuBille{});
    b.setActive(s.active());
    b.setCouleur(s.couleur());
    b.setNom(s.nom());
    b.setPos_X(s.pos_X());
    b.setPos_Y(s.pos_Y());
    b.setSelected(s.selected());
    b.setSpecial(s.special());
}

} // namespace

void copierBilles(const Billes& source, Billes& destination) {
    if (&source == &destination)
        return;
    // Each copy is keyed by its name. In play every key is its bubble's name, so the whole
    // collection is copied at once (every destroy does this on the largest board); a collection
    // whose names have drifted from their keys is rebuilt one bubble at a time.
    destination.copierDepuis(source);
    bool clesEgalesAuxNoms = true;
    for (std::size_t i = 1; i <= destination.count(); ++i) {
        bille& copie = destination.item(i);
        // What the setters make of a bubble marked present with colour 1.
        if (copie.couleur() == Couleur::vide)
            copie.setActive(false);
        clesEgalesAuxNoms = clesEgalesAuxNoms && nomsEgaux(destination.cle(i), copie.nom());
    }
    if (clesEgalesAuxNoms)
        return;
    destination.clear();
    bille b; // reused, so that its name's storage is allocated once, not once per bubble
    for (const bille& s : source) {
        copierUneBille(s, b);
        destination.add(b, b.nom());
    }
}

bool isBilleMultiplicatrice(const bille& b) {
    return b.special() && (b.couleur() == Couleur::fois2 || b.couleur() == Couleur::fois3 ||
                           b.couleur() == Couleur::fois5);
}

std::int16_t calculerMultiplicateur(const Grille& grille, const Selection& sel) {
    int somme = 0;
    for (const std::uint32_t c : sel.cellules()) {
        const bille& b = grille.billeDeCellule(c);
        if (!b.special())
            continue;
        switch (b.couleur()) {
        case Couleur::fois2: somme += 2; break;
        case Couleur::fois3: somme += 3; break;
        case Couleur::fois5: somme += 5; break;
        default: break;
        }
    }
    return static_cast<std::int16_t>(somme == 0 ? 1 : somme);
}
