// The main window: the game it runs, the board, the score fields, the menus and the pointer.
#pragma once

#include "Fenetre.h"
#include "NouvellesPartie.h"
#include "Partie.h"
#include "Preferences.h"

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <optional>

class QAction;
class QWidget;
class QLineEdit;
class QMenu;
class Commentateur;
class CurseurClavier;
class SurfacePlateau;

// The windows the main window opens; their classes live in other libraries and are handed in
// as factories, so the main window depends on none of them.
enum class NomFenetre { Options, HighScore, PartieTerminee, SubmitHS, About, Help, Nombre };

// Owns the game object and shows what it tells; every play of the pointer, the keyboard, the
// hint and the screen reader goes through jouerCase / marquerCase to the game.
class Form1 : public QMainWindow, public NouvellesPartie {
    Q_OBJECT
public:
    explicit Form1(QWidget* parent = nullptr);
    ~Form1() override;

    // The options in force; a new game starts with them. While a game dealt with other options
    // runs (today's game, a replay), the player's own, set aside.
    OptionsJeu& options() { return optionsJoueur_ ? *optionsJoueur_ : partie_.options(); }
    Partie& partie() { return partie_; }
    const Partie& partie() const { return partie_; }
    EtatJeu& etat() { return partie_.etat(); }
    Grille& grilleCourante() { return partie_.grille(); }

    // New game with the current options, under the busy pointer when it comes from a menu.
    void btn_play_Click();
    // The same from a given seed: the same seed and plays give the same game.
    void nouvellePartie(std::uint64_t graine);
    // A game dealt with these options, the player's kept aside for the dialog and the next new
    // game.
    void nouvellePartie(const OptionsJeu& imposees, std::uint64_t graine);
    // The game in play was (partly) played back from a file: its end opens no game-over window
    // and stores no record. Until the next new game.
    void partieSansRecord() { sansRecord_ = true; }
    void annuler();
    // "Exit Glomerix ?": true when the player confirmed and the program is closing.
    bool quitter();

    // Window routines over the program's windows.
    void setFabrique(NomFenetre nom, std::function<FenetreGlomerix*(Form1&)> fabrique);
    FenetreGlomerix* afficherFenetre(NomFenetre nom);
    void fermerFenetre(NomFenetre nom);
    FenetreGlomerix* fenetre(NomFenetre nom) const;

    // Pointer events of the client area (twips from its top-left corner).
    void Form_MouseMove(double x, double y);
    void Form_Click();
    void Form_DblClick();
    // One play on the cell (x, y), as a click there: the road of the pointer, the keyboard and
    // the screen reader. A cell off the board plays nothing.
    ResultatCoup jouerCase(int x, int y);
    // Marks the group of (x, y) as a first click there would, whatever is marked: the hint's road.
    ResultatCoup marquerCase(int x, int y);
    // The last cell played, (0, 0) before the first.
    PositionCase derniereCaseJouee() const { return derniereCase_; }

    // The outer size last set for a new game, in twips.
    int largeurTwips() const { return largeurTwips_; }
    int hauteurTwips() const { return hauteurTwips_; }

    SurfacePlateau& surface() { return *surface_; }
    QLineEdit& ScorePrev() { return *ScorePrev_; }
    QLineEdit& ScoreGlomerix() { return *ScoreGlomerix_; }
    QLineEdit& TextFocus() { return *TextFocus_; }
    QWidget& glomerix() { return *glomerix_; }
    QAction* action(const char* nomControle) const;
    // The one menu of additions (hint, accessibility), placed before "?".
    QMenu& menuExtras() { return *extras_; }
    // What the game says to a screen reader's user; a child of the window.
    Commentateur& commentateur() { return *commentateur_; }
    // Colour-blind marks on the bubbles, the player's choice kept in the preferences file.
    void setMarquesDaltonisme(bool marques);

    // Busy (hourglass) pointer on or off.
    void sablier(bool occupe);
    // Opens the game-over window, closing one still open from an earlier game first.
    void ouvrirPartieTerminee();

    // NouvellesPartie
    void caseChangee(int x, int y, std::int16_t code, bool marquee) override;
    void apercu(std::int32_t points, int facteur) override;
    void apercuEfface() override;
    void score(std::int32_t total) override;
    void occupe(bool occupe) override;
    void partieTerminee() override;

protected:
    // Closing the main window by its frame ends the program at once, without a question.
    void closeEvent(QCloseEvent* event) override;

private:
    void construireMenus();
    void ecrireChamp(QLineEdit* champ, const QString& texte);
    void dimensionnerFenetre(int largeurTwips, int hauteurTwips);
    void distribuer(const OptionsJeu& options, std::uint64_t graine);

    Partie partie_{*this};
    std::optional<OptionsJeu> optionsJoueur_;
    bool sansRecord_ = false;
    SurfacePlateau* surface_ = nullptr;
    QLineEdit* ScorePrev_ = nullptr;
    QLineEdit* ScoreGlomerix_ = nullptr;
    QLineEdit* TextFocus_ = nullptr;
    QWidget* glomerix_ = nullptr;
    QMenu* extras_ = nullptr;
    QAction* marquesDaltonisme_ = nullptr;
    CurseurClavier* curseur_ = nullptr;
    Commentateur* commentateur_ = nullptr;
    Preferences preferences_;
    PositionCase derniereCase_;
    double dernierX_ = 0; // last pointer position, twips
    double dernierY_ = 0;
    int largeurTwips_ = 0;
    int hauteurTwips_ = 0;
    static constexpr std::size_t nombreFenetres = static_cast<std::size_t>(NomFenetre::Nombre);
    std::array<QPointer<FenetreGlomerix>, nombreFenetres> fenetres_;
    std::array<std::function<FenetreGlomerix*(Form1&)>, nombreFenetres> fabriques_;
};
