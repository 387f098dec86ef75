// Tests of the high-score window: the list, its refresh, the reset and the way to the submission.
#include "Dialogues.h"
#include "Form1.h"
#include "Module_fichier.h"
#include "formHighScore.h"
#include "formPartieTerminee.h"
#include "formSubmitHS.h"

#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include "ConfigurationTemporaire.h"
#include "Disposition.h"

#include <memory>

namespace {

// Collects the list's texts in display order, so that a whole list can be compared in one
// QCOMPARE.
QStringList lignes(const formHighScore& w) {
    QStringList l;
    for (int i = 0; i < w.List1->count(); ++i)
        l << w.List1->item(i)->text();
    return l;
}

QString lu(const char* cle) {
    return QString::fromStdString(getValeur(cle));
}

// Registers the factories of the high-score, submission and game-over windows, which are the ones
// these tests open or expect Form1 to open.
void brancher(Form1& f) {
    f.setFabrique(NomFenetre::HighScore, [](Form1& p) { return new formHighScore(p); });
    f.setFabrique(NomFenetre::SubmitHS, [](Form1& p) { return new formSubmitHS(p); });
    f.setFabrique(NomFenetre::PartieTerminee, [](Form1& p) { return new formPartieTerminee(p); });
}

// Opens the window the way the player does, through the "HighScore2" menu action. Returns null if
// the window Form1 holds under that name is not a formHighScore.
formHighScore* ouvrir(Form1& f) {
    f.action("HighScore2")->trigger();
    return qobject_cast<formHighScore*>(f.fenetre(NomFenetre::HighScore));
}

// The line listed under a size with no stored record. Both score and holder read the NON_RENSEIGNE
// placeholder, after twelve leading blanks.
const QString pasRenseigne =
    QStringLiteral("            High score : NON_RENSEIGNE by NON_RENSEIGNE");

} // namespace

// Each test runs on its own temporary configuration, with a scripted answerer in place of the
// question and name boxes.
class TestHighScore : public QObject {
    Q_OBJECT

    std::unique_ptr<ConfigurationTemporaire> configuration_;
    // Texts of the yes/no questions asked during one test, in order. The reset test checks there
    // is exactly one.
    QStringList questions_;
    // The answer the scripted yes/no box gives. The reset test sets it per row, so that OK and
    // Cancel both run.
    bool reponseOk_ = true;

private slots:
    void init() {
        // A new temporary configuration per test, so that records written by one test never reach
        // the next.
        configuration_ = std::make_unique<ConfigurationTemporaire>();
        QVERIFY(configuration_->valide());
        questions_.clear();
        // The question answerer records the text and returns reponseOk_. The name answerer answers
        // every name box with "New Holder".
        Dialogues::installerRepondeur(
            Dialogues::Repondeur{[this](const QString& texte) {
                                     questions_ << texte;
                                     return reponseOk_;
                                 },
                                 [](const QString&, const QString&, const QString&) {
                                     return QStringLiteral("New Holder");
                                 }});
    }
    // Uninstalls the scripted answerer after each test.
    void cleanup() { Dialogues::installerRepondeur(std::nullopt); }

    void layoutOfTheWindow() {
        Form1 f;
        brancher(f);
        formHighScore* w = ouvrir(f);
        // The window must open as a separate top-level window that does not block the main one.
        QVERIFY(w && w->isVisible() && w->isWindow() && !w->isModal());
        QCOMPARE(w->windowTitle(), QStringLiteral("High Score"));
        QCOMPARE(w->size(), QSize(369, 265));
        const ControleAttendu attendus[] = {
            {w->List1, "List1", std::nullopt, QRect(24, 16, 329, 173)},
            {w->Command1, "Command1", "&Init all high score", QRect(24, 216, 97, 33)},
            {w->Command2, "Command2", "Submit high score on internet !", QRect(144, 216, 129, 33)},
            {w->btn_close, "btn_close", "&Close", QRect(288, 216, 73, 33)},
        };
        QVERIFY(dispositionConforme(attendus));
    }

    void freshSystemListsFiveSizesAsNotFound() {
        Form1 f;
        brancher(f);
        formHighScore* w = ouvrir(f);
        // On a fresh configuration, five sizes are listed, each with the placeholder line. 25x25
        // does not appear at all.
        QCOMPARE(lignes(*w), (QStringList{"5x5 grid :", pasRenseigne, "10x10 grid :", pasRenseigne,
                                          "15x15 grid :", pasRenseigne, "20x20 grid :",
                                          pasRenseigne, "30x30 grid :", pasRenseigne}));
        // Looking at the list writes nothing.
        QCOMPARE(lu("HS_10x10_SCORE"), QStringLiteral("NON_RENSEIGNE"));
    }

    // Each line reads whole in the list's box, without scrolling sideways: the list's font is
    // lowered only as far as the lines need, and each line carries itself as its tooltip.
    void everyLineReadsWholeWithoutScrolling_data() {
        QTest::addColumn<QString>("nom"); // empty: a fresh system
        QTest::addColumn<bool>("policeReduite");
        QTest::newRow("fresh system") << QString() << true;
        QTest::newRow("short names") << "Ann" << false;
        QTest::newRow("long names") << "Jean-Luc de La Fontaine" << true;
    }
    void everyLineReadsWholeWithoutScrolling() {
        QFETCH(QString, nom);
        QFETCH(bool, policeReduite);
        // With a name, each listed size gets a seven-digit score and that name, which makes every
        // line longer. An empty name leaves the placeholder lines of a fresh system.
        if (!nom.isEmpty())
            for (const char* taille : {"05x05", "10x10", "15x15", "20x20", "30x30"}) {
                setValeur(std::string("HS_") + taille + "_SCORE", "1234567");
                setValeur(std::string("HS_") + taille + "_USER", nom.toStdString());
            }
        Form1 f;
        brancher(f);
        formHighScore* w = ouvrir(f);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(w->List1->count(), 10);
        // A maximum of 0 means the horizontal scrollbar has nowhere to scroll, so every line fits
        // the box's width.
        QCOMPARE(w->List1->horizontalScrollBar()->maximum(), 0);
        for (int i = 0; i < w->List1->count(); ++i)
            QCOMPARE(w->List1->item(i)->toolTip(), w->List1->item(i)->text());
        // The font is smaller than the window's exactly when the row expects it. Lines with "Ann"
        // fit as they are, while the placeholder lines and the long name need a smaller font.
        QCOMPARE(w->List1->font().pointSizeF() < w->font().pointSizeF(), policeReduite);

        // Filled again with short lines, the list takes the window's font back.
        setValeur("HS_05x05_USER", "Bo");
        // Zero scores drop those four sizes from the list. Only 5x5 remains, with score 1 by "Bo",
        // which gives two short lines.
        for (const char* cle :
             {"HS_10x10_SCORE", "HS_15x15_SCORE", "HS_20x20_SCORE", "HS_30x30_SCORE"})
            setValeur(cle, "0");
        setValeur("HS_05x05_SCORE", "1");
        // Calls initListeHS directly, so the list is refilled without any activation event.
        w->initListeHS();
        QCOMPARE(w->List1->count(), 2);
        QCOMPARE(w->List1->font(), w->font());
    }

    // Zero scores hide a size. 25x25 is never listed, even with a score of 999. The holder's
    // leading blank in " Ann" is kept, and the damaged "abc" is printed as stored.
    void listShowsRecordsButNeitherZeroScoresNor25x25() {
        for (const char* cle : {"HS_05x05_SCORE", "HS_10x10_SCORE", "HS_15x15_SCORE",
                                "HS_20x20_SCORE", "HS_25x25_SCORE", "HS_30x30_SCORE"})
            setValeur(cle, "0");
        setValeur("HS_15x15_SCORE", "1234");
        setValeur("HS_15x15_USER", " Ann");
        setValeur("HS_25x25_SCORE", "999");
        setValeur("HS_25x25_USER", "Hidden");
        setValeur("HS_30x30_SCORE", "abc"); // damaged by hand: shown as it reads
        setValeur("HS_30x30_USER", "-");
        Form1 f;
        brancher(f);
        formHighScore* w = ouvrir(f);
        QCOMPARE(lignes(*w), (QStringList{"15x15 grid :", "            High score : 1234 by  Ann",
                                          "30x30 grid :", "            High score : abc by -"}));
    }

    // The list is read again from the settings on each WindowActivate and each FocusIn event, so
    // changes made elsewhere show once the window is activated or focused.
    void listIsReadAgainOnActivationAndFocus() {
        Form1 f;
        brancher(f);
        formHighScore* w = ouvrir(f);
        QCOMPARE(w->List1->count(), 10);
        for (const char* cle : {"HS_05x05_SCORE", "HS_10x10_SCORE", "HS_15x15_SCORE",
                                "HS_20x20_SCORE", "HS_30x30_SCORE"})
            setValeur(cle, "0");
        QEvent activation(QEvent::WindowActivate);
        QApplication::sendEvent(w, &activation);
        // Every listed size now holds 0, so activation leaves the list empty.
        QCOMPARE(w->List1->count(), 0);
        setValeur("HS_05x05_SCORE", "5");
        QFocusEvent focus(QEvent::FocusIn);
        QApplication::sendEvent(w, &focus);
        // One size now has score 5. That gives one header line and one score line, two in all.
        QCOMPARE(w->List1->count(), 2);
        // Opening it again while open only shows it; it stays the same window.
        QCOMPARE(ouvrir(f), w);
    }

    void resetAsksThenClearsScoresAndKeepsHolders_data() {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }
    void resetAsksThenClearsScoresAndKeepsHolders() {
        QFETCH(bool, ok);
        reponseOk_ = ok;
        // All six sizes, 25x25 included, get a score of 100 and a holder named after the size.
        for (const char* taille : {"05x05", "10x10", "15x15", "20x20", "25x25", "30x30"}) {
            setValeur(std::string("HS_") + taille + "_SCORE", "100");
            setValeur(std::string("HS_") + taille + "_USER", std::string("Holder ") + taille);
        }
        Form1 f;
        brancher(f);
        formHighScore* w = ouvrir(f);
        // Command1 is the "&Init all high score" reset button.
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        QCOMPARE(questions_, QStringList{"Are you sure ?"});
        // After OK, every listed score is 0, so the list is empty. After Cancel, five sizes with
        // two lines each give 10.
        QCOMPARE(w->List1->count(), ok ? 0 : 10);
        for (const char* taille : {"05x05", "10x10", "15x15", "20x20", "25x25", "30x30"}) {
            // On OK, the reset writes "0" to every listed size but leaves 25x25 at 100. Holders
            // stay as they were whatever the answer.
            const bool remis = ok && QByteArray(taille) != "25x25";
            QCOMPARE(QString::fromStdString(getValeur(std::string("HS_") + taille + "_SCORE")),
                     remis ? QStringLiteral("0") : QStringLiteral("100"));
            QCOMPARE(QString::fromStdString(getValeur(std::string("HS_") + taille + "_USER")),
                     QStringLiteral("Holder ") + taille);
        }
        if (!ok)
            return;
        // The next record replaces the holder the reset left behind.
        f.options().gridSizeChoice = "10x10 (default)";
        // A score of 1 beats the reset's 0. The game-over check therefore asks the name, and the
        // scripted box answers "New Holder".
        f.etat().score = 1;
        f.ouvrirPartieTerminee();
        QEvent activation(QEvent::WindowActivate);
        // The high-score window is still open, so activation makes it read the new record.
        QApplication::sendEvent(w, &activation);
        QCOMPARE(lignes(*w),
                 (QStringList{"10x10 grid :", "            High score : 1 by New Holder"}));
    }

    void submitButtonOpensTheSubmissionAndCloseButtonCloses() {
        Form1 f;
        brancher(f);
        formHighScore* w = ouvrir(f);
        // Command2 must open the submission window.
        QTest::mouseClick(w->Command2, Qt::LeftButton);
        QVERIFY(qobject_cast<formSubmitHS*>(f.fenetre(NomFenetre::SubmitHS)));
        QVERIFY(f.fenetre(NomFenetre::SubmitHS)->isVisible());
        // btn_close removes only the high-score window. The submission window it opened stays
        // open.
        QTest::mouseClick(w->btn_close, Qt::LeftButton);
        QVERIFY(!f.fenetre(NomFenetre::HighScore));
        QVERIFY(f.fenetre(NomFenetre::SubmitHS));
    }
};

QTEST_MAIN(TestHighScore)
#include "tst_highscore.moc"
