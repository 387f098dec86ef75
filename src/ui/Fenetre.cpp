// Base of the game's secondary windows and the window routines.
#include "Fenetre.h"

FenetreGlomerix::FenetreGlomerix(QWidget* parent, const QString& titre, int largeurTwips,
                                 int hauteurTwips)
    : QWidget(parent, Qt::Window) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(titre);
    setFixedSize(Twips::taille(largeurTwips, hauteurTwips));
}

FenetreGlomerix* afficherFenetre(QPointer<FenetreGlomerix>& fenetre, const FabriqueFenetre& creer) {
    if (!fenetre) {
        fenetre = creer();
        if (!fenetre)
            return nullptr;
        fenetre->Form_Load();
        // The opening steps may close the window again (or open others); respect that.
        if (!fenetre)
            return nullptr;
    }
    fenetre->show();
    fenetre->raise();
    fenetre->activateWindow();
    return fenetre;
}

void fermerFenetre(QPointer<FenetreGlomerix>& fenetre) {
    delete fenetre.data(); // QPointer clears itself
}
