// One cell of the board: the setter couplings and random contents.
#include "Bille.h"

#include "Generateur.h"
#include "Grille.h"
#include "OptionsJeu.h"

void bille::setCouleur(std::int16_t vNewValue) {
    contenu_.couleur = vNewValue;
    // Emptying by colour also clears active, so a cell holding the empty code is never left
    // playable.
    if (vNewValue == Couleur::vide)
        contenu_.active = false;
}

void bille::setActive(bool vNewValue) {
    contenu_.active = vNewValue;
    // Each setter calls the other only in this direction, so there is no loop; here active is
    // already false when setCouleur clears it again.
    if (!vNewValue)
        setCouleur(Couleur::vide);
}

namespace {
const char* motBooleen(bool b) {
    return b ? "True" : "False";
}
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

std::string bille::nom() const {
    return Grille::getNomBille(posX_, posY_);
}

bool bille::init(const OptionsJeu& options, Generateur& generateur) {
    setSpecial(false);
    // With nbColors 5 this draws from premiereOrdinaire to premiereOrdinaire + 4, five colours
    // alike.
    const auto couleurOrdinaire = [&] {
        return static_cast<std::int16_t>(generateur.tirer(
            Couleur::premiereOrdinaire, options.nbColors + Couleur::premiereOrdinaire - 1));
    };
    if (options.extraBalls == 1) {
        // One draw in 25 makes a special bubble, of any of the eight kinds alike.
        if (generateur.tirer(1, 25) == 5) {
            setCouleur(static_cast<std::int16_t>(
                generateur.tirer(Couleur::premiereSpeciale, Couleur::derniereSpeciale)));
            setSpecial(true);
        } else {
            setCouleur(couleurOrdinaire());
        }
    } else {
        setCouleur(couleurOrdinaire());
    }
    // Set after the colour, since setCouleur never turns a cell active again.
    setActive(true);
    setSelected(false);
    return false;
}
