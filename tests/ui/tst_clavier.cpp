// Keyboard play on the main window: the cursor's movement rules, which keys it takes, Space and
// Return as clicks, and a whole game played with real key events only.
#include "Aleatoire.h"
#include "BubbleArt.h"
#include "CurseurClavier.h"
#include "Form1.h"
#include "Grille.h"
#include "SurfacePlateau.h"

#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

#include "SansClavierSousWayland.h"

namespace {

using Touches = QList<int>;

// A real key press and release delivered to the window, as the platform delivers them.
void appuyer(Form1& f, int touche, Qt::KeyboardModifiers modificateurs = Qt::NoModifier) {
    // Sends to the window handle, not to a widget, so Qt's own routing chooses the receiver. The
    // focus tests depend on that.
    QTest::keyClick(f.windowHandle(), static_cast<Qt::Key>(touche), modificateurs);
}

// Presses and releases each key in turn.
void appuyer(Form1& f, const Touches& touches) {
    for (const int t : touches)
        appuyer(f, t);
}

// Activation can arrive asynchronously, so isActiveWindow is polled until it holds or the wait
// times out.
void montrerActive(Form1& f) {
    f.show();
    f.activateWindow();
    // The window itself, not one of its own windows (which the platform also calls active).
    QTRY_VERIFY(f.isActiveWindow());
}

// A checkerboard whose only move is the pair at (1, 1) and (2, 1), drawn as it stands.
void seulePaireEnHautAGauche(Grille& g, Form1& f) {
    // Every cell becomes active, not special, and colour 2 or 3 by the parity of x + y, so no two
    // orthogonal neighbours share a colour.
    for (bille& b : g.billes()) {
        b.setSpecial(false);
        b.setActive(true);
        b.setCouleur(static_cast<std::int16_t>(2 + (b.pos_X() + b.pos_Y()) % 2));
    }
    // Recolouring these two neighbours to 4 makes them the only pair. (1, 2) is colour 3, and (3,
    // 1) and (2, 2) are colour 2.
    g.getBille(1, 1).setCouleur(4);
    g.getBille(2, 1).setCouleur(4);
    // Passes every cell to the current grid's montrer after the edits, so the board shows the new
    // colours.
    for (bille& b : g.billes())
        f.grilleCourante().montrer(b);
}

// The last cell the surface announced, (0, 0) for hidden.
QPoint dernierAnnonce(const QSignalSpy& spy) {
    // With nothing recorded it returns (-1, -1), which differs from the (0, 0) that means hidden.
    if (spy.isEmpty())
        return {-1, -1};
    // The first two arguments of the most recent emission.
    return {spy.last().at(0).toInt(), spy.last().at(1).toInt()};
}

bool estBilleLigne(const bille& b) {
    // A line bubble is special and of genre ligne. meilleurCoup and the whole-game check let it be
    // played alone.
    return b.special() && genreDe(b.couleur()) == GenreCode::ligne;
}

// The cell whose click marks the most bubbles (a line bubble alone counts), or (0, 0).
QPoint meilleurCoup(Grille& g) {
    // Default QPoint is (0, 0), outside the board since cells start at 1. Callers test isNull for
    // "no move".
    QPoint meilleur;
    std::size_t taille = 0;
    for (std::int16_t x = 1; x <= g.xmax(); ++x)
        for (std::int16_t y = 1; y <= g.ymax(); ++y) {
            // Group size at every cell, with x as the outer loop and y as the inner one.
            const std::size_t n = g.getSelection(x, y, false).count();
            // Playable means a group of two or more, or a line bubble by itself.
            const bool jouable = n >= 2 || (n == 1 && estBilleLigne(g.getBille(x, y)));
            // Strict > keeps the first cell found on a tie: the lowest column, then the lowest row
            // within it.
            if (jouable && n > taille) {
                taille = n;
                meilleur = QPoint(x, y);
            }
        }
    return meilleur;
}

// Arrow presses that take the cursor from one cell to another.
Touches chemin(QPoint de, QPoint a) {
    // Horizontal presses come first, then vertical ones. Only one loop of each pair runs. From (3,
    // 5) to (1, 2): Left, Left, Up, Up, Up.
    Touches t;
    for (int i = de.x(); i < a.x(); ++i)
        t << Qt::Key_Right;
    for (int i = de.x(); i > a.x(); --i)
        t << Qt::Key_Left;
    for (int i = de.y(); i < a.y(); ++i)
        t << Qt::Key_Down;
    for (int i = de.y(); i > a.y(); --i)
        t << Qt::Key_Up;
    return t;
}

// Stands in for one of the program's windows: counts its openings; the game-over one ends the
// game, as the real one does.
void compterOuvertures(Form1& f, NomFenetre nom, int& ouvertures) {
    // The lambda holds ouvertures by reference and runs each time Form1 opens this window.
    f.setFabrique(nom, [&ouvertures, nom](Form1& parent) {
        ++ouvertures;
        if (nom == NomFenetre::PartieTerminee)
            parent.etat().partieEnCours = false;
        return new FenetreGlomerix(&parent, QStringLiteral("Stand-in"), 4635, 2250);
    });
}

// Counts pointer events, to prove a game was played without them.
class CompteurSouris : public QObject {
public:
    // Pointer events seen since the filter was installed.
    int evenements = 0;

protected:
    // Counts presses, releases, double-clicks and moves, and returns false so every event still
    // reaches its receiver.
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            ++evenements;
            break;
        default:
            break;
        }
        return false;
    }
};

} // namespace

class TestClavier : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test. A fixed seed gives each test the same boards on every run.
    void init() { graineAleatoire(777); }

    void movingKeysFollowTheirRule_data() {
        QTest::addColumn<QPoint>("depart");
        QTest::addColumn<int>("touche");
        QTest::addColumn<int>("cote");
        QTest::addColumn<QPoint>("arrivee");
        QTest::newRow("left") << QPoint(5, 5) << int(Qt::Key_Left) << 10 << QPoint(4, 5);
        QTest::newRow("right") << QPoint(5, 5) << int(Qt::Key_Right) << 10 << QPoint(6, 5);
        QTest::newRow("up") << QPoint(5, 5) << int(Qt::Key_Up) << 10 << QPoint(5, 4);
        QTest::newRow("down") << QPoint(5, 5) << int(Qt::Key_Down) << 10 << QPoint(5, 6);
        QTest::newRow("left edge holds") << QPoint(1, 3) << int(Qt::Key_Left) << 10 << QPoint(1, 3);
        QTest::newRow("right edge holds")
            << QPoint(10, 3) << int(Qt::Key_Right) << 10 << QPoint(10, 3);
        QTest::newRow("top edge holds") << QPoint(3, 1) << int(Qt::Key_Up) << 10 << QPoint(3, 1);
        QTest::newRow("bottom edge holds")
            << QPoint(3, 5) << int(Qt::Key_Down) << 5 << QPoint(3, 5);
        // Home jumps to column 1 and End to the last column. Page Up jumps to row 1 and Page Down
        // to the last row. The column or row it does not jump on is kept.
        QTest::newRow("home") << QPoint(7, 4) << int(Qt::Key_Home) << 10 << QPoint(1, 4);
        QTest::newRow("end") << QPoint(2, 4) << int(Qt::Key_End) << 30 << QPoint(30, 4);
        QTest::newRow("page up") << QPoint(7, 4) << int(Qt::Key_PageUp) << 10 << QPoint(7, 1);
        QTest::newRow("page down") << QPoint(5, 4) << int(Qt::Key_PageDown) << 6 << QPoint(5, 6);
        // Key 0 moves nothing, but a start outside a 5 × 5 board is pulled in to (5, 5).
        QTest::newRow("off a smaller board") << QPoint(20, 20) << 0 << 5 << QPoint(5, 5);
    }
    void movingKeysFollowTheirRule() {
        QFETCH(QPoint, depart);
        QFETCH(int, touche);
        QFETCH(int, cote);
        QFETCH(QPoint, arrivee);
        // caseVisee is called directly, with no window involved.
        QCOMPARE(CurseurClavier::caseVisee(depart, touche, cote), arrivee);
    }

    void onlyUnmodifiedKeysPlayTheBoard_data() {
        QTest::addColumn<int>("touche");
        QTest::addColumn<int>("modificateurs");
        QTest::addColumn<int>("geste");
        // Gestures are stored as int so QTest can carry them as plain columns.
        const int deplacer = int(CurseurClavier::Geste::Deplacer);
        const int jouer = int(CurseurClavier::Geste::Jouer);
        const int aucun = int(CurseurClavier::Geste::Aucun);
        QTest::newRow("left") << int(Qt::Key_Left) << 0 << deplacer;
        QTest::newRow("page down") << int(Qt::Key_PageDown) << 0 << deplacer;
        // The keypad modifier is the one modifier that still lets a key act. Shift, Ctrl and Alt
        // turn any key into Aucun.
        QTest::newRow("keypad up") << int(Qt::Key_Up) << int(Qt::KeypadModifier) << deplacer;
        QTest::newRow("space") << int(Qt::Key_Space) << 0 << jouer;
        QTest::newRow("return") << int(Qt::Key_Return) << 0 << jouer;
        QTest::newRow("keypad enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << jouer;
        QTest::newRow("shift left") << int(Qt::Key_Left) << int(Qt::ShiftModifier) << aucun;
        QTest::newRow("ctrl space") << int(Qt::Key_Space) << int(Qt::ControlModifier) << aucun;
        QTest::newRow("alt down") << int(Qt::Key_Down) << int(Qt::AltModifier) << aucun;
        QTest::newRow("F2") << int(Qt::Key_F2) << 0 << aucun;
        QTest::newRow("letter") << int(Qt::Key_H) << 0 << aucun;
    }
    void onlyUnmodifiedKeysPlayTheBoard() {
        QFETCH(int, touche);
        QFETCH(int, modificateurs);
        QFETCH(int, geste);
        // The event is only classified, never sent.
        const QKeyEvent e(QEvent::KeyPress, touche, Qt::KeyboardModifiers(modificateurs));
        QCOMPARE(int(CurseurClavier::geste(e)), geste);
    }

    // The first press shows the cursor on the last cell clicked, else bottom right; only the
    // jumps move it at once, and Space does not play a cell the player has not seen.
    void theCursorAppearsAtTheFirstPress_data() {
        QTest::addColumn<QPoint>("clic");
        QTest::addColumn<int>("touche");
        QTest::addColumn<QPoint>("attendu");
        // On the default 10 × 10 board, the cell shown with nothing clicked is (10, 10).
        QTest::newRow("arrow, nothing clicked") << QPoint() << int(Qt::Key_Left) << QPoint(10, 10);
        QTest::newRow("arrow after a click") << QPoint(3, 4) << int(Qt::Key_Up) << QPoint(3, 4);
        QTest::newRow("home, nothing clicked") << QPoint() << int(Qt::Key_Home) << QPoint(1, 10);
        // A jump applies on the first press, from the clicked cell: Page Up from (3, 4) lands on
        // (3, 1).
        QTest::newRow("page up after a click")
            << QPoint(3, 4) << int(Qt::Key_PageUp) << QPoint(3, 1);
        QTest::newRow("space, nothing clicked") << QPoint() << int(Qt::Key_Space) << QPoint(10, 10);
    }
    void theCursorAppearsAtTheFirstPress() {
        SAUTER_SANS_CLAVIER_SOUS_WAYLAND();
        QFETCH(QPoint, clic);
        QFETCH(int, touche);
        QFETCH(QPoint, attendu);
        Form1 f;
        montrerActive(f);
        // Starts a game on the default board.
        f.btn_play_Click();
        if (!clic.isNull()) {
            // Clicks so the cursor's first appearance can follow the last clicked cell.
            f.Form_MouseMove(clic.x() * 480 + 10, clic.y() * 480 + 10);
            f.Form_Click();
        }
        // The preview text is kept so any play by the key shows up as a change.
        const QString apercu = f.ScorePrev().text();
        QSignalSpy annonces(&f.surface(), &SurfacePlateau::curseurDeplace);
        QVERIFY(!f.surface().curseurVisible());
        appuyer(f, touche);
        QCOMPARE(f.surface().curseur(), attendu);
        // The first press is announced exactly once.
        QCOMPARE(annonces.count(), 1);
        QCOMPARE(dernierAnnonce(annonces), attendu);
        QCOMPARE(f.ScorePrev().text(), apercu); // nothing was played
    }

    void keysReachTheBoardWhateverHoldsTheFocus_data() {
        QTest::addColumn<QString>("focus");
        // Gives focus to each named widget in turn, and to the window itself.
        for (const char* nom : {"TextFocus", "ScorePrev", "ScoreGlomerix", "client", "Form1"})
            QTest::newRow(nom) << QString::fromLatin1(nom);
    }
    void keysReachTheBoardWhateverHoldsTheFocus() {
        SAUTER_SANS_CLAVIER_SOUS_WAYLAND();
        QFETCH(QString, focus);
        Form1 f;
        montrerActive(f);
        f.btn_play_Click();
        QWidget* w = focus == "Form1" ? &f : f.findChild<QWidget*>(focus);
        QVERIFY(w);
        w->setFocus();
        QSignalSpy annonces(&f.surface(), &SurfacePlateau::curseurDeplace);
        // Left shows (10, 10), then Left gives (9, 10), Up (9, 9), Home (1, 9), Right (2, 9), End
        // (10, 9), Page Up (10, 1), Down (10, 2), Left (9, 2), and Page Down (9, 10). That is ten
        // announcements.
        appuyer(f, {Qt::Key_Left, Qt::Key_Left, Qt::Key_Up, Qt::Key_Home, Qt::Key_Right,
                    Qt::Key_End, Qt::Key_PageUp, Qt::Key_Down, Qt::Key_Left, Qt::Key_PageDown});
        QCOMPARE(f.surface().curseur(), QPoint(9, 10));
        QCOMPARE(annonces.count(), 10);
        appuyer(f, Qt::Key_Space);
        // Space selects only when the group there has two or more bubbles, so selection must match
        // that count.
        QCOMPARE(f.grilleCourante().getBille(9, 10).selected(),
                 f.grilleCourante().getSelection(9, 10, false).count() >= 2);
        // None of them reached a text field.
        QCOMPARE(f.TextFocus().text(), QStringLiteral("  "));
        QCOMPARE(f.ScoreGlomerix().text(), QStringLiteral(" "));
    }

    void spaceSelectsAndReturnDestroysTheGroupUnderTheCursor() {
        SAUTER_SANS_CLAVIER_SOUS_WAYLAND();
        Form1 f;
        montrerActive(f);
        // Set before btn_play_Click so the new game takes them.
        f.options().gridSizeChoice = "5x5";
        f.options().megaShift = 0;
        int finsDePartie = 0;
        compterOuvertures(f, NomFenetre::PartieTerminee, finsDePartie);
        f.btn_play_Click();
        seulePaireEnHautAGauche(f.grilleCourante(), f);
        QSignalSpy annonces(&f.surface(), &SurfacePlateau::curseurDeplace);
        // Home shows the cursor at (1, 5), Page Up brings it to (1, 1), and Space selects the
        // pair.
        appuyer(f, {Qt::Key_Home, Qt::Key_PageUp, Qt::Key_Space});
        QCOMPARE(f.surface().curseur(), QPoint(1, 1));
        QCOMPARE(f.ScorePrev().text(), QStringLiteral("Next : 2"));
        QVERIFY(f.grilleCourante().getBille(2, 1).selected());
        // Cleared so only announcements after the play are checked.
        annonces.clear();
        appuyer(f, Qt::Key_Return);
        QCOMPARE(f.ScoreGlomerix().text(), QStringLiteral("Score : 2"));
        QCOMPARE(f.ScorePrev().text(), QStringLiteral("Next :"));
        QCOMPARE(finsDePartie, 1);
        // The cursor stays where it was and is announced again over what fell into its cell.
        QCOMPARE(f.surface().curseur(), QPoint(1, 1));
        QCOMPARE(dernierAnnonce(annonces), QPoint(1, 1));
    }

    void aHeldSpaceDoesNotPlayTwice() {
        SAUTER_SANS_CLAVIER_SOUS_WAYLAND();
        Form1 f;
        montrerActive(f);
        f.options().megaShift = 0;
        f.btn_play_Click();
        seulePaireEnHautAGauche(f.grilleCourante(), f);
        appuyer(f, {Qt::Key_Home, Qt::Key_PageUp, Qt::Key_Space});
        // A press without release destroys the selected pair. The autorepeat (last argument true)
        // is sent straight to TextFocus and must not start a new selection, so the preview stays
        // empty.
        QTest::sendKeyEvent(QTest::Press, f.windowHandle(), Qt::Key_Space, QStringLiteral(" "), {});
        QKeyEvent repetition(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "),
                             true);
        QApplication::sendEvent(&f.TextFocus(), &repetition);
        QCOMPARE(f.ScoreGlomerix().text(), QStringLiteral("Score : 2"));
        QCOMPARE(f.ScorePrev().text(), QStringLiteral("Next :"));
    }

    void thePointerHidesTheCursorOnlyWhenItMoves() {
        SAUTER_SANS_CLAVIER_SOUS_WAYLAND();
        Form1 f;
        montrerActive(f);
        f.btn_play_Click();
        // The pointer rests on the surface before the cursor is shown.
        QTest::mouseMove(&f.surface(), QPoint(100, 100));
        QSignalSpy annonces(&f.surface(), &SurfacePlateau::curseurDeplace);
        // Up shows the cursor at bottom right without moving it.
        appuyer(f, Qt::Key_Up);
        QCOMPARE(f.surface().curseur(), QPoint(10, 10));
        // Reported again where it stands (the window grew under it): the cursor stays.
        QMouseEvent surPlace(QEvent::MouseMove, QPointF(100, 100),
                             f.surface().mapToGlobal(QPointF(100, 100)), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
        QApplication::sendEvent(&f.surface(), &surPlace);
        QVERIFY(f.surface().curseurVisible());
        // A real move hides the cursor. Two announcements result: its appearance and (0, 0) for
        // hidden.
        QTest::mouseMove(&f.surface(), QPoint(140, 120));
        QVERIFY(!f.surface().curseurVisible());
        QCOMPARE(dernierAnnonce(annonces), QPoint(0, 0));
        QCOMPARE(annonces.count(), 2);
    }

    void theCursorStaysOnTheBoardFromGameToGame() {
        SAUTER_SANS_CLAVIER_SOUS_WAYLAND();
        Form1 f;
        montrerActive(f);
        f.btn_play_Click();
        QSignalSpy annonces(&f.surface(), &SurfacePlateau::curseurDeplace);
        // Down shows the cursor at (10, 10).
        appuyer(f, Qt::Key_Down);
        QCOMPARE(f.surface().curseur(), QPoint(10, 10));
        f.options().gridSizeChoice = "5x5";
        // F2 starts a 5 × 5 game, and the cursor is pulled in to (5, 5) and announced there.
        appuyer(f, Qt::Key_F2);
        QCOMPARE(f.grilleCourante().xmax(), std::int16_t{5});
        QCOMPARE(f.surface().curseur(), QPoint(5, 5));
        QCOMPARE(dernierAnnonce(annonces), QPoint(5, 5));
        // A board of no cells has nowhere for the cursor.
        f.options().gridSizeChoice = "12x12";
        appuyer(f, Qt::Key_F2);
        QVERIFY(!f.surface().curseurVisible());
        QCOMPARE(dernierAnnonce(annonces), QPoint(0, 0));
        // With no place for the cursor, arrows announce nothing.
        const int avant = annonces.count();
        appuyer(f, Qt::Key_Left);
        QCOMPARE(annonces.count(), avant);
    }

    void theRingIsPaintedOverTheCursorCell() {
        SAUTER_SANS_CLAVIER_SOUS_WAYLAND();
        Form1 f;
        montrerActive(f);
        f.btn_play_Click();
        appuyer(f, {Qt::Key_Home, Qt::Key_PageUp});
        // Lets the surface repaint before grabbing it.
        QCoreApplication::processEvents();
        const QImage vu = f.surface().grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The cell's code is read from its support string after its first seven characters.
        const std::string support = f.surface().etatCase(1, 1)->support;
        const int code = std::stoi(support.substr(7));
        QImage attendu =
            BubbleArt::bubble(code, false, 1.0).toImage().convertToFormat(QImage::Format_RGB32);
        {
            // Scoped so the painter ends before the image is compared.
            QPainter p(&attendu);
            p.drawPixmap(0, 0, BubbleArt::cursorRing(1.0));
        }
        // At 1x, cell (1, 1) occupies device pixels 32 to 63 on both axes.
        QCOMPARE(vu.copy(32, 32, 32, 32), attendu);
        // Its neighbour is untouched.
        const std::string voisin = f.surface().etatCase(2, 1)->support;
        // Cell (2, 1) starts at x = 64 and must show its plain bubble with no ring.
        QCOMPARE(vu.copy(64, 32, 32, 32), BubbleArt::bubble(std::stoi(voisin.substr(7)), false, 1.0)
                                              .toImage()
                                              .convertToFormat(QImage::Format_RGB32));
    }

    // Other windows, open menus and the game's own keys keep their keys.
    void menusAndOtherWindowsKeepTheirKeys() {
        SAUTER_SANS_CLAVIER_SOUS_WAYLAND();
        Form1 f;
        montrerActive(f);
        int aides = 0;
        // Counts Help openings, to check that F1 still reaches the game.
        compterOuvertures(f, NomFenetre::Help, aides);
        // F2 starts a game, and Up shows the cursor at (10, 10).
        appuyer(f, Qt::Key_F2);
        appuyer(f, Qt::Key_Up);
        QCOMPARE(f.surface().curseur(), QPoint(10, 10));

        // An open menu takes the arrows.
        QMenu* jeu = f.menuBar()->actions().first()->menu();
        // Opens the first menu-bar menu at the window's top-left.
        jeu->popup(f.mapToGlobal(QPoint(0, 0)));
        QVERIFY(QTest::qWaitForWindowExposed(jeu));
        // Keys sent to the open menu must leave the board cursor where it was.
        QTest::keyClick(jeu, Qt::Key_Down);
        QTest::keyClick(jeu, Qt::Key_Left);
        QCOMPARE(f.surface().curseur(), QPoint(10, 10));
        jeu->close();

        // A secondary window's field gets what is typed there.
        // (It destroys itself on closing, as the game's windows do.)
        auto* autre = new FenetreGlomerix(&f, QStringLiteral("Options"), 4000, 3000);
        auto* champ = new QLineEdit(autre);
        autre->show();
        autre->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(autre));
        champ->setFocus();
        // Typing a and a space gives "a ", and Left moves the field's cursor from 2 to 1.
        QTest::keyClick(autre->windowHandle(), Qt::Key_A);
        QTest::keyClick(autre->windowHandle(), Qt::Key_Space);
        QTest::keyClick(autre->windowHandle(), Qt::Key_Left);
        QCOMPARE(champ->text(), QStringLiteral("a "));
        QCOMPARE(champ->cursorPosition(), 1);
        QCOMPARE(f.surface().curseur(), QPoint(10, 10));
        autre->close();

        // Reactivates the main window after the other one closes.
        montrerActive(f);
        appuyer(f, Qt::Key_F1);
        QCOMPARE(aides, 1);
        // Closes Help and reactivates, then checks that Left moves the cursor from (10, 10) to (9,
        // 10).
        f.fermerFenetre(NomFenetre::Help);
        montrerActive(f);
        appuyer(f, Qt::Key_Left);
        QCOMPARE(f.surface().curseur(), QPoint(9, 10));
    }

    // The game as it starts (10 x 10, five colours, Mega Shift and Extra-bubbles), played to its
    // end with arrows and Space alone, through the window's real key events.
    void aWholeGameWithTheKeyboardOnly() {
        SAUTER_SANS_CLAVIER_SOUS_WAYLAND();
        Form1 f;
        montrerActive(f);
        int finsDePartie = 0;
        compterOuvertures(f, NomFenetre::PartieTerminee, finsDePartie);
        CompteurSouris souris;
        // Installed on the whole application, so a pointer event to any object is counted.
        qApp->installEventFilter(&souris);
        // The game is started by key as well.
        appuyer(f, Qt::Key_F2);
        // Taken once after F2, so the loop reads the grid of this game.
        Grille* g = &f.grilleCourante();
        appuyer(f, Qt::Key_Down); // shows the cursor, bottom right
        int coups = 0;
        // The 400-move cap ends the loop if the game never finishes.
        for (; finsDePartie == 0 && coups < 400; ++coups) {
            const QPoint cible = meilleurCoup(*g);
            QVERIFY2(!cible.isNull(), "a running game has a move");
            // Walks the path from wherever the cursor stands to the chosen cell.
            appuyer(f, chemin(f.surface().curseur(), cible));
            QCOMPARE(f.surface().curseur(), cible);
            const std::int32_t avant = f.etat().score;
            // The first Space selects the group. The second Space on the same cell plays it.
            appuyer(f, Qt::Key_Space);
            QVERIFY(g->getBille(cible.x(), cible.y()).selected());
            appuyer(f, Qt::Key_Space);
            // The score must rise, except when the target cell holds a line bubble.
            QVERIFY(f.etat().score > avant || estBilleLigne(g->getBille(cible.x(), cible.y())));
            QCOMPARE(f.ScoreGlomerix().text(), QStringLiteral("Score : %1").arg(f.etat().score));
        }
        qApp->removeEventFilter(&souris);
        QCOMPARE(finsDePartie, 1);
        QVERIFY(!f.etat().partieEnCours);
        QVERIFY(g->isPartieTerminee());
        // More than five moves, so the game was genuinely played through.
        QVERIFY(coups > 5);
        // No pointer event reached any object during the game.
        QCOMPARE(souris.evenements, 0);
    }
};

QTEST_MAIN(TestClavier)
#include "tst_clavier.moc"
