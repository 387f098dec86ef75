// One cell of the board: the setter couplings, random contents and drawing.
#include "Bille.h"

#include "Aleatoire.h"
#include "FenetreJeu.h"
#include "Grille.h"
#include "Partie.h"

#include <array>
#include <stdexcept>
#include <string_view>

void bille::setCouleur(std::int16_t vNewValue) {
    contenu_.couleur = vNewValue;
    if (vNewValue == Couleur::vide)
        contenu_.active = false;
}

void bille::setActive(bool vNewValue) {
    contenu_.active = vNewValue;
    if (!vNewValue)
        setCouleur(Couleur::vide);
}

namespace {
const char* motBooleen(bool b) { return b ? "True" : "False"; }
} // namespace

std::string bille::toString() const {
    std::string s;
    s += "X=" + std::to_string(posX_) + "\r\n";
    s += " Y=" + std::to_string(posY_) + "\r\n";
    s += " Couleur=" + std::to_string(contenu_.couleur) + "\r\n";
    s += std::string(" active=") + motBooleen(contenu_.active) + "\r\n";
    s += std::string(" selected=") + motBooleen(contenu_.selected) + "\r\n";
    s += std::string(" special=") + motBooleen(contenu_.special) + "\r\n";
    return s;
}

std::string bille::nomSupport() const {
    std::string s = "Picture" + std::to_string(contenu_.couleur);
    if (contenu_.selected)
        s += "_sel";
    return s;
}

namespace {
// Holder names of every code the game draws, built once: drawing happens thousands of times a click.
std::string_view nomSupportConnu(std::int16_t couleur, bool selected) {
    static const auto noms = [] {
        std::array<std::array<std::string, 2>, 108> t;
        for (int code = 1; code < 108; ++code)
            for (int sel = 0; sel < 2; ++sel)
                t[code][sel] = "Picture" + std::to_string(code) + (sel ? "_sel" : "");
        return t;
    }();
    if (couleur < 1 || couleur >= 108)
        return {};
    return noms[static_cast<std::size_t>(couleur)][selected ? 1 : 0];
}
} // namespace

void bille::show(FenetreJeu& fenetre) const {
    const FenetreJeu::Case c = fenetre.trouverCase(nom_);
    if (c == FenetreJeu::aucune)
        throw std::logic_error("no display cell named " + nom_);
    const std::string_view connu = nomSupportConnu(contenu_.couleur, contenu_.selected);
    if (connu.empty())
        fenetre.donnerImage(c, nomSupport());
    else
        fenetre.donnerImage(c, connu);
    fenetre.placerCase(c, posX_ * twipsParCase, posY_ * twipsParCase);
    fenetre.montrerCase(c);
}

bool bille::init(const OptionsJeu& options) {
    setSpecial(false);
    const auto couleurOrdinaire = [&] {
        return static_cast<std::int16_t>(nombreAleatoire(Couleur::premiereOrdinaire, options.nbColors + Couleur::premiereOrdinaire - 1));
    };
    if (options.extraBalls == 1) {
        // One draw in 25 makes a special bubble, of any of the eight kinds alike.
        if (nombreAleatoire(1, 25) == 5) {
            setCouleur(static_cast<std::int16_t>(nombreAleatoire(100, 107)));
            setSpecial(true);
        } else {
            setCouleur(couleurOrdinaire());
        }
    } else {
        setCouleur(couleurOrdinaire());
    }
    Grille::ecrireNomBille(nom_, posX_, posY_);
    setActive(true);
    setSelected(false);
    return false;
}
