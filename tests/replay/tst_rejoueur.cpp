// Tests of the replay engine: games recorded on the live model play again to the same score and
// end, and the first event that cannot be played is named with its reason.
#include "CodageEvenements.h"
#include "FichierRejeu.h"
#include "JoueurSimple.h"
#include "Rejoueur.h"

#include <QtTest>

class TestRejoueur : public QObject {
    Q_OBJECT

private slots:
    void recordedGamesReplayToTheSameScoreAndEnd();
    void theFirstEventThatCannotBePlayedIsNamed_data();
    void theFirstEventThatCannotBePlayedIsNamed();
    void aFinishedGameTakesNoFurtherEvent();
};

namespace {

#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
// Each game is played live and then replayed, so slower builds play fewer games.
constexpr int parties = 200; // games in sanitizer and debug builds
#else
constexpr int parties = 1000;
#endif

// The options of the replays in these tests: megaShift and extraBalls set to 0, everything else at
// its defaults.
OptionsJeu dixSurDix() {
    OptionsJeu o;
    o.megaShift = 0;
    o.extraBalls = 0;
    return o;
}

// A cell of the deal that no click can mark.
EvenementPartie celluleSeule(PartieVivante& p) {
    // Scans column by column from 1 to the side and returns a click on the first cell that has no
    // group.
    for (int x = 1; x <= p.cote(); ++x)
        for (int y = 1; y <= p.cote(); ++y)
            if (!p.groupe(x, y))
                return EvenementPartie::clic(x, y);
    throw std::logic_error("every cell of the deal is in a group");
}

// Returns a click on the first cell, scanned column by column, that belongs to a group. The cases
// use it as a click the deal accepts.
EvenementPartie celluleDeGroupe(PartieVivante& p) {
    for (int x = 1; x <= p.cote(); ++x)
        for (int y = 1; y <= p.cote(); ++y)
            if (p.groupe(x, y))
                return EvenementPartie::clic(x, y);
    throw std::logic_error("no group on the deal");
}

} // namespace

void TestRejoueur::recordedGamesReplayToTheSameScoreAndEnd() {
    // A fixed seed makes a failing game repeat. Its index is in the failure message.
    std::mt19937_64 alea(1616);
    int terminees = 0, annulations = 0, marques = 0;
    for (int i = 0; i < parties; ++i) {
        const OptionsJeu options = optionsAuHasard(alea);
        PartieVivante vivante(options, alea());
        jouerAuHasard(vivante, alea, 1500);
        Rejeu rejeu = vivante.rejeu();
        rejeu.score = vivante.score();
        // Through the file and through the address code, as the game and the server take it.
        const LectureRejeu lu = lireRejeu(ecrireRejeu(rejeu));
        QVERIFY2(lu.rejeu, lu.erreur.c_str());
        const int cote = tailleGrille(options.gridSizeChoice);
        // The events are encoded for the address with the board's side and decoded under the
        // evenementsMaxRejeu limit. They must come back as exactly the same list.
        const auto code =
            decoderEvenements(coderEvenements(rejeu.evenements, cote), cote, evenementsMaxRejeu);
        QVERIFY(code.evenements && *code.evenements == rejeu.evenements);

        // fautif is the 1-based index of the first refused event and stays empty when every event
        // plays. joues counts the events played before it.
        const VerdictRejeu verdict = rejouer(*lu.rejeu);
        QVERIFY2(!verdict.fautif,
                 (std::to_string(i) + ": event " + std::to_string(verdict.fautif.value_or(0)) +
                  ": " + std::string(texteRaison(verdict.raison)))
                     .c_str());
        QCOMPARE(verdict.joues, rejeu.evenements.size());
        QCOMPARE(verdict.score, vivante.score());
        QCOMPARE(verdict.terminee, vivante.terminee());
        // Counted so the end of the test can check that the random player did reach ends, undos
        // and marks.
        terminees += vivante.terminee();
        for (const EvenementPartie& e : rejeu.evenements) {
            annulations += e.sorte == EvenementPartie::Sorte::annuler;
            marques += e.sorte == EvenementPartie::Sorte::marquer;
        }
    }
    // The player must reach the end and undo often enough for the test to mean something.
    QVERIFY2(terminees > parties / 2, std::to_string(terminees).c_str());
    // More undos and marks than games means more than one of each per game on average.
    QVERIFY(annulations > parties);
    QVERIFY(marques > parties);
}

void TestRejoueur::theFirstEventThatCannotBePlayedIsNamed_data() {
    // cas selects the events built in the switch below, and fautif is the 1-based index expected
    // to be refused.
    QTest::addColumn<int>("cas");
    QTest::addColumn<int>("fautif");
    QTest::addColumn<QString>("raison");
    QTest::newRow("undo before any burst") << 0 << 1 << "nothing to undo";
    QTest::newRow("column past the board") << 1 << 2 << "off the board";
    QTest::newRow("row 0") << 2 << 2 << "off the board";
    QTest::newRow("lone bubble, nothing marked") << 3 << 1 << "not a group";
    QTest::newRow("undo of a mark, no burst yet") << 4 << 2 << "nothing to undo";
}

void TestRejoueur::theFirstEventThatCannotBePlayedIsNamed() {
    QFETCH(int, cas);
    QFETCH(int, fautif);
    QFETCH(QString, raison);
    // The live game deals the same board as the replay, using the same options and seed 77. It is
    // used only to find a lone cell and a grouped cell on that deal.
    PartieVivante vivante(dixSurDix(), 77);
    const EvenementPartie groupe = celluleDeGroupe(vivante);
    Rejeu r;
    r.options = dixSurDix();
    r.graine = 77;
    switch (cas) {
    case 0:
        r.evenements = {EvenementPartie::annulation()};
        break;
    case 1:
        // The first click on the group is accepted. The second event, column 11, lies past the
        // board, so the third event is never reached.
        r.evenements = {groupe, EvenementPartie::clic(11, 1), groupe};
        break;
    case 2:
        r.evenements = {groupe, EvenementPartie::clic(1, 0)};
        break;
    case 3:
        // A first click on a cell that has no group is refused as "not a group".
        r.evenements = {celluleSeule(vivante), groupe};
        break;
    case 4:
        // Clicking the group and then undoing is refused, because no burst has happened yet.
        r.evenements = {groupe, EvenementPartie::annulation(), groupe};
        break;
    }
    const VerdictRejeu v = rejouer(r);
    QCOMPARE(v.fautif, std::optional<std::size_t>(fautif));
    QCOMPARE(QString(texteRaison(v.raison).data()), raison);
    // Every event before the refused one was played.
    QCOMPARE(v.joues, std::size_t(fautif - 1));
}

// Seed 5 is played to its end, then a click and then an undo are each appended alone and removed
// again. Each must be refused at its own index as "after the end", while the verdict keeps the
// ended game's score and end.
void TestRejoueur::aFinishedGameTakesNoFurtherEvent() {
    std::mt19937_64 alea(5);
    PartieVivante vivante(dixSurDix(), 5);
    jouerAuHasard(vivante, alea, 2000);
    QVERIFY(vivante.terminee());
    Rejeu r = vivante.rejeu();
    for (const EvenementPartie apres :
         {EvenementPartie::clic(1, 1), EvenementPartie::annulation()}) {
        r.evenements.push_back(apres);
        const VerdictRejeu v = rejouer(r);
        QCOMPARE(v.fautif, std::optional<std::size_t>(r.evenements.size()));
        QCOMPARE(QString(texteRaison(v.raison).data()), QString("after the end"));
        QCOMPARE(v.score, vivante.score()); // the score of the game as it ended
        QVERIFY(v.terminee);
        r.evenements.pop_back();
    }
}

QTEST_APPLESS_MAIN(TestRejoueur)
#include "tst_rejoueur.moc"
