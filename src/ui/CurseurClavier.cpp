// The keyboard cursor: key filtering, movement rules and playing the cursor's cell.
#include "CurseurClavier.h"

#include "AccessiblePlateau.h"
#include "Form1.h"
#include "SurfacePlateau.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <algorithm>

CurseurClavier::CurseurClavier(Form1& fenetre) : QObject(&fenetre), fenetre_(fenetre) {
    qApp->installEventFilter(this);
}

CurseurClavier::~CurseurClavier() {
    if (qApp)
        qApp->removeEventFilter(this);
}

CurseurClavier::Geste CurseurClavier::geste(const QKeyEvent& touche) {
    if ((touche.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return Geste::Aucun;
    switch (touche.key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return Geste::Deplacer;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Geste::Jouer;
    default:
        return Geste::Aucun;
    }
}

QPoint CurseurClavier::caseVisee(QPoint depart, int touche, int cote) {
    QPoint c = depart;
    switch (touche) {
    case Qt::Key_Left:
        c.rx() -= 1;
        break;
    case Qt::Key_Right:
        c.rx() += 1;
        break;
    case Qt::Key_Up:
        c.ry() -= 1;
        break;
    case Qt::Key_Down:
        c.ry() += 1;
        break;
    case Qt::Key_Home:
        c.setX(1);
        break;
    case Qt::Key_End:
        c.setX(cote);
        break;
    case Qt::Key_PageUp:
        c.setY(1);
        break;
    case Qt::Key_PageDown:
        c.setY(cote);
        break;
    default:
        break;
    }
    return {std::clamp(c.x(), 1, std::max(cote, 1)), std::clamp(c.y(), 1, std::max(cote, 1))};
}

int CurseurClavier::cote() const {
    return fenetre_.partie().cote();
}

// The last cell clicked when the board still has it (else the nearest), else the bottom-right one.
QPoint CurseurClavier::caseDeDepart() const {
    const PositionCase clic = fenetre_.derniereCaseJouee();
    const int n = cote();
    if (clic.x < 1 || clic.y < 1)
        return {n, n};
    return {std::min<int>(clic.x, n), std::min<int>(clic.y, n)};
}

bool CurseurClavier::pourLePlateau(QObject* cible) const {
    // Key events reach the window object first and then the focus widget: only the widget's
    // delivery counts, so that each key acts once.
    const auto* w = qobject_cast<QWidget*>(cible);
    if (w == nullptr || w->window() != &fenetre_ || qobject_cast<const QMenuBar*>(w) != nullptr)
        return false;
    return fenetre_.isActiveWindow() && QApplication::activePopupWidget() == nullptr &&
           QApplication::activeModalWidget() == nullptr && cote() >= 1;
}

bool CurseurClavier::eventFilter(QObject* cible, QEvent* evenement) {
    const QEvent::Type type = evenement->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
        return false;
    auto* touche = static_cast<QKeyEvent*>(evenement);
    const Geste g = geste(*touche);
    if (g == Geste::Aucun || !pourLePlateau(cible))
        return false;
    if (type == QEvent::ShortcutOverride) {
        // Claimed before any shortcut, so that it arrives as a key press whatever else binds it.
        touche->accept();
        return true;
    }
    // A held Space or Return would select and then destroy: a play needs a fresh press.
    if (!(g == Geste::Jouer && touche->isAutoRepeat()))
        agir(g, touche->key());
    return true;
}

void CurseurClavier::agir(Geste g, int touche) {
    SurfacePlateau& surface = fenetre_.surface();
    if (!surface.curseurVisible()) {
        // The first press shows where the cursor is; only the jumps go somewhere at once.
        const QPoint depart = caseDeDepart();
        const bool saut = touche == Qt::Key_Home || touche == Qt::Key_End ||
                          touche == Qt::Key_PageUp || touche == Qt::Key_PageDown;
        const QPoint c = saut ? caseVisee(depart, touche, cote()) : depart;
        surface.placerCurseur(c.x(), c.y());
        return;
    }
    if (g == Geste::Deplacer) {
        const QPoint c = caseVisee(surface.curseur(), touche, cote());
        surface.placerCurseur(c.x(), c.y());
        return;
    }
    const QPoint c = surface.curseur();
    fenetre_.jouerCase(c.x(), c.y());
    // The bubbles under the cursor changed; a new game may even have shrunk the board meanwhile.
    plateauChange();
}

void CurseurClavier::plateauChange() {
    SurfacePlateau& surface = fenetre_.surface();
    if (!surface.curseurVisible()) {
        // A screen reader's user starts on the cursor's cell: the board is theirs at once.
        if (AccessiblePlateau::ecoute() && cote() >= 1) {
            const QPoint c = caseDeDepart();
            surface.placerCurseur(c.x(), c.y());
        }
        return;
    }
    if (cote() < 1) {
        surface.cacherCurseur();
        return;
    }
    const QPoint c = caseVisee(surface.curseur(), 0, cote());
    surface.placerCurseur(c.x(), c.y());
}
