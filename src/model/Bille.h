// One cell of the board: its fixed identity and its contents (colour, presence, mark, kind).
#pragma once

#include <cstdint>
#include <string>

class FenetreJeu;
struct OptionsJeu;

// Colour codes: 1 empty cell; 2..nbColors+1 ordinary colours; 100..104 line bubbles;
// 105, 106, 107 multiplier bubbles (factors 2, 3, 5).
namespace Couleur {
inline constexpr std::int16_t vide = 1;
inline constexpr std::int16_t premiereOrdinaire = 2;
inline constexpr std::int16_t diagonales = 100;
inline constexpr std::int16_t etoile = 101;
inline constexpr std::int16_t croix = 102;
inline constexpr std::int16_t colonne = 103;
inline constexpr std::int16_t ligne = 104;
inline constexpr std::int16_t fois2 = 105;
inline constexpr std::int16_t fois3 = 106;
inline constexpr std::int16_t fois5 = 107;
} // namespace Couleur

// What moves between cells when bubbles fall and shift; identity (name, position) never moves.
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
    const std::string& nom() const { return nom_; }
    void setNom(const std::string& vNewValue) { nom_ = vNewValue; }

    // The six-line description "X=..\r\n Y=..\r\n Couleur=..\r\n active=..\r\n selected=..\r\n special=..\r\n".
    std::string toString() const;

    // Draws the bubble into the display cell that bears its name, from the holder of its look.
    void show(FenetreJeu& fenetre) const;

    // New random contents for this cell (special ones too with Extra-bubbles on) and its name.
    // Always answers false.
    bool init(const OptionsJeu& options);

    // Name of the image holder for the current look, such as "Picture5" or "Picture105_sel".
    std::string nomSupport() const;

    // Raw access to the contents, for moves that exchange whole contents between two cells.
    const ContenuBille& contenu() const { return contenu_; }
    void setContenu(const ContenuBille& c) { contenu_ = c; }

    // A bubble that a click can play: present and not the empty code.
    bool jouable() const { return contenu_.active && contenu_.couleur != Couleur::vide; }

private:
    ContenuBille contenu_;
    std::int16_t posX_ = 1;
    std::int16_t posY_ = 1;
    std::string nom_;
};

// Side, in twips, of one board cell: 32 pixels at 15 twips per pixel.
inline constexpr int twipsParCase = 480;
