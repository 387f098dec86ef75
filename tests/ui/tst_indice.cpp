// Tests of the Hint command: the H key and the menu entry mark the solver's group as a first click.
#include "Aleatoire.h"
#include "Form1.h"
#include "Grille.h"
#include "Indice.h"
#include "Module1.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

#include "SansClavierSousWayland.h"

namespace {

// One string a row from the top, one character a cell: '.' empty, '2'..'9' ordinary colours.
void poser(Form1& f, const QStringList& rangees) {
    Grille& g = f.grilleCourante();
    for (int x = 1; x <= g.xmax(); ++x)
        for (int y = 1; y <= g.ymax(); ++y) {
            bille& b = g.getBille(x, y);
            const QChar c = rangees[y - 1][x - 1];
            b.setSpecial(false);
            b.setSelected(false);
            if (c == '.') {
                b.setActive(false);
            } else {
                b.setActive(true);
                b.setCouleur(static_cast<std::int16_t>(c.digitValue()));
            }
            f.grilleCourante().montrer(b);
        }
}

QStringList marquees(Form1& f) {
    QStringList l;
    Grille& g = f.grilleCourante();
    for (int x = 1; x <= g.xmax(); ++x)
        for (int y = 1; y <= g.ymax(); ++y)
            if (g.getBille(x, y).selected())
                l << QString("%1,%2").arg(x).arg(y);
    return l;
}

// A 5 x 5 game in which the best line starts with the pair of 3s between the two pairs of 2s
// (taking it joins them), while a greedy player would take a pair of 2s.
const QStringList plateau = {"23456", "34567", "45674", "56745", "22332"};
const QStringList paireDu3 = {"3,5", "4,5"};

} // namespace

class TestIndice : public QObject {
    Q_OBJECT

private slots:
    void init() { graineAleatoire(77); }

    void theHintEntryIsInTheExtrasMenuWithItsKey() {
        Form1 f;
        QAction* extras = f.menuBar()->actions().at(2);
        QCOMPARE(extras->objectName(), QStringLiteral("Extras"));
        QStringList entrees;
        for (QAction* a : extras->menu()->actions())
            entrees << a->objectName() + "|" + a->text() + "|" + a->shortcut().toString();
        QVERIFY2(entrees.contains("Hint|Hint|H"), qPrintable(entrees.join(' ')));
    }

    // H from the keyboard, the focus in the hidden field as it is during play: the group is
    // marked and previewed as a first click would; the next click destroys it.
    void hMarksTheSuggestedGroupAndTheNextClickDestroysIt_data() {
        QTest::addColumn<bool>("surLeChamp");
        QTest::newRow("key sent to the window") << false;
        QTest::newRow("key sent to the focus field") << true;
    }

    void hMarksTheSuggestedGroupAndTheNextClickDestroysIt() {
        SAUTER_SANS_CLAVIER_SOUS_WAYLAND();
        QFETCH(bool, surLeChamp);
        Form1 f;
        f.options().megaShift = 0;
        f.options().gridSizeChoice = "5x5";
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QTest::keyClick(&f, Qt::Key_F2);
        poser(f, plateau);
        f.TextFocus().setFocus();
        QTRY_VERIFY(f.TextFocus().hasFocus());
        const QString texteCache = f.TextFocus().text();

        QTest::keyClick(surLeChamp ? static_cast<QWidget*>(&f.TextFocus()) : &f, Qt::Key_H);
        QCOMPARE(marquees(f), paireDu3);
        QCOMPARE(f.ScorePrev().text(), QStringLiteral("Next : 2"));
        QCOMPARE(f.ScoreGlomerix().text(), QStringLiteral(" "));
        QCOMPARE(f.TextFocus().text(), texteCache); // the letter was not typed
        QCOMPARE(f.cursor().shape(), Qt::ArrowCursor);

        f.Form_MouseMove(4 * 480 + 10, 5 * 480 + 10);
        f.Form_Click();
        QCOMPARE(f.ScoreGlomerix().text(), QStringLiteral("Score : 2"));
        QVERIFY(marquees(f).isEmpty());
    }

    // Another group marked: it is unmarked and the suggested one marked, nothing destroyed; a
    // hint when the suggested group is the marked one leaves it marked. Score and undo unchanged.
    void hReplacesAMarkedGroupAndLeavesScoreAndUndoAlone() {
        Form1 f;
        f.options().megaShift = 0;
        f.options().gridSizeChoice = "5x5";
        f.btn_play_Click();
        poser(f, plateau);
        // A first move elsewhere, so that there is a score and an undo snapshot to keep.
        f.Form_MouseMove(5 * 480 + 10, 3 * 480 + 10);
        Grille& g = f.grilleCourante();
        g.getBille(5, 4).setCouleur(4); // the 4s at (5, 3), (5, 4) and (4, 4) make a group of three
        f.Form_Click();
        f.Form_Click();
        QCOMPARE(f.ScoreGlomerix().text(), QStringLiteral("Score : 6"));
        const std::int32_t score = f.etat().score;
        const bool annulable = f.etat().annulationPossible;
        const std::vector<Instantane> historique = f.etat().historique;

        f.Form_MouseMove(1 * 480 + 10, 5 * 480 + 10); // the pair of 2s on the left
        f.Form_Click();
        QCOMPARE(marquees(f), QStringList({"1,5", "2,5"}));
        QVERIFY(f.action("Hint") != nullptr);
        f.action("Hint")->trigger();
        // One group marked, the one the preview counts: the pair of 2s is no longer marked alone
        // unless the hint chose it.
        const QStringList suggere = marquees(f);
        const qsizetype n = suggere.size();
        QVERIFY(n >= 2);
        QCOMPARE(f.ScorePrev().text(), "Next : " + QString::number(n * (n - 1)));
        f.action("Hint")->trigger();
        QCOMPARE(marquees(f), suggere); // the same group, still marked, not destroyed

        QCOMPARE(f.etat().score, score);
        QCOMPARE(f.etat().annulationPossible, annulable);
        QCOMPARE(f.etat().historique.size(), historique.size());
        for (std::size_t i = 0; i < historique.size(); ++i) {
            QCOMPARE(f.etat().historique[i].score, historique[i].score);
            QVERIFY(f.etat().historique[i].premierClic == historique[i].premierClic);
            QVERIFY(f.etat().historique[i].contenus == historique[i].contenus);
        }
        f.annuler();
        QCOMPARE(f.ScoreGlomerix().text(), QStringLiteral("Score : 0"));
    }

    // Before any game, and on a board with no move left, H changes nothing.
    void hDoesNothingWithoutAGameOrAMove() {
        Form1 f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QTest::keyClick(&f, Qt::Key_H);
        QCOMPARE(f.ScorePrev().text(), QString());
        QCOMPARE(f.grilleCourante().xmax(), std::int16_t{0});

        f.options().gridSizeChoice = "5x5";
        f.btn_play_Click();
        poser(f, {"23232", "32323", "23232", "32323", "23232"});
        QVERIFY(f.grilleCourante().isPartieTerminee());
        f.ScorePrev().setText(QStringLiteral("Next :"));
        QTest::keyClick(&f, Qt::Key_H);
        QVERIFY(marquees(f).isEmpty());
        QCOMPARE(f.ScorePrev().text(), QStringLiteral("Next :"));

        // A game that has ended (the game-over window cleared the running flag): nothing either.
        poser(f, plateau);
        f.etat().partieEnCours = false;
        QTest::keyClick(&f, Qt::Key_H);
        QVERIFY(marquees(f).isEmpty());
    }

    // Only H is taken from the hidden field: other letters reach it as before.
    void otherKeysStillReachTheFocusField() {
        SAUTER_SANS_CLAVIER_SOUS_WAYLAND();
        Form1 f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.TextFocus().setFocus();
        QTRY_VERIFY(f.TextFocus().hasFocus());
        const QString avant = f.TextFocus().text();
        QTest::keyClick(&f.TextFocus(), Qt::Key_J);
        QCOMPARE(f.TextFocus().text(), avant + "j");
    }

    // On the largest board the hint gives a group whatever the time it had.
    void theLargestBoardGetsAHint() {
        Form1 f;
        f.options().gridSizeChoice = "30x30 (rock'n roll !!)";
        f.btn_play_Click();
        QVERIFY(f.action("Hint") != nullptr);
        f.action("Hint")->trigger();
        QVERIFY(marquees(f).size() >= 1);
        QVERIFY(f.ScorePrev().text().startsWith("Next : "));
    }
};

QTEST_MAIN(TestIndice)
#include "tst_indice.moc"
