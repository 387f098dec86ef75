// The main window: the game it runs, the board, the score fields, the menus and the pointer.
#pragma once

#include "Fenetre.h"
#include "FenetreJeu.h"
#include "Partie.h"
#include "Preferences.h"

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>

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

// Owns the game: its options, its state and its grid, all plain values handed to the rules.
class Form1 : public QMainWindow, public FenetreJeu {
    Q_OBJECT
public:
    explicit Form1(QWidget* parent = nullptr);
    ~Form1() override;

    OptionsJeu& options() { return options_; }
    EtatJeu& etat() { return etat_; }
    Grille& grilleCourante() { return *etat_.grilleCourante; }

    // New game with the current options, under the busy pointer when it comes from a menu.
    void btn_play_Click();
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
    // One play on the cell (x, y) when it lies on the board, as a click there: the road of the
    // pointer and of the keyboard alike.
    void cliquerCase(std::int16_t x, std::int16_t y);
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

    // FenetreJeu
    Case trouverCase(std::string_view nom) const override;
    Case creerCase(std::string_view nom) override;
    void supprimerCase(std::string_view nom) override;
    void configurerCase(Case c, const ReglagesCase& reglages) override;
    void donnerImage(Case c, std::string_view nomSupport) override;
    void placerCase(Case c, int gaucheTwips, int hautTwips) override;
    void montrerCase(Case c) override;
    void ecrireChamp(Champ champ, const std::string& texte) override;
    void focusTextFocus() override;
    void sablier(bool occupe) override;
    void rafraichir() override;
    void ouvrirPartieTerminee() override;

protected:
    // Closing the main window by its frame ends the program at once, without a question.
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void construireMenus();
    void dimensionnerFenetre(int largeurTwips, int hauteurTwips);

    OptionsJeu options_;
    EtatJeu etat_;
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
