// What the game says to a player who plays by ear: the words for each event, and that each play,
// hint, undo, new game and end says them once, through the screen readers' notification.
#include "AccessiblePlateau.h"
#include "AnnonceAccessible.h"
#include "Commentateur.h"
#include "Form1.h"
#include "Grille.h"
#include "Indice.h"
#include "SansClavierSousWayland.h"
#include "SeulePaire.h"
#include "SurfacePlateau.h"

#include <QAccessible>
#include <QLineEdit>
#include <QtTest>

namespace {

// The notifications that appeared, by their text.
QStringList dites;
// The cells given the focus, by name.
QStringList focalisees;

void capter(QAccessibleEvent* e) {
    QAccessibleInterface* i = e->accessibleInterface();
    if (!i)
        return;
    if (e->type() == QAccessible::ObjectShow && i->role() == QAccessible::Notification)
        dites << i->text(QAccessible::Name);
    if (e->type() == QAccessible::Focus)
        focalisees << i->text(QAccessible::Name);
}

void cliquerCase(Form1& f, int x, int y) {
    f.Form_MouseMove(x * 480 + 100, y * 480 + 100);
    f.Form_Click();
}

} // namespace

class TestCommentateur : public QObject {
    Q_OBJECT

private slots:
    void init() {
        AccessiblePlateau::installerEnregistreur(capter);
        dites.clear();
        focalisees.clear();
    }
    void cleanup() { AccessiblePlateau::installerEnregistreur(nullptr); }

    void wordsSayCountColourPointsAndFactor_data() {
        QTest::addColumn<QString>("dit");
        QTest::addColumn<QString>("attendu");
        const struct {
            QString dit;
            const char* attendu;
        } cas[] = {
            {Commentateur::groupe(4, 2, 12, 1), "4 blue bubbles, 12 points"},
            {Commentateur::groupe(4, 2, 36, 3), "4 blue bubbles, 36 points, times 3"},
            {Commentateur::groupe(2, 9, 10, 5), "2 cyan bubbles, 10 points, times 5"},
            {Commentateur::groupe(1, 3, 0, 1), "1 yellow bubble alone, 0 points"},
            {Commentateur::groupe(1, 106, 0, 1), "times 3 alone, 0 points"},
            {Commentateur::groupe(1, 1, 0, 1), "Empty cell, 0 points"},
            {Commentateur::groupe(5, 104, 20, 1), "5 special bubbles, 20 points"},
            {Commentateur::eclatement(12, 40), "12 points won, score 40"},
            {Commentateur::annulation(28), "Last burst undone, score 28"},
            {Commentateur::rienAAnnuler(), "Nothing to undo"},
            {Commentateur::finDePartie(240), "Game over, score 240"},
            {Commentateur::nouvellePartie(10), "New game, 10 by 10"},
            {Commentateur::indice(QStringLiteral("3 teal bubbles, 6 points")),
             "Hint: 3 teal bubbles, 6 points"},
            {Commentateur::aucunIndice(), "No hint: no game in play"},
        };
        for (const auto& c : cas)
            QTest::newRow(c.attendu) << c.dit << QString::fromLatin1(c.attendu);
    }
    void wordsSayCountColourPointsAndFactor() {
        QFETCH(QString, dit);
        QFETCH(QString, attendu);
        QCOMPARE(dit, attendu);
    }

    // A lone bubble, a group, and an undo with nothing to undo: one news each.
    void eachPlaySaysWhatItMarked() {
        Form1 f;
        partieAUnePaire(f);
        dites.clear();
        cliquerCase(f, 3, 3);
        cliquerCase(f, 2, 1);
        f.annuler(); // nothing burst yet
        QCOMPARE(dites, (QStringList{"1 blue bubble alone, 0 points", "2 magenta bubbles, 2 points",
                                     "Nothing to undo"}));
    }

    // Two bursts, then two undos: each says the score before the last burst.
    void anUndoSaysTheScoreItGoesBackTo() {
        Form1 f;
        f.options().gridSizeChoice = "5x5";
        f.options().megaShift = 0;
        f.options().extraBalls = 0;
        f.btn_play_Click();
        // A pair and a triple, far apart, on a checkerboard.
        Grille& g = f.grilleCourante();
        for (int x = 1; x <= 5; ++x)
            for (int y = 1; y <= 5; ++y) {
                bille& b = g.getBille(x, y);
                b.setSpecial(false);
                b.setActive(true);
                const bool paire = y == 5 && x <= 2;
                const bool triple = y == 5 && x >= 4;
                b.setCouleur(static_cast<std::int16_t>(paire ? 4 : triple ? 6 : 2 + (x + y) % 2));
                g.montrer(b);
            }
        g.getBille(3, 5).setCouleur(5);
        g.montrer(g.getBille(3, 5));
        cliquerCase(f, 1, 5);
        cliquerCase(f, 1, 5);
        cliquerCase(f, 4, 5);
        cliquerCase(f, 4, 5);
        dites.clear();
        f.annuler();
        f.annuler();
        QCOMPARE(dites, (QStringList{"Last burst undone, score 2", "Last burst undone, score 2"}));
    }

    // The last burst and the end are said together, before the game-over window opens; the
    // play that ended it says nothing more.
    void theEndSaysTheLastBurstThenGameOverWithTheScore() {
        Form1 f;
        partieAUnePaire(f);
        cliquerCase(f, 1, 1);
        dites.clear();
        cliquerCase(f, 1, 1);
        QCOMPARE(dites, QStringList{"2 points won, score 2. Game over, score 2"});
        // The next game says itself afresh.
        dites.clear();
        f.btn_play_Click();
        QCOMPARE(dites.size(), 1);
        QVERIFY2(dites.first().startsWith(QStringLiteral("New game, 5 by 5. Column 5, row 5: ")),
                 qPrintable(dites.first()));
    }

    // The hint takes the cursor onto the group and says the group.
    void theHintMovesTheCursorOntoTheGroupAndSaysIt() {
        Form1 f;
        partieAUnePaire(f);
        dites.clear();
        auto* indice = f.findChild<Indice*>();
        QVERIFY(indice && indice->montrer());
        QCOMPARE(dites, QStringList{"Hint: 2 magenta bubbles, 2 points"});
        const QPoint c = f.surface().curseur();
        QVERIFY2(c == QPoint(1, 1) || c == QPoint(2, 1),
                 qPrintable(QStringLiteral("%1,%2").arg(c.x()).arg(c.y())));
        QVERIFY(!focalisees.isEmpty());
        QVERIFY2(focalisees.last().endsWith(QStringLiteral(": magenta, marked")),
                 qPrintable(focalisees.last()));
    }

    // Before the first game and after the end the hint has nothing to mark, and says so.
    void theHintSaysWhenThereIsNothingToMark() {
        Form1 f;
        auto* indice = f.findChild<Indice*>();
        QVERIFY(indice && !indice->montrer());
        partieAUnePaire(f);
        cliquerCase(f, 1, 1);
        cliquerCase(f, 1, 1);
        dites.clear();
        QVERIFY(!indice->montrer());
        QCOMPARE(dites, QStringList{"No hint: no game in play"});
    }

    // With a screen reader the cursor is on the board from the new game on; the news names its
    // cell.
    void aNewGameShowsTheCursorToAScreenReadersUser() {
        Form1 f;
        f.options().gridSizeChoice = "5x5";
        f.btn_play_Click();
        QCOMPARE(f.surface().curseur(), QPoint(5, 5));
        QCOMPARE(dites.size(), 1);
        const auto coin = f.surface().etatCase(5, 5);
        QVERIFY(coin);
        QCOMPARE(dites.first(), QStringLiteral("New game, 5 by 5. ") +
                                    AccessiblePlateau::nomCase(5, 5, coin->code, coin->marquee));
        QCOMPARE(f.commentateur().dernier(), dites.first());
    }

    // Nothing of this for a player without assistive technology: no news, no cursor.
    void silentAndCursorlessWithoutAssistiveTechnology() {
        AccessiblePlateau::installerEnregistreur(nullptr);
        Form1 f;
        partieAUnePaire(f);
        cliquerCase(f, 1, 1);
        cliquerCase(f, 1, 1);
        f.annuler();
        QVERIFY(!f.surface().curseurVisible());
        QVERIFY(f.commentateur().dernier().isEmpty());
        QVERIFY(dites.isEmpty());
    }

    // After a burst the hidden field takes the keyboard focus; screen readers are not told of it
    // (it has no valid object) but are told again that the cursor's cell has the focus.
    void theCursorsCellKeepsTheFocusWhenTheHiddenFieldTakesIt() {
        SAUTER_SANS_CLAVIER_SOUS_WAYLAND();
        Form1 f;
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        partieAUnePaire(f);
        f.surface().placerCurseur(3, 3);
        f.ScorePrev().setFocus();
        QTRY_VERIFY(f.ScorePrev().hasFocus());
        QCoreApplication::processEvents();
        focalisees.clear();
        f.TextFocus().setFocus();
        QTRY_VERIFY(f.TextFocus().hasFocus());
        QTRY_COMPARE(focalisees.size(), 1);
        QVERIFY2(focalisees.first().startsWith(QStringLiteral("Column 3, row 3: ")),
                 qPrintable(focalisees.first()));
        QAccessibleInterface* champ = QAccessible::queryAccessibleInterface(&f.TextFocus());
        QVERIFY(champ && !champ->isValid());
    }
};

QTEST_MAIN(TestCommentateur)
#include "tst_commentateur.moc"
