// The Hint command: asks the solver for a move and marks its group through the rules.
#include "Indice.h"

#include "AccessiblePlateau.h"
#include "Commentateur.h"
#include "Form1.h"
#include "Grille.h"
#include "PlateauDeGrille.h"
#include "SurfacePlateau.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

namespace {
constexpr Qt::Key touche = Qt::Key_H;
} // namespace

Indice::Indice(Form1& fenetre) : QObject(&fenetre), fenetre_(fenetre) {
    action_ = fenetre.menuExtras().addAction(tr("Hint"));
    action_->setObjectName(QStringLiteral("Hint"));
    action_->setShortcut(QKeySequence(touche));
    connect(action_, &QAction::triggered, this, [this] { montrer(); });
    // A line edit claims plain letters before shortcuts see them; the hidden focus field must not.
    fenetre.TextFocus().installEventFilter(this);
}

bool Indice::eventFilter(QObject* objet, QEvent* evenement) {
    if (evenement->type() == QEvent::ShortcutOverride) {
        const auto* k = static_cast<QKeyEvent*>(evenement);
        if (k->key() == touche && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier)
            return true; // left unaccepted, so the shortcut fires instead of typing
    }
    return QObject::eventFilter(objet, evenement);
}

bool Indice::montrer() {
    const Partie& partie = fenetre_.partie();
    if (!partie.enCours() || partie.cote() <= 0) {
        fenetre_.commentateur().sansIndice();
        return false;
    }
    fenetre_.sablier(true);
    const std::optional<PasDeJeu> pas = conseiller_.conseiller(
        plateauDeGrille(partie.grille()), reglesDeOptions(partie.options()), budgetMs);
    if (pas) {
        fenetre_.marquerCase(pas->x, pas->y);
        // The keyboard's player (and a screen reader's) is taken to the group; a mouse player's
        // board shows no ring.
        SurfacePlateau& surface = fenetre_.surface();
        if (surface.curseurVisible() || AccessiblePlateau::ecoute())
            surface.placerCurseur(pas->x, pas->y);
        fenetre_.commentateur().apresIndice();
    } else {
        fenetre_.commentateur().sansIndice();
    }
    fenetre_.sablier(false);
    return pas.has_value();
}
