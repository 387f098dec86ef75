// Tests of the windows of numbered and recorded games and of the replay's clock.
#include "FichierRejeu.h"
#include "LecteurRejeu.h"
#include "NumeroPartie.h"
#include "OuvertureAdresse.h"
#include "formEnvoiVerifie.h"
#include "formLecteurRejeu.h"
#include "formNumeroPartie.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

class TestFenetresRejeu : public QObject {
    Q_OBJECT

private slots:
    void theClockPlaysEveryEventInOrderThenStops();
    void pauseAndStepPlayOneEventAtATime();
    void theFirstRefusalStopsTheReplayAndIsShown();
    void theNumberWindowShowsTheNumberAndPlaysATypedOne();
    void aTypedTextThatIsNoNumberIsExplainedAndPlaysNothing();
    void sendOpensTheVerifiedAddressWithTheCleanedTexts();
};

namespace {

// Two clicks on the same cell followed by an undo. The callbacks in these tests only record or
// refuse the events; they play no game.
std::vector<EvenementPartie> troisEvenements() {
    return {EvenementPartie::clic(1, 2), EvenementPartie::clic(1, 2),
            EvenementPartie::annulation()};
}

} // namespace

void TestFenetresRejeu::theClockPlaysEveryEventInOrderThenStops() {
    std::vector<EvenementPartie> joues;
    // The callback receives each event in turn and returns a refusal reason, or nothing to accept
    // the event.
    LecteurRejeu lecteur(troisEvenements(), [&](const EvenementPartie& e) {
        joues.push_back(e);
        return std::optional<RaisonRefus>{};
    });
    lecteur.setIntervalle(1);
    QSignalSpy fin(&lecteur, &LecteurRejeu::termine);
    lecteur.demarrer();
    // Waits up to five seconds for the termine signal.
    QVERIFY(fin.wait(5000));
    QVERIFY(joues == troisEvenements());
    // termine's second argument is the number of events played.
    QCOMPARE(fin.at(0).at(1).toInt(), 3);
    QVERIFY(lecteur.fini());
    // A step after the end plays nothing more.
    lecteur.pas();
    QCOMPARE(joues.size(), std::size_t{3});
}

void TestFenetresRejeu::pauseAndStepPlayOneEventAtATime() {
    int joues = 0;
    LecteurRejeu lecteur(troisEvenements(), [&](const EvenementPartie&) {
        ++joues;
        return std::optional<RaisonRefus>{};
    });
    // The window drives the player. scoreFinal gives the score shown once the replay has finished,
    // here 42.
    formLecteurRejeu fenetre(nullptr, lecteur, "x.glomerix", std::nullopt);
    fenetre.scoreFinal = [] { return 42; };
    // A new player starts paused, so nothing plays until a step or a start.
    QVERIFY(lecteur.enPause());
    fenetre.btn_pas->click();
    QCOMPARE(joues, 1);
    QCOMPARE(fenetre.etat_label->text(), QString("Event 1 of 3"));
    lecteur.demarrer();
    // While the clock runs, the step button is disabled. Pausing before the next tick enables it
    // again with still only one event played.
    QVERIFY(!fenetre.btn_pas->isEnabled());
    fenetre.btn_pause->click(); // paused again before the next tick
    QVERIFY(fenetre.btn_pas->isEnabled());
    QCOMPARE(joues, 1);
    fenetre.btn_pas->click();
    fenetre.btn_pas->click();
    QCOMPARE(joues, 3);
    QCOMPARE(fenetre.etat_label->text(), QString("Replay finished: 3 events, score 42."));
}

void TestFenetresRejeu::theFirstRefusalStopsTheReplayAndIsShown() {
    int joues = 0;
    LecteurRejeu lecteur(troisEvenements(),
                         [&](const EvenementPartie& e) -> std::optional<RaisonRefus> {
                             ++joues;
                             if (e.sorte == EvenementPartie::Sorte::annuler)
                                 return RaisonRefus::rienAAnnuler;
                             return std::nullopt;
                         });
    // Steps are asked for more times than there are events, to show that nothing plays after the
    // refusal.
    formLecteurRejeu fenetre(nullptr, lecteur, "x.glomerix", 10);
    for (int i = 0; i < 5; ++i)
        lecteur.pas();
    // The refused undo counts as called, but no step after it reaches the callback.
    QCOMPARE(joues, 3);
    QCOMPARE(fenetre.etat_label->text(),
             QString("Event 3 cannot be played: nothing to undo. The replay stops here."));
    QVERIFY(!fenetre.btn_pause->isEnabled());
}

void TestFenetresRejeu::theNumberWindowShowsTheNumberAndPlaysATypedOne() {
    formNumeroPartie fenetre(nullptr);
    // The window shows the formatted number in a read-only field. A typed number with blanks and
    // lower case, confirmed with Return, emits numeroChoisi once with the parsed value.
    fenetre.setNumero(*lireNumero("HDCFVTXT"));
    QCOMPARE(fenetre.numero_text->text(), QString("HDCFVTXT"));
    QVERIFY(fenetre.numero_text->isReadOnly());
    QSignalSpy choisi(&fenetre, &formNumeroPartie::numeroChoisi);
    QTest::keyClicks(fenetre.saisie_text, " t3g97brv ");
    QTest::keyClick(fenetre.saisie_text, Qt::Key_Return);
    QCOMPARE(choisi.size(), 1);
    QCOMPARE(choisi.at(0).at(0).value<std::uint64_t>(), *lireNumero("T3G97BRV"));
}

// Text that is no number emits nothing. The error quotes it with PlainText format, so the tags
// show as typed and are not rendered.
void TestFenetresRejeu::aTypedTextThatIsNoNumberIsExplainedAndPlaysNothing() {
    formNumeroPartie fenetre(nullptr);
    QSignalSpy choisi(&fenetre, &formNumeroPartie::numeroChoisi);
    fenetre.saisie_text->setText("<b>U2</b>");
    fenetre.btn_jouer->click();
    QCOMPARE(choisi.size(), 0);
    QVERIFY(fenetre.erreur_label->text().startsWith("\"<b>U2</b>\" is not a game number"));
    QCOMPARE(fenetre.erreur_label->textFormat(), Qt::PlainText);
}

void TestFenetresRejeu::sendOpensTheVerifiedAddressWithTheCleanedTexts() {
    QByteArray ouverte;
    // The receiver catches the address the window would open. It is removed afterwards so later
    // tests open nothing through it.
    OuvertureAdresse::installerRecepteur([&](const QByteArray& a) { ouverte = a; });
    Rejeu r;
    r.graine = 7;
    r.evenements = {EvenementPartie::clic(1, 1)};
    r.score = 2;
    formEnvoiVerifie fenetre(nullptr, r);
    fenetre.name_text->setText("Zoé");
    fenetre.comments_Text->setText("a.b");
    fenetre.btn_envoyer->click();
    OuvertureAdresse::installerRecepteur({});
    // Only the end of the address is checked, because the host comes from the game. With the
    // default options, number 7 and one click, the name's é arrives as %E9 and the dot in the
    // comments as "+".
    QVERIFY2(ouverte.endsWith("/verified/"
                              "submit?v=1&size=10&colours=5&mega-shift=1&extra-bubbles=1&number=7&"
                              "events=AA&user=Zo%E9&comments=a+b"),
             ouverte.constData());
}

QTEST_MAIN(TestFenetresRejeu)
#include "tst_fenetresrejeu.moc"
