// One cell of the board: its fixed identity and its contents (colour, presence, mark, kind).
#pragma once

#include "CodesBilles.h"

#include <cstdint>
#include <string>

class Generateur;
struct OptionsJeu;

// What moves between cells when bubbles fall and shift; identity (position) never moves.
struct ContenuBille {
    std::int16_t couleur = Couleur::vide;
    bool active = true;
    bool selected = false;
    bool special = false;
    friend bool operator==(const ContenuBille&, const ContenuBille&) = default;
};

// The setters keep two couplings: colour 1 means empty, and emptying a cell gives it colour 1.
// Neither touches `special` or `selected`: an emptied special bubble keeps its flag, and every
// rule looks at `active` or `couleur` before `special`.
class bille {
public:
    std::int16_t couleur() const { return contenu_.couleur; }
    void setCouleur(std::int16_t vNewValue);
    bool special() const { return contenu_.special; }
    void setSpecial(bool vNewValue) { contenu_.special = vNewValue; }
    std::int16_t pos_X() const { return posX_; }
    void setPos_X(std::int16_t vNewValue) { posX_ = vNewValue; }
    std::int16_t pos_Y() const { return posY_; }
    void setPos_Y(std::int16_t vNewValue) { posY_ = vNewValue; }
    bool active() const { return contenu_.active; }
    void setActive(bool vNewValue);
    bool selected() const { return contenu_.selected; }
    void setSelected(bool vNewValue) { contenu_.selected = vNewValue; }
    // "BILLE_" + column in five characters + "_" + row in five characters.
    std::string nom() const;

    // The six-line description "X=..\r\n Y=..\r\n Couleur=..\r\n active=..\r\n selected=..\r\n
    // special=..\r\n".
    std::string toString() const;

    // New random contents for this cell (special ones too with Extra-bubbles on), drawn from the
    // game's generator. Always answers false.
    bool init(const OptionsJeu& options, Generateur& generateur);

    // Raw access to the contents, for moves that exchange whole contents between two cells.
    const ContenuBille& contenu() const { return contenu_; }
    void setContenu(const ContenuBille& c) { contenu_ = c; }

    // A bubble that a click can play: present and not the empty code.
    bool jouable() const { return contenu_.active && contenu_.couleur != Couleur::vide; }

private:
    ContenuBille contenu_;
    std::int16_t posX_ = 1;
    std::int16_t posY_ = 1;
};

// Side, in twips, of one board cell: 32 pixels at 15 twips per pixel.
inline constexpr int twipsParCase = 480;
