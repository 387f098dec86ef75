// Tests of the game-over window: end of game, record check, name box, stored record.
#include "Dialogues.h"
#include "Form1.h"
#include "Module_fichier.h"
#include "SurfacePlateau.h"
#include "formPartieTerminee.h"
#include "formSubmitHS.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include "ConfigurationTemporaire.h"
#include "SansClavierSousWayland.h"

#include <functional>
#include <memory>

namespace {

// One name-box request as the answerer received it: the prompt, the title and the text offered in
// the box.
struct Demande {
    QString invite;
    QString titre;
    QString propose;
};

QString lu(const std::string& cle) {
    return QString::fromStdString(getValeur(cle));
}

} // namespace

// Each test gets a fresh temporary configuration and a scripted name box that records every
// request.
class TestPartieTerminee : public QObject {
    Q_OBJECT

    std::unique_ptr<ConfigurationTemporaire> configuration_;
    // Every name box asked during the test, in order. Its size counts how many times the record
    // check asked.
    QList<Demande> demandes_;
    // The name the scripted box returns. init sets it to "Ann Lee", and tests change it before
    // ending a game.
    QString reponse_;
    // Whether the submission window was open at the moment the name was asked.
    QList<bool> soumissionOuverteALaDemande_;
    // What happens while the name box is up, besides the player's answer.
    std::function<void()> pendantLaSaisie_;
    // Set by brancher so that the answerer can see which windows Form1 holds. Cleared in cleanup,
    // because the Form1 lives only inside the test.
    Form1* form1_ = nullptr;

    void brancher(Form1& f) {
        form1_ = &f;
        f.setFabrique(NomFenetre::PartieTerminee,
                      [](Form1& p) { return new formPartieTerminee(p); });
        f.setFabrique(NomFenetre::SubmitHS, [](Form1& p) { return new formSubmitHS(p); });
    }

    // A game on `taille` ends with `score` points: the game has ended and says so.
    static void finir(Form1& f, const char* taille, int score) {
        // Sets the grid choice, the score and the ended flag first, because partieTerminee works
        // from the state it finds.
        f.options().gridSizeChoice = taille;
        f.etat().score = score;
        f.etat().partieEnCours = false;
        f.partieTerminee();
        // The game-over steps come once the play that ended the game has returned.
        QVERIFY(!f.fenetre(NomFenetre::PartieTerminee) ||
                f.fenetre(NomFenetre::PartieTerminee)->isVisible());
        // Lets the deferred game-over steps run. After this, the name box has been answered and
        // any windows have been opened.
        QCoreApplication::processEvents();
    }

    // Activates the main window and lets every step that follows from it run.
    static void activerPrincipale(Form1& f) {
        // The spy is created before anything is activated. If the main window is already active,
        // the function returns at once.
        QSignalSpy activations(qApp, &QGuiApplication::focusWindowChanged);
        if (QApplication::activeWindow() == &f)
            return;
        f.activateWindow();
        QTRY_VERIFY(!activations.isEmpty());
        // The first focus change seen must be to the main window itself.
        QCOMPARE(activations.first().first().value<QWindow*>(), f.windowHandle());
        // Two passes, so that steps queued during the first pass also run.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

private slots:
    void init() {
        configuration_ = std::make_unique<ConfigurationTemporaire>();
        QVERIFY(configuration_->valide());
        demandes_.clear();
        soumissionOuverteALaDemande_.clear();
        reponse_ = QStringLiteral("Ann Lee");
        Dialogues::installerRepondeur(Dialogues::Repondeur{
            [](const QString& texte) {
                // No test here expects a yes/no question, so one that appears is reported and
                // answered No.
                qWarning("unexpected question %s", qPrintable(texte));
                return false;
            },
            [this](const QString& invite, const QString& titre, const QString& propose) {
                demandes_.append({invite, titre, propose});
                // Records whether Form1 held a submission window at the moment the name was asked.
                soumissionOuverteALaDemande_.append(form1_ &&
                                                    form1_->fenetre(NomFenetre::SubmitHS));
                // Lets a test act while the name box is up, before the answer returns.
                if (pendantLaSaisie_)
                    pendantLaSaisie_();
                return reponse_;
            }});
    }
    void cleanup() {
        Dialogues::installerRepondeur(std::nullopt);
        // Clears the test's hook and pointer so the next test starts without them.
        pendantLaSaisie_ = nullptr;
        form1_ = nullptr;
    }

    void windowShowsGameOverAndEndsTheGame() {
        Form1 f;
        brancher(f);
        // A score of 0 on a fresh system is not a record. The window must open and the game must
        // end, with no name asked.
        finir(f, "10x10 (default)", 0);
        QVERIFY(!f.etat().partieEnCours);
        auto* w = qobject_cast<formPartieTerminee*>(f.fenetre(NomFenetre::PartieTerminee));
        QVERIFY(w && w->isVisible());
        QVERIFY(w->isWindow() && !w->isModal());
        QCOMPARE(w->windowTitle(), QStringLiteral("PartieTerminee"));
        QCOMPARE(w->size(), QSize(309, 150));
        QCOMPARE(w->Par->objectName(), QStringLiteral("Par"));
        QCOMPARE(w->Par->text(), QStringLiteral("Game Over !!"));
        QCOMPARE(w->Par->geometry(), QRect(40, 32, 225, 41));
        QVERIFY(w->Par->alignment() & Qt::AlignHCenter);
        QCOMPARE(w->Par->font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(w->Par->font().pointSize(), 18);
        QVERIFY(w->Par->font().bold());
        QCOMPARE(w->btn_close->objectName(), QStringLiteral("btn_close"));
        QCOMPARE(w->btn_close->text(), QStringLiteral("&Close"));
        QCOMPARE(w->btn_close->geometry(), QRect(96, 104, 113, 33));
        QTest::mouseClick(w->btn_close, Qt::LeftButton);
        // Closing through btn_close removes the window from Form1 altogether.
        QVERIFY(!f.fenetre(NomFenetre::PartieTerminee));
    }

    void recordIsAStrictlyHigherScore_data() {
        QTest::addColumn<QString>("stocke"); // empty: nothing stored (a fresh system)
        QTest::addColumn<int>("score");
        QTest::addColumn<bool>("record");
        QTest::newRow("fresh system, nothing scored") << "" << 0 << false;
        QTest::newRow("fresh system, points") << "" << 12 << true;
        QTest::newRow("equal") << "500" << 500 << false;
        QTest::newRow("lower") << "500" << 499 << false;
        QTest::newRow("higher") << "500" << 501 << true;
        // A damaged best counts as beaten by any positive score, but not by 0. A record always
        // needs more than zero points.
        QTest::newRow("damaged best, points") << "abc" << 1 << true;
        QTest::newRow("damaged best, nothing scored") << "abc" << 0 << false;
        // A stored best beyond 32 bits must still compare as larger than the largest int, so
        // 2147483647 is no record.
        QTest::newRow("best beyond 32 bits") << "99999999999" << 2147483647 << false;
    }
    void recordIsAStrictlyHigherScore() {
        QFETCH(QString, stocke);
        QFETCH(int, score);
        QFETCH(bool, record);
        if (!stocke.isEmpty()) {
            setValeur("HS_10x10_SCORE", stocke.toStdString());
            setValeur("HS_10x10_USER", "Old Holder");
        }
        Form1 f;
        brancher(f);
        finir(f, "10x10 (default)", score);
        // The name is asked once, and the submission window opens, exactly when the score is a
        // record.
        QCOMPARE(demandes_.size(), record ? 1 : 0);
        QCOMPARE(bool(f.fenetre(NomFenetre::SubmitHS)), record);
        QVERIFY(f.fenetre(NomFenetre::PartieTerminee)->isVisible());
        if (record) {
            QCOMPARE(lu("HS_10x10_SCORE"), QString::number(score));
            QCOMPARE(lu("HS_10x10_USER"), QStringLiteral("Ann Lee"));
        } else {
            // Without a record, stored values stay as they were. A fresh system shows the starting
            // values "0" and "-".
            QCOMPARE(lu("HS_10x10_SCORE"), stocke.isEmpty() ? QStringLiteral("0") : stocke);
            QCOMPARE(lu("HS_10x10_USER"),
                     stocke.isEmpty() ? QStringLiteral("-") : QStringLiteral("Old Holder"));
        }
        // Every other entry got its starting values, 25x25 and 30x30 included.
        for (const char* cle : {"HS_05x05_SCORE", "HS_15x15_SCORE", "HS_20x20_SCORE",
                                "HS_25x25_SCORE", "HS_30x30_SCORE"})
            QCOMPARE(lu(cle), QStringLiteral("0"));
    }

    // The name box gives the activation back to the main window, its parent, when it closes; a
    // window manager may do so a moment later. The windows opened next come after that, so the
    // window opened last has the keyboard; a later turn of the player to the main window stays.
    void windowOpenedLastKeepsTheKeyboardAfterTheNameBox_data() {
        QTest::addColumn<bool>("record");
        QTest::newRow("record") << true;
        QTest::newRow("no record") << false;
    }
    void windowOpenedLastKeepsTheKeyboardAfterTheNameBox() {
        SAUTER_SANS_CLAVIER_SOUS_WAYLAND();
        QFETCH(bool, record);
        Form1 f;
        brancher(f);
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QWidget boite; // stands for the name box while it is up
        // Starts true, so a record row fails if the name box never sees the pointer.
        bool pointeurOccupe = true;
        pendantLaSaisie_ = [&] {
            pointeurOccupe = f.cursor().shape() == Qt::WaitCursor;
            boite.show();
            boite.activateWindow();
            // The box takes the activation while it is up, then hides, as a closing box does.
            QTRY_COMPARE(QApplication::activeWindow(), &boite);
            boite.hide();
            // The window manager hands the activation back late.
            QTimer::singleShot(150, &f, [&f] { f.activateWindow(); });
        };
        // A score of 100 on a fresh system is a record, and 0 is not. The game-over window must
        // end up active in both rows.
        finir(f, "10x10 (default)", record ? 100 : 0);
        QWidget* fin = f.fenetre(NomFenetre::PartieTerminee);
        QVERIFY(fin);
        QTRY_COMPARE(QApplication::activeWindow(), fin);
        // The wait goes past the late hand-back at 150 ms. The game-over window must still be
        // active after it.
        QTest::qWait(300); // past the late hand-back
        QCOMPARE(QApplication::activeWindow(), fin);
        if (record)
            QVERIFY(!pointeurOccupe); // the player types the name under the ordinary pointer
        // The player turns to the main window and clicks the board: it stays there.
        activerPrincipale(f);
        // Clicking the board must not take the activation away from the main window again.
        QTest::mouseClick(&f.surface(), Qt::LeftButton);
        QTest::qWait(100);
        QCOMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&f));
    }

    void nameBoxAsksThenTheSubmissionOpensOnTheNewRecord() {
        setValeur("HS_10x10_SCORE", "100");
        setValeur("HS_10x10_USER", "Old Holder");
        Form1 f;
        brancher(f);
        // A submission window left open shows the old record; the check replaces it.
        f.afficherFenetre(NomFenetre::SubmitHS);
        // The QPointer becomes null once that window is destroyed. The check below relies on this
        // to prove the old window was replaced.
        QPointer<FenetreGlomerix> ancienne = f.fenetre(NomFenetre::SubmitHS);
        reponse_ = QStringLiteral("Zoé Ünal");
        finir(f, "10x10 (default)", 4900);
        QCOMPARE(demandes_.size(), 1);
        // The prompt's two lines are joined by "\r".
        QCOMPARE(demandes_[0].invite,
                 QStringLiteral("You've achivied a high score !!!\rPlease enter your name :"));
        QCOMPARE(demandes_[0].titre, QStringLiteral("HIGH SCORE !"));
        QCOMPARE(demandes_[0].propose, QStringLiteral("My name is Joe"));
        QVERIFY(soumissionOuverteALaDemande_[0]); // the old one, not yet replaced
        QVERIFY(!ancienne);
        auto* soumission = qobject_cast<formSubmitHS*>(f.fenetre(NomFenetre::SubmitHS));
        QVERIFY(soumission && soumission->isVisible());
        QCOMPARE(soumission->score_text->text(), QStringLiteral("4900"));
        QCOMPARE(soumission->name_text->text(), QStringLiteral("Zoé Ünal"));
        QVERIFY(f.fenetre(NomFenetre::PartieTerminee)->isVisible());
    }

    void nameIsStoredAsTypedOrAsThreeDashes_data() {
        QTest::addColumn<QString>("reponse");
        QTest::addColumn<QString>("stocke");
        // Rows check which names are replaced. A cancelled box or a name of only blanks is stored
        // as "---". Anything else is kept exactly, including blanks at either end, '=', ';' and
        // accents.
        QTest::newRow("cancelled") << ""
                                   << "---";
        QTest::newRow("blanks only") << "    "
                                     << "---";
        QTest::newRow("leading blank kept") << " Ann"
                                            << " Ann";
        QTest::newRow("trailing blank kept") << "Ann Lee "
                                             << "Ann Lee ";
        QTest::newRow("dashes typed") << "---"
                                      << "---";
        QTest::newRow("accented") << QStringLiteral("Zoé Ünal") << QStringLiteral("Zoé Ünal");
        QTest::newRow("equals sign and semicolon") << "a=b;c"
                                                   << "a=b;c";
    }
    void nameIsStoredAsTypedOrAsThreeDashes() {
        QFETCH(QString, reponse);
        QFETCH(QString, stocke);
        reponse_ = reponse;
        Form1 f;
        brancher(f);
        // The grid choice "5x5" stores its record under the HS_05x05 keys.
        finir(f, "5x5", 42);
        QCOMPARE(demandes_.size(), 1);
        QCOMPARE(lu("HS_05x05_SCORE"), QStringLiteral("42"));
        QCOMPARE(lu("HS_05x05_USER"), stocke);
    }

    void recordGoesUnderTheKeysOfTheGridSize_data() {
        QTest::addColumn<QString>("taille");
        QTest::addColumn<QString>("cleScore"); // empty: this size keeps no record
        // Choices with extra words after the size still map to their keys. 7x7 and 6x6 keep no
        // record at all.
        QTest::newRow("25x25") << "25x25"
                               << "HS_25x25_SCORE";
        QTest::newRow("30x30") << "30x30 (rock'n roll !!)"
                               << "HS_30x30_SCORE";
        QTest::newRow("15x15") << "15x15"
                               << "HS_15x15_SCORE";
        QTest::newRow("7x7") << "7x7"
                             << "";
        QTest::newRow("6x6") << "6x6"
                             << "";
    }
    void recordGoesUnderTheKeysOfTheGridSize() {
        QFETCH(QString, taille);
        QFETCH(QString, cleScore);
        Form1 f;
        brancher(f);
        finir(f, taille.toStdString().c_str(), 777);
        QVERIFY(!f.etat().partieEnCours);
        // A size without keys asks no name and opens no submission window. All six stored scores
        // stay at their starting "0".
        if (cleScore.isEmpty()) {
            QVERIFY(demandes_.isEmpty());
            QVERIFY(!f.fenetre(NomFenetre::SubmitHS));
            for (const char* cle : {"HS_05x05_SCORE", "HS_10x10_SCORE", "HS_15x15_SCORE",
                                    "HS_20x20_SCORE", "HS_25x25_SCORE", "HS_30x30_SCORE"})
                QCOMPARE(lu(cle), QStringLiteral("0"));
            return;
        }
        QCOMPARE(demandes_.size(), 1);
        QCOMPARE(lu(cleScore.toStdString()), QStringLiteral("777"));
        // The first nine characters, as in "HS_25x25_", followed by "USER" give the size's holder
        // key.
        QCOMPARE(lu(cleScore.left(9).toStdString() + "USER"), QStringLiteral("Ann Lee"));
        // The default 10x10 entry keeps its 0, so the record went only under the chosen size.
        QCOMPARE(lu("HS_10x10_SCORE"), QStringLiteral("0"));
    }

    void everyGameOverRunsTheCheck_data() {
        QTest::addColumn<bool>("fermeeEntreDeux");
        QTest::newRow("window closed in between") << true;
        QTest::newRow("window left open") << false;
    }
    void everyGameOverRunsTheCheck() {
        QFETCH(bool, fermeeEntreDeux);
        Form1 f;
        brancher(f);
        finir(f, "20x20", 300);
        // Keeps a QPointer to the first game-over window, to see whether the second game over
        // destroys it.
        QPointer<FenetreGlomerix> premiere = f.fenetre(NomFenetre::PartieTerminee);
        if (fermeeEntreDeux)
            qobject_cast<formPartieTerminee*>(premiere.data())->btn_close->click();
        reponse_ = QStringLiteral("Second");
        finir(f, "20x20", 450);
        // Whether the first window was closed or left open, the second game over leaves it gone
        // and opens a window of its own.
        QVERIFY(!premiere);
        QVERIFY(f.fenetre(NomFenetre::PartieTerminee));
        QCOMPARE(demandes_.size(), 2);
        QCOMPARE(lu("HS_20x20_SCORE"), QStringLiteral("450"));
        QCOMPARE(lu("HS_20x20_USER"), QStringLiteral("Second"));
        // A third game that only equals the record asks nothing.
        finir(f, "20x20", 450);
        QCOMPARE(demandes_.size(), 2);
    }
};

QTEST_MAIN(TestPartieTerminee)
#include "tst_partieterminee.moc"
