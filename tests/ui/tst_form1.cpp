// Tests of the main window: start-up, new game, window geometry, board drawing, pointer, menus,
// undo, exit.
#include "Aleatoire.h"
#include "Dialogues.h"
#include "Form1.h"
#include "Grille.h"
#include "Module1.h"
#include "SurfacePlateau.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QtTest>

namespace {

// Counts the paint events a widget receives and the area they cover.
class CompteurPeinture : public QObject {
public:
    // Counts every paint event since the filter was installed; a click is expected to add exactly
    // one, so several cell updates must merge into a single paint.
    int peintures = 0;
    // Union of the painted regions, in the surface's own pixel coordinates, which lets a test
    // check which cells were repainted.
    QRegion zone;

protected:
    // Returns false so the paint still reaches the widget and it draws as usual; returning true
    // would swallow the painting being measured.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            ++peintures;
            zone += static_cast<QPaintEvent*>(e)->region();
        }
        return false;
    }
};

// Fills the whole board with one colour except where a layout string says otherwise.
void remplir(Grille& g, std::int16_t couleur) {
    // Columns and rows run from 1 to xmax and ymax inclusive; on a form with no game yet xmax is 0
    // and nothing is filled.
    for (int x = 1; x <= g.xmax(); ++x)
        for (int y = 1; y <= g.ymax(); ++y) {
            bille& b = g.getBille(x, y);
            // Only the model changes: the surface keeps its old images until montrer is called for
            // each bubble, as redessiner does. A click still plays on the new colours, since the
            // game reads the grid.
            b.setSpecial(false);
            b.setActive(true);
            b.setCouleur(couleur);
        }
}

// A board where no two side neighbours share a colour: nothing can be played.
void damier(Grille& g) {
    for (int x = 1; x <= g.xmax(); ++x)
        for (int y = 1; y <= g.ymax(); ++y) {
            bille& b = g.getBille(x, y);
            b.setSpecial(false);
            b.setActive(true);
            // Colours alternate between 2 and 3: (1,1) gives 2, (2,1) and (1,2) give 3, (2,2)
            // gives 2. Side neighbours always differ by one in x+y, so they never match.
            b.setCouleur(static_cast<std::int16_t>(2 + (x + y) % 2));
        }
}

// g is expected to be the form's current grid, since each bubble is shown through
// f.grilleCourante(); tests pass that grid.
void redessiner(Grille& g, Form1& f) {
    // Needed after damier or remplir, which change colours without touching the drawn cells.
    for (bille& b : g.billes())
        f.grilleCourante().montrer(b);
}

// A checkerboard whose only move is the pair at (1, 1) and (2, 1), drawn as it stands.
void seulePaireEnHautAGauche(Grille& g, Form1& f) {
    damier(g);
    // On the checkerboard these two cells would be 2 and 3; colour 4 appears nowhere else, so this
    // pair is the only group of matching neighbours.
    g.getBille(1, 1).setCouleur(4);
    g.getBille(2, 1).setCouleur(4);
    redessiner(g, f);
}

void survoler(Form1& f, int x, int y) {
    // Coordinates are in twips of the form: cell (1,1) starts at 480 and each cell spans 480, so
    // 480 + 10 lies in column 1 and 2 * 480 + 10 in column 2.
    f.Form_MouseMove(x, y);
}

} // namespace

// Each test builds its own Form1, so no grid, window or option carries over between tests.
class TestForm1 : public QObject {
    Q_OBJECT

private slots:
    // A fixed seed makes the random grids of btn_play_Click the same on every run, which keeps
    // tests that play on an unpatched grid repeatable.
    void init() { graineAleatoire(1234); }
    // Drops any answerer a test installed, so later dialogs are not answered by a lambda that
    // captured a finished test's locals.
    void cleanup() { Dialogues::installerRepondeur(std::nullopt); }

    void startsWithDefaultsAndTheLogoOnAnEmptyBoard() {
        Form1 f;
        f.show();
        QCOMPARE(f.windowTitle(), QStringLiteral("Glomerix"));
        QCOMPARE(f.options().gridSizeChoice, std::string("10x10 (default)"));
        QCOMPARE(f.options().nbColors, std::int16_t{5});
        QCOMPARE(f.options().megaShift, std::int16_t{1});
        QCOMPARE(f.options().extraBalls, std::int16_t{1});
        QCOMPARE(f.grilleCourante().xmax(), std::int16_t{0});
        QVERIFY(!f.etat().partieEnCours);
        QVERIFY(f.glomerix().isVisible());
        QCOMPARE(f.glomerix().geometry(), QRect(32, 16, 359, 97));
        QVERIFY(f.ScorePrev().text().isEmpty());
        QVERIFY(f.ScoreGlomerix().text().isEmpty());
        QCOMPARE(f.ScoreGlomerix().font().family(), QStringLiteral("Arial"));
        QCOMPARE(f.ScoreGlomerix().font().pointSize(), 12);
        QVERIFY(f.ScoreGlomerix().font().bold());
        QCOMPARE(f.TextFocus().text(), QStringLiteral("  "));
        QCOMPARE(f.surface().size(), QSize(406, 339));
        // A click on the empty board reaches nothing.
        survoler(f, 600, 600);
        f.Form_Click();
        QCOMPARE(f.surface().nombreDeCases(), std::size_t{0});
    }

    void newGameSizesTheGridFromTheChoiceText_data() {
        QTest::addColumn<QString>("choix");
        QTest::addColumn<int>("cote");
        QTest::newRow("5x5") << "5x5" << 5;
        QTest::newRow("6x6") << "6x6" << 6;
        QTest::newRow("7x7") << "7x7" << 7;
        QTest::newRow("10x10") << "10x10 (default)" << 10;
        QTest::newRow("15x15") << "15x15" << 15;
        QTest::newRow("20x20") << "20x20" << 20;
        QTest::newRow("25x25") << "25x25" << 25;
        QTest::newRow("30x30") << "30x30 (rock'n roll !!)" << 30;
        // Matching is on the exact choice text: another letter case, a missing suffix as in bare
        // 10x10, or an unlisted size all give a 0 by 0 grid.
        QTest::newRow("other case") << "30X30 (Rock'n Roll !!)" << 0;
        QTest::newRow("bare 10x10") << "10x10" << 0;
        QTest::newRow("unknown") << "12x12" << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void newGameSizesTheGridFromTheChoiceText() {
        QFETCH(QString, choix);
        QFETCH(int, cote);
        Form1 f;
        f.options().gridSizeChoice = choix.toStdString();
        f.btn_play_Click();
        QCOMPARE(int(f.grilleCourante().xmax()), cote);
        QCOMPARE(int(f.grilleCourante().ymax()), cote);
        QCOMPARE(f.grilleCourante().billes().size(), std::size_t(cote * cote));
        QCOMPARE(f.surface().nombreDeCases(), std::size_t(cote * cote));
        // Worked for 10: 10 * 480 + 1104 = 5904 twips wide and 10 * 480 + 1680 = 6480 high. Even
        // the empty rows expect the 1104 and 1680 margins.
        QCOMPARE(f.largeurTwips(), cote * 480 + 1104);
        QCOMPARE(f.hauteurTwips(), cote * 480 + 1680);
        QVERIFY(f.etat().partieEnCours);
        QVERIFY(!f.etat().annulationPossible);
        QCOMPARE(f.ScorePrev().text(), QStringLiteral(" "));
        QCOMPARE(f.ScoreGlomerix().text(), QStringLiteral(" "));
        QVERIFY(f.glomerix().isHidden());
        // The focus sink sits beyond the right edge of the window.
        QCOMPARE(f.TextFocus().x(), (cote * 480 + 1680) / 15);
        QVERIFY(f.TextFocus().x() >= f.width());
    }

    void windowOuterSizeFollowsTheGrid_data() {
        QTest::addColumn<QString>("choix");
        QTest::addColumn<QSize>("pixels");
        // Outer sizes 3504 x 4080, 5904 x 6480, 13104 x 13680 and 15504 x 16080 twips.
        QTest::newRow("5") << "5x5" << QSize(234, 272);
        // 5904 / 15 = 393.6 rounds to 394 and 6480 / 15 = 432; for 5, 3504 / 15 = 233.6 gives 234
        // and 4080 / 15 = 272.
        QTest::newRow("10") << "10x10 (default)" << QSize(394, 432);
        QTest::newRow("25") << "25x25" << QSize(874, 912);
        QTest::newRow("30") << "30x30 (rock'n roll !!)" << QSize(1034, 1072);
    }
    void windowOuterSizeFollowsTheGrid() {
        QFETCH(QString, choix);
        QFETCH(QSize, pixels);
        Form1 f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        const QPoint avant = f.pos();
        f.options().gridSizeChoice = choix.toStdString();
        f.btn_play_Click();
        QCOMPARE(f.frameGeometry().size(), pixels);
        // Resizing for a new grid keeps the window's top-left corner where it was.
        QCOMPARE(f.pos(), avant);
    }

    void cellOneOneSitsOneCellInsideTheClientArea() {
        Form1 f;
        f.show();
        f.btn_play_Click();
        const auto c11 = f.surface().etatCase(1, 1);
        QVERIFY(c11);
        // 480 twips / 15 = 32 pixels: the first cell starts one cell in from the client area's
        // corner and is one cell wide.
        QCOMPARE(c11->rectPixels, QRect(32, 32, 32, 32));
        QVERIFY(c11->visible);
        // The client area starts right below the menu bar.
        QCOMPARE(f.surface().geometry().top(), f.menuBar()->geometry().bottom() + 1);
        const auto c1010 = f.surface().etatCase(10, 10);
        // Cell (10,10) ends at 11 * 32 = 352 pixels, one cell past the first cell's offset plus
        // ten cells.
        QCOMPARE(c1010->rectPixels.bottomRight() + QPoint(1, 1), QPoint(352, 352));
        QVERIFY(!f.surface().etatCase(11, 1));
    }

    void aSmallerGameRemovesTheCellsOfALargerOne() {
        Form1 f;
        f.options().gridSizeChoice = "20x20";
        f.btn_play_Click();
        QCOMPARE(f.surface().nombreDeCases(), std::size_t{400});
        f.options().gridSizeChoice = "5x5";
        f.btn_play_Click();
        QCOMPARE(f.surface().nombreDeCases(), std::size_t{25});
        // Cells of the larger grid are removed from the surface, not just hidden.
        QVERIFY(!f.surface().etatCase(6, 1));
        QVERIFY(!f.surface().etatCase(20, 20));
    }

    void cellsShowTheImageOfTheirBubble() {
        Form1 f;
        f.btn_play_Click();
        Grille& g = f.grilleCourante();
        for (const bille& b : g.billes())
            QCOMPARE(f.surface().etatCase(b.pos_X(), b.pos_Y())->support,
                     "Picture" + std::to_string(b.couleur()) + (b.selected() ? "_sel" : ""));
        bille& b = g.getBille(3, 4);
        b.setSpecial(false);
        b.setCouleur(3);
        b.setSelected(true);
        f.grilleCourante().montrer(b);
        QCOMPARE(f.surface().etatCase(b.pos_X(), b.pos_Y())->support, std::string("Picture3_sel"));
        b.setSelected(false);
        f.grilleCourante().montrer(b);
        QCOMPARE(f.surface().etatCase(b.pos_X(), b.pos_Y())->support, std::string("Picture3"));
    }

    void pointerPositionBecomesACell_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<bool>("joue");
        QTest::newRow("top-left corner of the board") << 480 << 480 << true;
        QTest::newRow("left margin") << 479 << 480 << false;
        QTest::newRow("top strip") << 480 << 479 << false;
        // For a 10 grid the board spans twips 480 to 11 * 480 - 1 = 5279, so 5280 is the first
        // point past it.
        QTest::newRow("last column") << 5279 << 480 << true;
        QTest::newRow("past the last column") << 5280 << 480 << false;
        QTest::newRow("past the last row") << 480 << 5280 << false;
    }
    void pointerPositionBecomesACell() {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(bool, joue);
        Form1 f;
        f.btn_play_Click();
        remplir(f.grilleCourante(), 4);
        survoler(f, x, y);
        f.Form_Click();
        // remplir gives every cell the same colour, so any click on the board marks a group and
        // the preview shows a value other than the blank one.
        QCOMPARE(f.ScorePrev().text() != QStringLiteral(" "), joue);
    }

    void aClickBeforeAnyMoveIsOutsideTheBoard() {
        Form1 f;
        f.btn_play_Click();
        // No MouseMove has given the form a pointer position yet, so the click does not land on a
        // cell.
        f.Form_Click();
        QCOMPARE(f.ScorePrev().text(), QStringLiteral(" "));
    }

    void realDoubleClickPlaysExactlyTwoClicks() {
        Form1 f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.btn_play_Click();
        Grille& g = f.grilleCourante();
        f.options().megaShift = 0;
        seulePaireEnHautAGauche(g, f);
        // 32 + 40 = 72 pixels falls in column 2 (64 to 95) and 42 in row 1 (32 to 63).
        const QPoint cellule(32 + 40, 32 + 10); // pixels inside cell (2, 1)
        // Through the window, as a pointer moves; moving a widget's pointer would warp the
        // cursor, which Wayland allows no client.
        QTest::mouseMove(f.windowHandle(), f.surface().mapTo(&f, cellule));
        // Press, release, double-click, release: select then destroy, and nothing more.
        QTest::mousePress(&f.surface(), Qt::LeftButton, {}, cellule);
        QTest::mouseRelease(&f.surface(), Qt::LeftButton, {}, cellule);
        // The first click marks the pair of two bubbles, worth 2 points, and the preview shows
        // that value.
        QCOMPARE(f.ScorePrev().text(), QStringLiteral("Next : 2"));
        QTest::mouseDClick(&f.surface(), Qt::LeftButton, {}, cellule);
        QCOMPARE(f.ScoreGlomerix().text(), QStringLiteral("Score : 2"));
        // After the burst the preview drops its number; a further play would have changed it
        // again.
        QCOMPARE(f.ScorePrev().text(), QStringLiteral("Next :"));
        // A third play would have selected whatever fell into the cell.
        for (const bille& b : g.billes())
            QVERIFY(!b.selected());
    }

    void oneClickPaintsOnceAndOnlyTheCellsItChanged() {
        Form1 f;
        f.options().gridSizeChoice = "30x30 (rock'n roll !!)";
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.btn_play_Click();
        Grille& g = f.grilleCourante();
        seulePaireEnHautAGauche(g, f);
        QCoreApplication::processEvents();
        CompteurPeinture compteur;
        f.surface().installEventFilter(&compteur);
        // 2 * 480 + 10 = 970 twips lands in column 2 and 490 in row 1, so the click marks the pair
        // at (1,1) and (2,1), whose pixels span x 32 to 95: the expected rectangle (32, 32, 64,
        // 32).
        survoler(f, 2 * 480 + 10, 480 + 10);
        f.Form_Click();
        QCoreApplication::processEvents();
        QCOMPARE(compteur.peintures, 1);
        // Besides the preview field, only the two marked cells were painted.
        QCOMPARE(compteur.zone.subtracted(f.ScorePrev().geometry()).boundingRect(),
                 QRect(32, 32, 64, 32));
        f.surface().removeEventFilter(&compteur);
    }

    void menusHaveTheirCaptionsAndKeys() {
        Form1 f;
        const QList<QAction*> barre = f.menuBar()->actions();
        // The additions' own menu sits just before "?"; the game's menus keep their places and
        // entries.
        QCOMPARE(barre.size(), 4);
        QCOMPARE(barre[0]->text(), QStringLiteral("&Game"));
        QCOMPARE(barre[1]->text(), QStringLiteral("&Undo"));
        // The added menu is found by object name, not by its caption.
        QCOMPARE(barre[2]->objectName(), QStringLiteral("Extras"));
        QCOMPARE(barre[3]->text(), QStringLiteral("?"));
        QStringList jeu;
        for (QAction* a : barre[0]->menu()->actions())
            jeu << a->objectName() + "|" + a->text() + "|" + a->shortcut().toString();
        QCOMPARE(jeu,
                 QStringList({"Newgame|New game|F2", "Cancel_menu|&Undo|F8",
                              "HighScore2|&High Score|", "Options|&Options|", "Exit_menu|&Exit|"}));
        QStringList aide;
        for (QAction* a : barre[3]->menu()->actions())
            aide << a->objectName() + "|" + a->text() + "|" + a->shortcut().toString();
        QCOMPARE(aide, QStringList({"Help_menu|&Help|F1", "AboutGlomerix|About Glomerix ...|"}));
    }

    void keysStartAGameAndUndo() {
        if (QGuiApplication::platformName() == QLatin1String("wayland"))
            QSKIP("On Wayland the compositor gives the keyboard focus, and a headless one has no "
                  "keyboard: window shortcuts cannot fire");
        Form1 f;
        f.options().megaShift = 0;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QTest::keyClick(&f, Qt::Key_F2);
        QCOMPARE(f.grilleCourante().xmax(), std::int16_t{10});
        Grille& g = f.grilleCourante();
        remplir(g, 5);
        g.getBille(10, 10).setCouleur(6);
        g.getBille(9, 10).setCouleur(6);
        // 10 * 480 + 1 twips is the top-left of cell (10,10); the first click marks the pair with
        // (9,10) and the second bursts it for 2 points.
        survoler(f, 10 * 480 + 1, 10 * 480 + 1);
        f.Form_Click();
        f.Form_Click();
        QCOMPARE(f.ScoreGlomerix().text(), QStringLiteral("Score : 2"));
        // After a burst the keyboard focus goes to the hidden field.
        QVERIFY(f.TextFocus().hasFocus());
        QTest::keyClick(&f, Qt::Key_F8);
        QCOMPARE(f.ScoreGlomerix().text(), QStringLiteral("Score : 0"));
        // Undo restores the burst bubbles still marked, both in the grid and in the drawn image,
        // so one more click bursts them again.
        QVERIFY(g.getBille(10, 10).selected());
        QCOMPARE(f.surface().etatCase(10, 10)->support, std::string("Picture6_sel"));
        // The menu-bar entry undoes as well, and a second undo changes nothing.
        f.action("undo")->trigger();
        QCOMPARE(f.ScoreGlomerix().text(), QStringLiteral("Score : 0"));
        // Since the pair came back marked, a single click replays the burst.
        f.Form_Click();
        QCOMPARE(f.ScoreGlomerix().text(), QStringLiteral("Score : 2"));
    }

    void undoAfterANewGameDoesNothing() {
        Form1 f;
        f.btn_play_Click();
        f.annuler();
        // Nothing has burst, so undo leaves the score field blank as a new game set it.
        QCOMPARE(f.ScoreGlomerix().text(), QStringLiteral(" "));
    }

    void exitAsksFirstAndCancelKeepsTheGame() {
        Form1 f;
        f.btn_play_Click();
        QString question;
        Dialogues::installerRepondeur(Dialogues::Repondeur{[&](const QString& t) {
                                                               question = t;
                                                               // False answers no to the exit question, so the game
                                                               // must stay as it was.
                                                               return false;
                                                           },
                                                           {}});
        f.action("Exit_menu")->trigger();
        QCOMPARE(question, QStringLiteral("Exit Glomerix ?"));
        QVERIFY(f.etat().partieEnCours);
        QCOMPARE(f.grilleCourante().xmax(), std::int16_t{10});
    }

    void gameOverOpensTheGameOverWindowAfresh() {
        Form1 f;
        int ouvertures = 0;
        f.setFabrique(NomFenetre::PartieTerminee, [&](Form1& parent) {
            ++ouvertures;
            return new FenetreGlomerix(&parent, QStringLiteral("PartieTerminee"), 4635, 2250);
        });
        f.options().gridSizeChoice = "5x5";
        f.options().megaShift = 0;
        f.btn_play_Click();
        Grille& g = f.grilleCourante();
        seulePaireEnHautAGauche(g, f);
        survoler(f, 480, 480);
        f.Form_Click();
        f.Form_Click();
        // The game-over window opens only once control returns to the event loop, which
        // QTRY_COMPARE lets run.
        QCOMPARE(ouvertures, 0); // once the click has returned
        QTRY_COMPARE(ouvertures, 1);
        QVERIFY(f.fenetre(NomFenetre::PartieTerminee));
        // A second game over while the window is open opens a new one.
        f.ouvrirPartieTerminee();
        QCOMPARE(ouvertures, 2);
    }

    void openingAnOpenWindowOnlyShowsIt() {
        Form1 f;
        int creations = 0;
        f.setFabrique(NomFenetre::HighScore, [&](Form1& parent) {
            ++creations;
            return new FenetreGlomerix(&parent, QStringLiteral("High Score"), 5535, 3975);
        });
        f.action("HighScore2")->trigger();
        f.action("HighScore2")->trigger();
        // The second trigger finds the window already open and only shows it, so the factory runs
        // once.
        QCOMPARE(creations, 1);
        f.fenetre(NomFenetre::HighScore)->close();
        // The closed window goes away only once deferred deletions are processed; after that
        // fenetre returns null and a trigger builds a new window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!f.fenetre(NomFenetre::HighScore));
        f.action("HighScore2")->trigger();
        QCOMPARE(creations, 2);
    }
};

QTEST_MAIN(TestForm1)
#include "tst_form1.moc"
