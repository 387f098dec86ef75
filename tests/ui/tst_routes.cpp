// The same cell played through every road into the game (mouse, keyboard, hint, screen reader)
// leaves the same game behind.
#include "Form1.h"
#include "Grille.h"
#include "SurfacePlateau.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QLineEdit>
#include <QMouseEvent>
#include <QtTest>

#include "SansClavierSousWayland.h"
#include "SeulePaire.h"

namespace {

// Plays the one move of a small prepared board through four roads: mouse events on the board
// surface, keys sent to the window, the Hint action, and a press on the board's accessible table
// cell. Etat captures everything a play can change, both in the Partie and on screen, and etatDe
// fills it. The reference window plays by the hint first, to learn the cell and the marked state.
// Each other road then gets a fresh window. Its first play must reproduce that marked state. Its
// second play must destroy the pair and end the game with 2 points, leaving the same state that
// the first road left.
enum class Route { Souris, Clavier, Indice, LecteurEcran };

// Everything a play can change, in the game and on the window.
struct Etat {
    // Filled column by column, x outer and y inner, so two states of the same board line up cell
    // for cell.
    std::vector<Partie::Case> cases;
    std::vector<std::pair<std::int16_t, bool>> affiche; // code and mark each cell shows
    QString apercu;
    QString score;
    std::int32_t points = 0;
    bool enCours = false;
    bool terminee = false;
    bool annulable = false;
    PositionCase premierClic;
    PositionCase derniereCase;
    // The defaulted comparison covers every member, so a difference in the model, the painted
    // cells, the texts or the flags makes two roads differ.
    bool operator==(const Etat&) const = default;
};

Etat etatDe(Form1& f) {
    Etat e;
    const Partie& p = f.partie();
    for (int x = 1; x <= p.cote(); ++x)
        for (int y = 1; y <= p.cote(); ++y) {
            e.cases.push_back(p.lireCase(x, y));
            // What the surface paints for the cell, which can differ from the model cell.
            const auto vu = f.surface().etatCase(x, y);
            e.affiche.emplace_back(vu->code, vu->marquee);
        }
    e.apercu = f.ScorePrev().text();
    e.score = f.ScoreGlomerix().text();
    e.points = p.score();
    e.enCours = p.enCours();
    e.terminee = p.terminee();
    e.annulable = p.annulationPossible();
    e.premierClic = p.etat().premierClic;
    // Read from the window, not from the Partie, since the hint road learns its cell from it.
    e.derniereCase = f.derniereCaseJouee();
    return e;
}

void jouerParLaSouris(Form1& f, QPoint c) {
    // Cells are 32-pixel squares whose corner lies at 32 times their coordinates; cell (1, 1)
    // gives (48, 48), its centre.
    const QPointF ici(32 * c.x() + 16, 32 * c.y() + 16);
    QMouseEvent deplacement(QEvent::MouseMove, ici, f.surface().mapToGlobal(ici), Qt::NoButton,
                            Qt::NoButton, Qt::NoModifier);
    // The move goes first so that the surface sees the pointer over the cell before the click, as
    // with a real mouse.
    QCoreApplication::sendEvent(&f.surface(), &deplacement);
    QTest::mouseClick(&f.surface(), Qt::LeftButton, Qt::NoModifier, ici.toPoint());
}

void jouerAuClavier(Form1& f, QPoint c) {
    // Home then Page Up show the cursor at once on the top-left cell, whatever was played before.
    QList<Qt::Key> touches{Qt::Key_Home, Qt::Key_PageUp};
    // Cell (2, 1) gives Home, Page Up, one Right, then Space.
    for (int i = 1; i < c.x(); ++i)
        touches << Qt::Key_Right;
    for (int i = 1; i < c.y(); ++i)
        touches << Qt::Key_Down;
    touches << Qt::Key_Space;
    for (const Qt::Key t : touches)
        QTest::keyClick(f.windowHandle(), t);
}

void jouerAuLecteurEcran(Form1& f, QPoint c) {
    QAccessibleInterface* surface = QAccessible::queryAccessibleInterface(&f.surface());
    // Searches the surface's accessible children for the one that offers a table interface.
    for (int i = 0; i < surface->childCount(); ++i) {
        QAccessibleInterface* enfant = surface->child(i);
        if (enfant->tableInterface()) {
            // cellAt takes the row first, both zero-based, hence y - 1 and x - 1.
            enfant->tableInterface()
                ->cellAt(c.y() - 1, c.x() - 1)
                ->actionInterface()
                ->doAction(QAccessibleActionInterface::pressAction());
            return;
        }
    }
    // Reached only when no child offers a table.
    QFAIL("no board table");
}

void jouer(Form1& f, Route route, QPoint c) {
    switch (route) {
    case Route::Souris:
        jouerParLaSouris(f, c);
        break;
    case Route::Clavier:
        jouerAuClavier(f, c);
        break;
    case Route::Indice:
        // The hint picks the group itself and ignores the cell.
        f.action("Hint")->trigger();
        break;
    case Route::LecteurEcran:
        jouerAuLecteurEcran(f, c);
        break;
    }
    // Lets queued updates run, so etatDe reads the state after the play.
    QCoreApplication::processEvents();
}

// A shown, active window with a new game on the board whose only move is one pair.
void preparer(Form1& f) {
    f.show();
    f.activateWindow();
    // Waits for activation so that keys sent to the window are delivered.
    QVERIFY(QTest::qWaitForWindowActive(&f));
    partieAUnePaire(f);
    QCoreApplication::processEvents();
}

} // namespace

class TestRoutes : public QObject {
    Q_OBJECT

private slots:
    void everyRoadPlaysTheCellAsAClickThere() {
        SAUTER_SANS_CLAVIER_SOUS_WAYLAND();
        // The cell the hint marks: every other road plays that one.
        Form1 reference;
        preparer(reference);
        const Etat depart = etatDe(reference);
        // No cell is passed, since the hint decides.
        jouer(reference, Route::Indice, {});
        const PositionCase c = reference.derniereCaseJouee();
        const QPoint cellule(c.x, c.y);
        // Either cell of the pair is accepted as the one the hint reports.
        QVERIFY(cellule == QPoint(1, 1) || cellule == QPoint(2, 1));
        const Etat marque = etatDe(reference);
        // The hint must change something, otherwise the comparisons below would prove nothing.
        QVERIFY(!(marque == depart));
        QCOMPARE(marque.apercu, QStringLiteral("Next : 2"));

        const Route routes[] = {Route::Souris, Route::Clavier, Route::LecteurEcran};
        std::optional<Etat> detruit;
        for (const Route route : routes) {
            Form1 f;
            preparer(f);
            // Each fresh window must start exactly where the reference started.
            QVERIFY(etatDe(f) == depart);
            jouer(f, route, cellule);
            QVERIFY2(etatDe(f) == marque,
                     qPrintable(QStringLiteral("road %1, first play").arg(int(route))));
            // The second play at the same cell destroys the pair: n bubbles give n*(n-1), here 2 *
            // 1 = 2 points.
            jouer(f, route, cellule);
            const Etat apres = etatDe(f);
            QVERIFY(apres.terminee);
            QCOMPARE(apres.points, 2);
            // The first road's final state becomes the yardstick for the roads after it.
            if (!detruit)
                detruit = apres;
            QVERIFY2(apres == *detruit,
                     qPrintable(QStringLiteral("road %1, second play").arg(int(route))));
        }
    }
};

QTEST_MAIN(TestRoutes)
#include "tst_routes.moc"
