// The one narrow interface through which the game model reaches the main window.
#pragma once

#include <string>
#include <string_view>

// Fixed properties given to every new display cell.
struct ReglagesCase {
    bool enabled = false; // disabled, so that pointer input falls through to the window
    int largeurTwips = 480;
    int hauteurTwips = 480;
    bool autoRedraw = true;
    bool autoSize = true;
    int borderStyle = 0;
    std::string toolTipText = "ZERZERZERZE";
};

// The two text fields the rules write into.
enum class Champ { ScorePrev, ScoreGlomerix };

// Implemented by the main window. The model never sees a widget: it names display cells and
// image holders, and the window turns those names into pixels. Handles are valid until the
// cell they name is removed.
class FenetreJeu {
public:
    using Case = int;
    static constexpr Case aucune = -1;

    virtual ~FenetreJeu() = default;

    // Display cells of the board, found by name.
    virtual Case trouverCase(std::string_view nom) const = 0;
    virtual Case creerCase(std::string_view nom) = 0; // hidden until shown
    virtual void supprimerCase(std::string_view nom) = 0; // throws when there is none
    virtual void configurerCase(Case c, const ReglagesCase& reglages) = 0;
    virtual void donnerImage(Case c, std::string_view nomSupport) = 0;
    virtual void placerCase(Case c, int gaucheTwips, int hautTwips) = 0;
    virtual void montrerCase(Case c) = 0;

    // Sets a text field and repaints it at once.
    virtual void ecrireChamp(Champ champ, const std::string& texte) = 0;
    // Gives the keyboard focus to the hidden field "TextFocus".
    virtual void focusTextFocus() = 0;
    // Busy (hourglass) pointer on or off.
    virtual void sablier(bool occupe) = 0;
    // The window's own call between a destroy's preview text and its focus move.
    virtual void rafraichir() = 0;
    // Opens the game-over window, closing one still open from an earlier game first.
    virtual void ouvrirPartieTerminee() = 0;
};
