// Tests of numbered games and replays in the main window: today's game keeps the player's options,
// a typed number deals its game, a saved replay opened again ends on the same board and score,
// a damaged file changes nothing, and a finished game can be sent.
#include "ConfigurationTemporaire.h"
#include "Dialogues.h"
#include "FenetresDuJeu.h"
#include "Form1.h"
#include "Grille.h"
#include "NumeroPartie.h"
#include "OuvertureAdresse.h"
#include "PartiesNumerotees.h"
#include "formEnvoiVerifie.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Every cell read column by column, so two boards can be compared with ==.
std::vector<Partie::Case> plateau(const Partie& p) {
    std::vector<Partie::Case> v;
    for (int x = 1; x <= p.cote(); ++x)
        for (int y = 1; y <= p.cote(); ++y)
            v.push_back(p.lireCase(x, y));
    return v;
}

// Plays the game in the window to its end through the window's own roads: clicks, the Hint's
// marks and undos.
void jouerJusquALaFin(Form1& f) {
    Partie& p = f.partie();
    // At most 2000 moves. The loop also stops when the game ends or no group of two or more is
    // left.
    for (int coup = 0; coup < 2000 && !p.terminee(); ++coup) {
        int gx = 0, gy = 0;
        // The first cell, column by column, whose selection counts at least two bubbles.
        for (int x = 1; x <= p.cote() && gx == 0; ++x)
            for (int y = 1; y <= p.cote() && gx == 0; ++y)
                if (p.grille()
                        .getSelection(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                                      false)
                        .count() >= 2)
                    gx = x, gy = y;
        if (gx == 0)
            return;
        // The cell is first either marked with marquerCase (moves 3, 10, 17 and so on) or clicked
        // with jouerCase. The second jouerCase on the same cell then plays it.
        if (coup % 7 == 3)
            f.marquerCase(gx, gy);
        else
            f.jouerCase(gx, gy);
        f.jouerCase(gx, gy);
        // Moves 1, 6, 11 and so on are undone, so the recorded events mix clicks, marks and undos.
        if (coup % 5 == 1)
            f.annuler();
    }
}

} // namespace

class TestPartiesNumerotees : public QObject {
    Q_OBJECT

private:
    // A fresh temporary configuration for each test, made in init. Replacing the pointer destroys
    // the previous one.
    std::unique_ptr<ConfigurationTemporaire> configuration_;
    QStringList avertissements_;

private slots:
    void init() {
        configuration_ = std::make_unique<ConfigurationTemporaire>();
        avertissements_.clear();
        // Warnings are collected instead of shown, so tests can count them and read their text.
        PartiesNumerotees::avertir = [this](QWidget*, const QString& t) { avertissements_ << t; };
        // Replaces the dialogues with a responder whose first function always answers false and
        // whose second always returns a fixed name.
        Dialogues::installerRepondeur(
            Dialogues::Repondeur{[](const QString&) { return false; },
                                 [](const QString&, const QString&, const QString&) {
                                     return QStringLiteral("Ann Lee");
                                 }});
    }
    // Removes the responder so no later test gets its answers.
    void cleanup() { Dialogues::installerRepondeur(std::nullopt); }

    // Today's game uses numeroDuJour of today in UTC and the default options: side 10 and 5
    // colours. The player's own 5x5 and 2 colours stay stored, and the next ordinary game uses
    // them again.
    void todaysGameHasTheDefaultOptionsAndKeepsThePlayersOwn() {
        Form1 f;
        installerFenetres(f);
        f.options().gridSizeChoice = "5x5";
        f.options().nbColors = 2;
        f.action("TodaysGame")->trigger();
        QCOMPARE(f.partie().graine(), numeroDuJour(aujourdhuiUtc()));
        QCOMPARE(f.partie().cote(), 10);
        QCOMPARE(f.partie().options().nbColors, std::int16_t{5});
        QCOMPARE(f.options().gridSizeChoice, std::string("5x5"));
        f.btn_play_Click();
        QCOMPARE(f.partie().cote(), 5);
        QCOMPARE(f.partie().options().nbColors, std::int16_t{2});
    }

    // A typed number is dealt with the player's current options. Dealing the same number again
    // must give the same board.
    void aTypedNumberDealsItsGameWithThePlayersOptions() {
        Form1 f;
        installerFenetres(f);
        f.options().gridSizeChoice = "7x7";
        f.btn_play_Click();
        f.action("GameNumber")->trigger();
        // The number window opens on the number of the game in play.
        auto* numero = f.findChild<PartiesNumerotees*>()->fenetreNumero();
        QVERIFY(numero);
        QCOMPARE(numero->numero_text->text(),
                 QString::fromStdString(formaterNumero(f.partie().graine())));
        numero->saisie_text->setText("k3m9");
        numero->btn_jouer->click();
        QCOMPARE(f.partie().graine(), *lireNumero("K3M9"));
        QCOMPARE(f.partie().cote(), 7);
        const auto premier = plateau(f.partie());
        f.findChild<PartiesNumerotees*>()->jouerNumero(*lireNumero("K3M9"));
        QVERIFY(plateau(f.partie()) == premier);
    }

    // Seed 2026 is played to its end and saved, then opened again on a new game. The replay must
    // finish without refusal on the same board, score and end, with no game-over window and no
    // warning.
    void aSavedReplayOpenedAgainEndsOnTheSameBoardAndScore() {
        QTemporaryDir dossier;
        Form1 f;
        installerFenetres(f);
        f.options().megaShift = 0;
        f.nouvellePartie(2026);
        jouerJusquALaFin(f);
        QVERIFY(f.partie().terminee());
        const auto fin = plateau(f.partie());
        const std::int32_t score = f.partie().score();
        auto* parties = f.findChild<PartiesNumerotees*>();
        const QString chemin = dossier.filePath("partie.glomerix");
        QVERIFY(parties->enregistrerRejeu(chemin));
        // The game-over window opens once the play that ended the game is over.
        QTRY_VERIFY(f.fenetre(NomFenetre::PartieTerminee));
        f.fermerFenetre(NomFenetre::PartieTerminee);

        f.btn_play_Click();
        QVERIFY(parties->ouvrirRejeu(chemin));
        QVERIFY(parties->controle()->isVisible());
        // Speeds up the clock so the whole game replays within the 20-second wait.
        parties->lecteur()->setIntervalle(1);
        QSignalSpy fini(parties->lecteur(), &LecteurRejeu::termine);
        QVERIFY(fini.wait(20000));
        // termine's first argument is the refusal reason, which is empty when every event played.
        QVERIFY(!fini.at(0).at(0).value<std::optional<RaisonRefus>>());
        QVERIFY(plateau(f.partie()) == fin);
        QCOMPARE(f.partie().score(), score);
        QVERIFY(f.partie().terminee());
        QVERIFY(!f.fenetre(NomFenetre::PartieTerminee)); // a replay makes no record
        QCOMPARE(parties->controle()->etat_label->text(),
                 QString("Replay finished: %1 events, score %2.")
                     .arg(f.partie().evenements().size())
                     .arg(score));
        QVERIFY(avertissements_.isEmpty());
    }

    void aDamagedReplayIsRefusedInOneLineAndChangesNothing() {
        QTemporaryDir dossier;
        Form1 f;
        installerFenetres(f);
        f.btn_play_Click();
        const auto avant = plateau(f.partie());
        const QString chemin = dossier.filePath("abime.glomerix");
        QFile fichier(chemin);
        QVERIFY(fichier.open(QIODevice::WriteOnly));
        fichier.write("glomerix-replay 1\nsize 10\ncolours 12\n");
        fichier.close();
        QVERIFY(!f.findChild<PartiesNumerotees*>()->ouvrirRejeu(chemin));
        QCOMPARE(avertissements_.size(), 1);
        QVERIFY2(avertissements_[0].endsWith("is not a replay Glomerix can play: line 3: expected "
                                             "\"colours N\" with N from 2 to 8"),
                 qPrintable(avertissements_[0]));
        QVERIFY(plateau(f.partie()) == avant);
        QVERIFY(
            !f.findChild<PartiesNumerotees*>()->ouvrirRejeu(dossier.filePath("absent.glomerix")));
        QCOMPARE(avertissements_.size(), 2);
    }

    // The send action is disabled during play and enabled once the game is over. aboutToShow is
    // emitted before each check, as the menu would emit it on opening.
    void aFinishedGameCanBeSentAndOnlyThen() {
        QByteArray ouverte;
        OuvertureAdresse::installerRecepteur([&](const QByteArray& a) { ouverte = a; });
        Form1 f;
        installerFenetres(f);
        f.options().megaShift = 0;
        f.nouvellePartie(7);
        QAction* envoi = f.action("SendVerified");
        emit f.menuExtras().aboutToShow();
        QVERIFY(!envoi->isEnabled());
        jouerJusquALaFin(f);
        // The game-over window opens once the play that ended the game is over.
        QTRY_VERIFY(f.fenetre(NomFenetre::PartieTerminee));
        f.fermerFenetre(NomFenetre::PartieTerminee);
        emit f.menuExtras().aboutToShow();
        QVERIFY(envoi->isEnabled());
        envoi->trigger();
        auto* fenetre = f.findChild<formEnvoiVerifie*>();
        QVERIFY(fenetre);
        fenetre->name_text->setText("Ann");
        fenetre->btn_envoyer->click();
        OuvertureAdresse::installerRecepteur({});
        // The address carries the game's options (mega-shift=0 as set), number 7 and the events.
        // Their code is not compared here.
        QVERIFY2(ouverte.contains(
                     "/verified/"
                     "submit?v=1&size=10&colours=5&mega-shift=0&extra-bubbles=1&number=7&events="),
                 ouverte.constData());
        // The name comes from the text box, and an untouched comments box gives an empty value.
        QVERIFY(ouverte.endsWith("&user=Ann&comments="));
    }
};

QTEST_MAIN(TestPartiesNumerotees)
#include "tst_partiesnumerotees.moc"
