// A whole game through the main window, ending in a new 10x10 record on a real settings file.
#include "Aleatoire.h"
#include "Dialogues.h"
#include "Form1.h"
#include "Grille.h"
#include "Module_fichier.h"
#include "Soumission.h"
#include "SurfacePlateau.h"
#include "formHighScore.h"
#include "formOptions.h"
#include "formPartieTerminee.h"
#include "formSubmitHS.h"

#include <QAction>
#include <QCheckBox>
#include <QDesktopServices>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QUrlQuery>
#include <QtTest>

#include "ConfigurationTemporaire.h"
#include "FenetresDuJeu.h"
#include "Navigateur.h"
#include "SeulePaire.h"

namespace {

void brancher(Form1& f) {
    installerFenetres(f);
}

// Points the mouse at the middle of a cell, in twips of the client area.
void viser(Form1& f, int x, int y) {
    f.Form_MouseMove(480 * x + 240, 480 * y + 240);
}

// One pointer event as the window system hands it to the main window: held back while a modal
// box is open, and a second press soon after a first one is a double-click.
void souris(Form1& f, QEvent::Type type, int x, int y, int horodatage) {
    QWindow* fenetre = f.windowHandle();
    const QPointF global = f.surface().mapToGlobal(QPointF(32 * x + 16, 32 * y + 16));
    const Qt::MouseButtons boutons =
        type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    const Qt::MouseButton bouton = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    qt_handleMouseEvent(fenetre, fenetre->mapFromGlobal(global), global, boutons, bouton, type,
                        Qt::NoModifier, horodatage);
}

void clic(Form1& f, int x, int y, int horodatage) {
    souris(f, QEvent::MouseMove, x, y, horodatage);
    souris(f, QEvent::MouseButtonPress, x, y, horodatage + 1);
    souris(f, QEvent::MouseButtonRelease, x, y, horodatage + 2);
}

QString valeur(const QUrl& url, const char* cle) {
    return QUrlQuery(url.query(QUrl::FullyEncoded))
        .queryItemValue(QString::fromLatin1(cle), QUrl::FullyEncoded);
}

} // namespace

class TestPartieComplete : public QObject {
    Q_OBJECT

    Navigateur navigateur;

private slots:
    void cleanup() { Dialogues::installerRepondeur(std::nullopt); }

    void aWholeGameEndsInANewRecord() {
        const ConfigurationTemporaire configuration;
        QVERIFY(configuration.valide());
        graineAleatoire(2005);
        QStringList invites;
        Dialogues::installerRepondeur(
            Dialogues::Repondeur{[](const QString&) { return false; },
                                 [&](const QString& invite, const QString&, const QString&) {
                                     invites << invite;
                                     return QStringLiteral("Ann Lee");
                                 }});

        Form1 f;
        brancher(f);
        f.show();

        // Plain rules, so that the board empties in two moves.
        f.action("Options")->trigger();
        auto* options = qobject_cast<formOptions*>(f.fenetre(NomFenetre::Options));
        QVERIFY(options);
        options->CheckMegaShift->setChecked(false);
        options->CheckExtraBalls->setChecked(false);
        QTest::mouseClick(options->ok_button, Qt::LeftButton);
        QVERIFY(!f.fenetre(NomFenetre::Options));
        QVERIFY(f.etat().partieEnCours);
        Grille& g = f.grilleCourante();
        QCOMPARE(g.xmax(), std::int16_t{10});

        // Left half blue, right half yellow.
        for (int x = 1; x <= 10; ++x)
            for (int y = 1; y <= 10; ++y) {
                bille& b = g.getBille(x, y);
                b.setSpecial(false);
                b.setActive(true);
                b.setCouleur(x <= 5 ? 2 : 3);
                f.grilleCourante().montrer(b);
            }

        viser(f, 1, 1);
        f.Form_Click();
        QCOMPARE(f.ScorePrev().text(), QStringLiteral("Next : 2450"));
        f.Form_Click();
        QCOMPARE(f.ScoreGlomerix().text(), QStringLiteral("Score : 2450"));
        QVERIFY(!f.fenetre(NomFenetre::PartieTerminee));
        QVERIFY(invites.isEmpty());

        // A double-click on the other half ends the game.
        viser(f, 10, 10);
        f.Form_Click();
        f.Form_DblClick();
        QCOMPARE(f.etat().score, 4900);
        QVERIFY(!f.etat().partieEnCours);
        QVERIFY(invites.isEmpty()); // not inside the click: once it has returned
        QTRY_COMPARE(invites.size(), 1);
        QVERIFY(f.fenetre(NomFenetre::PartieTerminee) &&
                f.fenetre(NomFenetre::PartieTerminee)->isVisible());
        f.action("Cancel_menu")->trigger();
        QCOMPARE(f.etat().score, 4900);

        // The settings file holds the record, enciphered.
        QFile fichier(configuration.chemin() + QStringLiteral("/Glomerix/msjvb.dsx"));
        QVERIFY(fichier.open(QIODevice::ReadOnly));
        const QByteArray contenu = fichier.readAll();
        QVERIFY(contenu.contains("[Sub1]"));
        QVERIFY(contenu.contains("HS_10x10_SCORE="));
        QVERIFY(!contenu.contains("Ann Lee"));
        QVERIFY(!contenu.contains("4900"));
        QCOMPARE(QString::fromStdString(getValeur("HS_10x10_SCORE")), QStringLiteral("4900"));
        QCOMPARE(QString::fromStdString(getValeur("HS_10x10_USER")), QStringLiteral("Ann Lee"));
        QCOMPARE(QString::fromStdString(getValeur("HS_05x05_SCORE")), QStringLiteral("0"));
        QCOMPARE(QString::fromStdString(getValeur("HS_05x05_USER")), QStringLiteral("-"));

        // The high-score table lists it alone.
        f.action("HighScore2")->trigger();
        auto* table = qobject_cast<formHighScore*>(f.fenetre(NomFenetre::HighScore));
        QVERIFY(table);
        QCOMPARE(table->List1->count(), 2);
        QCOMPARE(table->List1->item(0)->text(), QStringLiteral("10x10 grid :"));
        QCOMPARE(table->List1->item(1)->text(),
                 QStringLiteral("            High score : 4900 by Ann Lee"));

        // The submission window opened by the record offers it.
        auto* soumission = qobject_cast<formSubmitHS*>(f.fenetre(NomFenetre::SubmitHS));
        QVERIFY(soumission && soumission->isVisible());
        QCOMPARE(soumission->name_text->text(), QStringLiteral("Ann Lee"));
        QCOMPARE(soumission->score_text->text(), QStringLiteral("4900"));
        QTest::mouseClick(soumission->Command1, Qt::LeftButton);
        QCOMPARE(navigateur.ouvertes.size(), 1);
        const QUrl url = navigateur.ouvertes[0];
        QCOMPARE(url.path(), QStringLiteral("/hs/hs.php"));
        QVERIFY(url.query(QUrl::FullyEncoded).startsWith(QStringLiteral("act=insert&id=")));
        QCOMPARE(valeur(url, "user"), QStringLiteral("Ann+Lee"));
        QCOMPARE(valeur(url, "score"), QStringLiteral("4900"));
        QCOMPARE(valeur(url, "email"), QStringLiteral("joe%40mail+example"));
        QCOMPARE(valeur(url, "location"), QStringLiteral("Somewhere"));
        QCOMPARE(valeur(url, "comments"), QStringLiteral("I+am+the+best"));
        const QString id = valeur(url, "id");
        QCOMPARE(reduireChiffres9(id.toStdString()), 5);
        QCOMPARE(reduireChiffres99((id + "4900" + valeur(url, "cle")).toStdString()), 12);
    }

    // The record's name box waits for the end of the double-click that ends the game: the board
    // gets that double-click's release, and the next click plays, on the finished board as after
    // a new game.
    void theClickAfterADoubleClickRecordPlays_data() {
        QTest::addColumn<bool>("nouvellePartie");
        QTest::newRow("on the finished board") << false;
        QTest::newRow("after a new game") << true;
    }
    void theClickAfterADoubleClickRecordPlays() {
        QFETCH(bool, nouvellePartie);
        const ConfigurationTemporaire configuration;
        QVERIFY(configuration.valide());
        Form1 f;
        brancher(f);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        partieAUnePaire(f);

        // Far from any earlier event, so that only the second press below makes a double-click.
        const int t = 1'000'000'000;
        bool boiteVue = false;
        QTimer joueur;
        joueur.setInterval(10);
        int attentes = 0;
        connect(&joueur, &QTimer::timeout, this, [&] {
            auto* boite = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            if (!boite) {
                if (++attentes > 500)
                    joueur.stop();
                return;
            }
            joueur.stop();
            boiteVue = true;
            auto* champ = boite->findChild<QLineEdit*>();
            champ->setText(QStringLiteral("Ann"));
            QTest::keyClick(champ, Qt::Key_Return);
        });
        joueur.start();
        clic(f, 2, 1, t);
        souris(f, QEvent::MouseButtonPress, 2, 1, t + 12);
        QCOMPARE(f.ScoreGlomerix().text(), QStringLiteral("Score : 2")); // the game is over
        QTest::qWait(50);
        QVERIFY(!boiteVue); // the button is still down
        souris(f, QEvent::MouseButtonRelease, 2, 1, t + 13);
        QTRY_VERIFY(boiteVue);
        QTRY_VERIFY(f.fenetre(NomFenetre::PartieTerminee) && f.fenetre(NomFenetre::SubmitHS));
        QCOMPARE(QString::fromStdString(getValeur("HS_05x05_USER")), QStringLiteral("Ann"));

        if (nouvellePartie) {
            f.fenetre(NomFenetre::PartieTerminee)->close();
            f.fenetre(NomFenetre::SubmitHS)->close();
            f.action("Newgame")->trigger();
            seulePaireEnHautAGauche(f);
            clic(f, 1, 1, t + 5000);
            QCOMPARE(f.ScorePrev().text(), QStringLiteral("Next : 2"));
        } else {
            clic(f, 3, 3, t + 5000);
            QCOMPARE(f.ScorePrev().text(), QStringLiteral("Next : 0"));
        }
    }
};

QTEST_MAIN(TestPartieComplete)
#include "tst_partiecomplete.moc"
