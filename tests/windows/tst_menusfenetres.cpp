// Every menu entry opens its window, once; every window closes with its button and with its frame.
#include "Form1.h"
#include "formAbout.h"
#include "formHelp.h"
#include "formHighScore.h"
#include "formOptions.h"
#include "formPartieTerminee.h"
#include "formSubmitHS.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "ConfigurationTemporaire.h"
#include "FenetresDuJeu.h"
#include "TexteEntier.h"

#include <QComboBox>

#include <algorithm>
#include <memory>

// Checks the non-modal windows of the game. A menu action opens its window as a child of the main
// window, and triggering it again shows that same single window. Closing it by its button or by
// its frame destroys it and clears Form1's record of it, so it can be opened afresh.
// Q_DECLARE_METATYPE lets NomFenetre serve as a test data column. brancher installs the window
// factories on each Form1, and init provides a fresh temporary configuration for the windows that
// read the settings file. Another test opens six windows at once and checks that no text is cut
// off.
Q_DECLARE_METATYPE(NomFenetre)

namespace {

void brancher(Form1& f) {
    installerFenetres(f);
}

} // namespace

class TestMenusFenetres : public QObject {
    Q_OBJECT

    std::unique_ptr<ConfigurationTemporaire> configuration_;

private slots:
    // The high-score and submission windows read the settings file.
    void init() {
        configuration_ = std::make_unique<ConfigurationTemporaire>();
        QVERIFY(configuration_->valide());
    }

    void menuOpensItsWindowWhichClosesBothWays_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<NomFenetre>("nom");
        QTest::addColumn<QString>("classe");
        QTest::addColumn<bool>("parLeCadre");
        // Each entry gives an action name, the window name it opens and the class expected to be
        // built.
        const struct {
            const char* menu;
            NomFenetre nom;
            const char* classe;
        } entrees[] = {
            {"Options", NomFenetre::Options, "formOptions"},
            {"HighScore2", NomFenetre::HighScore, "formHighScore"},
            {"Help_menu", NomFenetre::Help, "formHelp"},
            {"AboutGlomerix", NomFenetre::About, "formAbout"},
        };
        // Four entries, each closed two ways, make eight rows.
        for (const auto& e : entrees)
            for (const bool cadre : {false, true})
                QTest::addRow("%s, closed by its %s", e.menu, cadre ? "frame" : "button")
                    << e.menu << e.nom << e.classe << cadre;
    }
    void menuOpensItsWindowWhichClosesBothWays() {
        QFETCH(QString, menu);
        QFETCH(NomFenetre, nom);
        QFETCH(QString, classe);
        QFETCH(bool, parLeCadre);
        Form1 f;
        brancher(f);
        f.show();
        // The action is looked up by its object name.
        QAction* action = f.action(menu.toLatin1().constData());
        QVERIFY(action);
        action->trigger();
        // The QPointer becomes null once the window is deleted, which is how the closing checks
        // below prove destruction.
        QPointer<FenetreGlomerix> w = f.fenetre(nom);
        QVERIFY(w && w->isVisible());
        // The class name shows that the factory for the right window was used.
        QCOMPARE(QString::fromLatin1(w->metaObject()->className()), classe);
        QCOMPARE(w->parentWidget(), &f);
        QVERIFY(w->isWindow() && !w->isModal());
        // A second opening shows the same window.
        action->trigger();
        QCOMPARE(f.fenetre(nom), w.data());
        // A single FenetreGlomerix child shows that the second trigger built no new window.
        QCOMPARE(f.findChildren<FenetreGlomerix*>().size(), 1);
        if (parLeCadre) {
            w->close();
            // Delivers any deletion posted by the close, so that the QPointer is cleared before
            // the checks.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        } else {
            auto* bouton = w->findChild<QPushButton*>(QStringLiteral("btn_close"));
            QVERIFY(bouton);
            QTest::mouseClick(bouton, Qt::LeftButton);
        }
        QVERIFY(!w);
        QVERIFY(!f.fenetre(nom));
        // And it can be opened afresh.
        action->trigger();
        QVERIFY(f.fenetre(nom));
    }

    // The layouts were measured for a narrow system font; wider fonts must not cut texts off.
    void everyTextFitsItsControl() {
        Form1 f;
        brancher(f);
        f.options().gridSizeChoice = "7x7";
        // The six windows stay open together, so the text check below covers them all.
        for (const NomFenetre nom :
             {NomFenetre::Options, NomFenetre::HighScore, NomFenetre::PartieTerminee,
              NomFenetre::SubmitHS, NomFenetre::About, NomFenetre::Help})
            QVERIFY(f.afficherFenetre(nom));
        QString fautif;
        // On failure, fautif holds the description that the check wrote, and it is printed with
        // the failure.
        QVERIFY2(textesEntiersDesFenetres(f, fautif), qPrintable(fautif));
    }

    void gameOverAndSubmissionWindowsCloseBothWays_data() {
        QTest::addColumn<NomFenetre>("nom");
        QTest::addColumn<bool>("parLeCadre");
        QTest::newRow("game over, button") << NomFenetre::PartieTerminee << false;
        QTest::newRow("game over, frame") << NomFenetre::PartieTerminee << true;
        QTest::newRow("submission, button") << NomFenetre::SubmitHS << false;
        QTest::newRow("submission, frame") << NomFenetre::SubmitHS << true;
    }
    void gameOverAndSubmissionWindowsCloseBothWays() {
        QFETCH(NomFenetre, nom);
        QFETCH(bool, parLeCadre);
        Form1 f;
        brancher(f);
        f.options().gridSizeChoice = "7x7"; // a game over that asks nothing
        // Opened directly by name rather than through a menu action.
        QPointer<FenetreGlomerix> w = f.afficherFenetre(nom);
        QVERIFY(w && w->isVisible());
        if (parLeCadre) {
            w->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        } else {
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("btn_close")),
                              Qt::LeftButton);
        }
        QVERIFY(!w);
        QVERIFY(!f.fenetre(nom));
    }
};

QTEST_MAIN(TestMenusFenetres)
#include "tst_menusfenetres.moc"
