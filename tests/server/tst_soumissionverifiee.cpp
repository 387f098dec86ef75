// Tests of the verified submission's checks, against addresses the game's own code builds from
// games played on the live model: the score comes from the replay, and any edited game is refused.
#include "CodageEvenements.h"
#include "EnvoiVerifie.h"
#include "JoueurSimple.h"
#include "NumeroPartie.h"
#include "SoumissionVerifiee.h"

#include <QtTest>

// The slots are declared here and defined out of line below the helpers.
class TestSoumissionVerifiee : public QObject {
    Q_OBJECT

private slots:
    void aFinishedGameIsAcceptedWithTheScoreItsReplayGives();
    void theServerAgreesWithTheGameOnSeededGames();
    void anEditedEventIsRefusedNamingIt();
    void anotherNumberOrOtherOptionsAreRefused_data();
    void anotherNumberOrOtherOptionsAreRefused();
    void badParametersAreRefusedNamingThem_data();
    void badParametersAreRefusedNamingThem();
    void todaysGameIsToldByItsNumberAndDefaultOptions();
};

namespace {

using namespace std::chrono;
// The day every verification runs as, unless a test passes another day. The last test checks how
// the day's game is told on this day and the two days after it.
const sys_days treizeDecembre = year{2026} / December / 13;

// Keeps the live model's score next to the replay, so a test can compare it with the score the
// verifier recomputes.
struct PartieJouee {
    Rejeu rejeu;
    std::int32_t score = 0;
};

// A finished game on the live model, with the given options and number.
PartieJouee partieFinie(const OptionsJeu& options, std::uint64_t graine) {
    std::mt19937_64 alea(graine);
    PartieVivante vivante(options, graine);
    // At most 5000 moves. An unfinished game stops the whole run, so every caller gets a game the
    // verifier should accept.
    jouerAuHasard(vivante, alea, 5000);
    if (!vivante.terminee())
        qFatal("the simple player did not end the game");
    Rejeu r = vivante.rejeu();
    r.score = vivante.score();
    // The score goes both into the replay and into the pair, so the test can tell the verifier's
    // own count from the replay's field.
    return {r, vivante.score()};
}

// Default options with megaShift at 0. The options test can then switch mega-shift to 1 and make a
// well-formed change the game did not have.
OptionsJeu sansMegaShift() {
    OptionsJeu o;
    o.megaShift = 0;
    return o;
}

// The query part of the address the game builds, with the default card when none is given. It is
// everything after the first '?'.
std::string requete(const Rejeu& r, const FicheEnvoiVerifie& fiche = {U"Ann Lee", U"verified"}) {
    const std::string adresse = adresseEnvoiVerifie(r, fiche, "scores.test");
    return adresse.substr(adresse.find('?') + 1);
}

// The query with one parameter's value replaced.
std::string avec(std::string q, const std::string& cle, const std::string& valeur) {
    // Replaces the value of the first occurrence of cle=. For example, with q "v=1&size=15", cle
    // "size" and valeur "11", debut is 9, fin is npos, and the result is "v=1&size=11".
    const std::size_t debut = q.find(cle + "=") + cle.size() + 1;
    const std::size_t fin = q.find('&', debut);
    // When no '&' follows, the replacement runs to the end of the query.
    return q.replace(debut, fin == std::string::npos ? std::string::npos : fin - debut, valeur);
}

} // namespace

void TestSoumissionVerifiee::aFinishedGameIsAcceptedWithTheScoreItsReplayGives() {
    const PartieJouee jouee = partieFinie(OptionsJeu{}, 1234);
    const VerdictVerifie v = verifierPartie(requete(jouee.rejeu), treizeDecembre);
    // On failure, the message shows the refusal's field and reason when there is a refusal.
    QVERIFY2(v.partie, v.refus ? (v.refus->champ + " " + v.refus->raison).c_str() : "");
    QCOMPARE(v.partie->score, jouee.score);
    QVERIFY(v.partie->rejeu.evenements == jouee.rejeu.evenements);
    QCOMPARE(QString::fromStdString(v.partie->nom), QString("Ann Lee"));
    // This game is not numbered as the 13 December game, and jourDuJeu is expected to be empty for
    // it.
    QVERIFY(!v.partie->jourDuJeu);
}

void TestSoumissionVerifiee::theServerAgreesWithTheGameOnSeededGames() {
#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
    constexpr int parties = 100;
#else
    constexpr int parties = 1000;
#endif
    std::mt19937_64 alea(1818);
    int envoyees = 0;
    for (int i = 0; i < parties; ++i) {
        // Options and number both come from the shared generator, so every game differs. At most
        // 1500 moves leave some games unfinished, which exercises the refusal below.
        PartieVivante vivante(optionsAuHasard(alea), alea());
        jouerAuHasard(vivante, alea, 1500);
        const VerdictVerifie v = verifierPartie(requete(vivante.rejeu()), treizeDecembre);
        if (!vivante.terminee()) {
            // Only a finished game is taken, and the refusal says so.
            QVERIFY(!v.partie);
            QCOMPARE(QString::fromStdString(v.refus->raison),
                     QString("the game is not over after its last event"));
            continue;
        }
        // A refusal of a finished game is a disagreement between server and game. The message
        // names the game's index, field and reason.
        if (!v.partie)
            QFAIL(qPrintable(QString("game %1: %2 %3")
                                 .arg(i)
                                 .arg(QString::fromStdString(v.refus->champ),
                                      QString::fromStdString(v.refus->raison))));
        QCOMPARE(v.partie->score, vivante.score());
        ++envoyees;
    }
    // More than half the games must have finished, so the score comparison ran on most of them and
    // the test is not passing on refusals alone.
    QVERIFY(envoyees > parties / 2);
}

void TestSoumissionVerifiee::anEditedEventIsRefusedNamingIt() {
    const PartieJouee jouee = partieFinie(sansMegaShift(), 99);
    Rejeu r = jouee.rejeu;
    // The last event ends the game; one more click is after the end.
    r.evenements.push_back(EvenementPartie::clic(1, 1));
    VerdictVerifie v = verifierPartie(requete(r), treizeDecembre);
    QVERIFY(!v.partie);
    QCOMPARE(QString::fromStdString(v.refus->champ), QString("events"));
    QCOMPARE(
        QString::fromStdString(v.refus->raison),
        QString("event %1 (play 1 1) cannot be played: after the end").arg(r.evenements.size()));
    // Without its last event the game is not over.
    r = jouee.rejeu;
    r.evenements.pop_back();
    v = verifierPartie(requete(r), treizeDecembre);
    QVERIFY(!v.partie);
    QCOMPARE(QString::fromStdString(v.refus->raison),
             QString("the game is not over after its last event"));
    // An undo before the first burst.
    r = jouee.rejeu;
    // An undo placed first is event 1, and there is nothing before it to undo.
    r.evenements.insert(r.evenements.begin(), EvenementPartie::annulation());
    v = verifierPartie(requete(r), treizeDecembre);
    QCOMPARE(QString::fromStdString(v.refus->raison),
             QString("event 1 (undo) cannot be played: nothing to undo"));
}

// Each row changes one parameter to a well-formed value that differs from the game: another
// number, 6 colours, mega-shift 1 where the game had 0, no extra bubbles. Because the value
// parses, the refusal is expected on events, not on the key that was changed.
void TestSoumissionVerifiee::anotherNumberOrOtherOptionsAreRefused_data() {
    QTest::addColumn<QString>("cle");
    QTest::addColumn<QString>("valeur");
    QTest::newRow("number") << "number"
                            << "1235";
    QTest::newRow("colours") << "colours"
                             << "6";
    QTest::newRow("mega-shift") << "mega-shift"
                                << "1";
    QTest::newRow("extra-bubbles") << "extra-bubbles"
                                   << "0";
}

void TestSoumissionVerifiee::anotherNumberOrOtherOptionsAreRefused() {
    QFETCH(QString, cle);
    QFETCH(QString, valeur);
    // The game is numbered with what lireNumero reads from "1234", and the number row then changes
    // that parameter's text to "1235".
    PartieJouee jouee = partieFinie(sansMegaShift(), *lireNumero("1234"));
    const VerdictVerifie v = verifierPartie(
        avec(requete(jouee.rejeu), cle.toStdString(), valeur.toStdString()), treizeDecembre);
    QVERIFY(!v.partie);
    QCOMPARE(QString::fromStdString(v.refus->champ), QString("events"));
}

// Columns: the key whose value is replaced, the new value, and the field the refusal must name.
void TestSoumissionVerifiee::badParametersAreRefusedNamingThem_data() {
    QTest::addColumn<QString>("cle");
    QTest::addColumn<QString>("valeur");
    QTest::addColumn<QString>("champ");
    QTest::newRow("version") << "v"
                             << "2"
                             << "v";
    QTest::newRow("size off the table") << "size"
                                        << "11"
                                        << "size";
    QTest::newRow("size with a zero") << "size"
                                      << "010"
                                      << "size";
    QTest::newRow("one colour") << "colours"
                                << "1"
                                << "colours";
    QTest::newRow("switch 2") << "mega-shift"
                              << "2"
                              << "mega-shift";
    QTest::newRow("number in lower case") << "number"
                                          << "abc"
                                          << "number";
    QTest::newRow("number with zeros") << "number"
                                       << "0012"
                                       << "number";
    QTest::newRow("events with a bad character") << "events"
                                                 << "AA*A"
                                                 << "events";
    // An escaped '/' is not among the characters a name may hold.
    QTest::newRow("name out of the alphabet") << "user"
                                              << "a%2Fb"
                                              << "user";
    QTest::newRow("comments too long") << "comments" << QString(151, 'c') << "comments";
    // Injected through v's value, this appends a score parameter that the format does not have.
    // The refusal names score, not v.
    QTest::newRow("unknown key") << "v"
                                 << "1&score=99999"
                                 << "score";
    // The same trick makes v appear twice, and the refusal names v.
    QTest::newRow("key twice") << "v"
                               << "1&v=1"
                               << "v";
}

void TestSoumissionVerifiee::badParametersAreRefusedNamingThem() {
    QFETCH(QString, cle);
    QFETCH(QString, valeur);
    QFETCH(QString, champ);
    Rejeu r;
    // A one-click replay that is not a finished game. Each row still expects its own bad parameter
    // to be named, so these checks must fire before the replay is judged.
    r.evenements = {EvenementPartie::clic(1, 1)};
    const VerdictVerifie v =
        verifierPartie(avec(requete(r), cle.toStdString(), valeur.toStdString()), treizeDecembre);
    QVERIFY(!v.partie);
    QCOMPARE(QString::fromStdString(v.refus->champ), champ);
}

void TestSoumissionVerifiee::todaysGameIsToldByItsNumberAndDefaultOptions() {
    const PartieJouee jouee = partieFinie(OptionsJeu{}, numeroDuJour(treizeDecembre));
    const std::string q = requete(jouee.rejeu);
    for (const auto& [jour, attendu] :
         {std::pair{treizeDecembre, "2026-12-13"}, {treizeDecembre + days{1}, "2026-12-13"}}) {
        const VerdictVerifie v = verifierPartie(q, jour);
        QVERIFY(v.partie);
        QCOMPARE(QString::fromStdString(v.partie->jourDuJeu.value_or("none")), QString(attendu));
    }
    // Two days later the game is still accepted, but it is no longer told as any day's game.
    QVERIFY(!verifierPartie(q, treizeDecembre + days{2}).partie->jourDuJeu);
}

QTEST_APPLESS_MAIN(TestSoumissionVerifiee)
#include "tst_soumissionverifiee.moc"
