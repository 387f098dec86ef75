// Base of the game's secondary windows and the two routines that open and close every window.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "Twips.h"

class QKeyEvent;
class QListWidget;

// A non-modal top-level window laid out in twips. Its opening steps (Form_Load) run once, when
// afficherFenetre creates it; closing it by its frame destroys it, as fermerFenetre does.
// Screen readers see it as a dialog named by its caption, whose labels they read when it opens.
class FenetreGlomerix : public QWidget {
    Q_OBJECT
public:
    FenetreGlomerix(QWidget* parent, const QString& titre, int largeurTwips, int hauteurTwips);
    virtual void Form_Load() {}

protected:
    // Escape presses the window's "&Close" button (`btn_close`) and Return or Enter the button
    // that holds the keyboard focus; every other key goes on as before.
    void keyPressEvent(QKeyEvent* evenement) override;

    // Lowers the font of each label and button whose text overflows its box, so that layouts
    // measured for a narrow system font keep their texts whole under wider fonts.
    void ajusterTextes();
    // The same for a list once filled, so that each line reads whole without scrolling; each
    // line also carries its whole text as its tooltip.
    void ajusterListe(QListWidget* liste);

    // Places a child control by its twips geometry and gives it its control name.
    template <class W>
    W* controle(W* w, const char* nom, int gauche, int haut, int largeur, int hauteur) {
        w->setObjectName(QString::fromLatin1(nom));
        w->setGeometry(Twips::rect(gauche, haut, largeur, hauteur));
        return w;
    }
};

using FabriqueFenetre = std::function<FenetreGlomerix*()>;

// Creates the window when it does not exist (running its opening steps), then shows it;
// a window that is already open is only shown again.
FenetreGlomerix* afficherFenetre(QPointer<FenetreGlomerix>& fenetre, const FabriqueFenetre& creer);
// Destroys the window; the next afficherFenetre creates it afresh.
void fermerFenetre(QPointer<FenetreGlomerix>& fenetre);
