// Tests of the game object: what a play answers, the end of a game, undo, and seeded replays.
#include "Plateau.h"

#include <QtTest>

#include <random>

class TestPartie : public QObject {
    Q_OBJECT

private slots:
    void eachPlayAnswersWhatItDid_data();
    void eachPlayAnswersWhatItDid();
    void theGameEndsOnceAfterTheBusyPointerIsOff();
    void aNewGameStartsAfreshFromItsSeed();
    void undoTakesBackTheLastDestroyOnly();
    void aSeededGameReplaysExactly_data();
    void aSeededGameReplaysExactly();
};

namespace {

// Everything a replay must give again: each board seen, the score and what each play answered.
struct Deroulement {
    // One drawing per destroy, in play order.
    std::vector<std::vector<std::string>> plateaux;
    std::vector<std::int32_t> scores;
    std::vector<ResultatCoup> resultats;
    int remplissages = 0; // destroys after which a column was refilled
    int speciales = 0;    // special bubbles seen on the boards
    bool finie = false;
    // The defaulted equality compares every field, so a replay must match board by board and play
    // by play.
    bool operator==(const Deroulement&) const = default;
};

// Plays a whole game from a seed: a deterministic choice of group (from the play number), marked
// then destroyed, until the end or a bound.
Deroulement jouerPartie(const OptionsJeu& options, std::uint64_t graine) {
    FenetreFactice fenetre;
    Partie partie(fenetre);
    partie.nouvellePartie(options, graine);
    Deroulement d;
    // Fixed seed independent of graine, so two games differ only through the seed given to
    // nouvellePartie.
    std::mt19937 choix(7);
    const int n = partie.cote();
    for (int coup = 0; coup < 400 && !partie.terminee(); ++coup) {
        // The first cell, from a point that moves with the play, whose click marks a group.
        const int depart = static_cast<int>(choix() % static_cast<unsigned>(n * n));
        ResultatCoup marque = ResultatCoup::sansEffet;
        int x = 0;
        int y = 0;
        // Stops at the first click that marks a group.
        for (int i = 0; i < n * n && marque != ResultatCoup::marque; ++i) {
            x = (depart + i) % n + 1;
            y = (depart + i) / n % n + 1;
            marque = partie.jouer(x, y);
        }
        // No cell marks anything, so the game is stuck or over and the replay ends.
        if (marque != ResultatCoup::marque)
            break;
        // A second click on the marked cell destroys the group.
        const ResultatCoup r = partie.jouer(x, y);
        d.resultats.push_back(r);
        d.plateaux.push_back(plateau::dessin(partie.grille()));
        d.scores.push_back(partie.score());
        // A destroy counts as a refill when undo is impossible after it.
        d.remplissages += partie.etat().annulationPossible ? 0 : 1;
        for (const bille& b : partie.grille().billes())
            d.speciales += b.active() && b.special() ? 1 : 0;
    }
    d.finie = partie.terminee();
    return d;
}

} // namespace

void TestPartie::eachPlayAnswersWhatItDid_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("attendu");
    // Row 1 is the first text. 1,3 and 2,3 share a digit, 3,3 differs from its neighbours, 2,1 is
    // empty and 1,1 holds the lone line bubble.
    QTest::newRow("a group is marked") << 1 << 3 << int(ResultatCoup::marque);
    QTest::newRow("a lone bubble") << 3 << 3 << int(ResultatCoup::sansEffet);
    QTest::newRow("an empty cell") << 2 << 1 << int(ResultatCoup::sansEffet);
    QTest::newRow("a lone line bubble is marked") << 1 << 1 << int(ResultatCoup::marque);
    // Coordinates start at 1, so column 0 and row 4 of this 3x3 board are both off the board.
    QTest::newRow("column 0") << 0 << 1 << int(ResultatCoup::horsPlateau);
    QTest::newRow("past the last row") << 1 << 4 << int(ResultatCoup::horsPlateau);
}

void TestPartie::eachPlayAnswersWhatItDid() {
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, attendu);
    Banc banc;
    banc.options.megaShift = 0;
    banc.grille({"H..", "3.2", "224"});
    // Any single click leaves the game running and scores nothing.
    QCOMPARE(int(banc.partie.jouer(x, y)), attendu);
    QVERIFY(banc.partie.enCours());
    QCOMPARE(banc.partie.score(), 0);
}

void TestPartie::theGameEndsOnceAfterTheBusyPointerIsOff() {
    Banc banc;
    banc.options.megaShift = 0;
    // Only the pair at 1,3 and 2,3 can be played, and once it goes no move remains.
    banc.grille({"...", "3..", "224"});
    QCOMPARE(banc.partie.jouer(1, 3), ResultatCoup::marque);
    QVERIFY(!banc.partie.terminee());
    // Cleared so that back() is the last event of the final destroy.
    banc.fenetre.journal.clear();
    QCOMPARE(banc.partie.jouer(2, 3), ResultatCoup::partieTerminee);
    QVERIFY(banc.partie.terminee());
    QVERIFY(!banc.partie.enCours());
    // A pair scores 2 × 1 = 2.
    QCOMPARE(banc.partie.score(), 2);
    QCOMPARE(banc.fenetre.journal.back(), std::string("partieTerminee"));
    QCOMPARE(banc.fenetre.partiesTerminees, 1);
    // A finished game still runs the rules on a click, and says it is over.
    QCOMPARE(banc.partie.jouer(3, 3), ResultatCoup::partieTerminee);
    QCOMPARE(banc.partie.marquer(2, 3), ResultatCoup::partieTerminee);
    // The end is announced only once, and undo is refused once the game is over.
    QCOMPARE(banc.fenetre.partiesTerminees, 1);
    QVERIFY(!banc.partie.annuler());
}

void TestPartie::aNewGameStartsAfreshFromItsSeed() {
    FenetreFactice fenetre;
    Partie partie(fenetre);
    // Before nouvellePartie there is no board: the side is 0 and every click is off the board.
    QCOMPARE(partie.cote(), 0);
    QCOMPARE(partie.jouer(1, 1), ResultatCoup::horsPlateau); // before any game
    OptionsJeu options;
    options.gridSizeChoice = "5x5";
    partie.nouvellePartie(options, 99);
    QCOMPARE(partie.graine(), std::uint64_t{99});
    QCOMPARE(partie.cote(), 5);
    QVERIFY(partie.enCours());
    QVERIFY(!partie.terminee());
    QVERIFY(!partie.annulationPossible());
    QCOMPARE(fenetre.nombreDeCellules(), std::size_t{25});
    // Every cell was told, with the code a typed read gives.
    for (int x = 1; x <= 5; ++x)
        for (int y = 1; y <= 5; ++y) {
            const Partie::Case c = partie.lireCase(x, y);
            QCOMPARE(fenetre.cellule(Grille::getNomBille(x, y))->image,
                     "Picture" + std::to_string(c.code));
            QVERIFY(!c.marquee);
        }
    // Reading past the side throws.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, partie.lireCase(6, 1));
    const std::vector<std::string> premier = plateau::dessin(partie.grille());
    // The same seed gives the same board again; the next seed gives a different one.
    partie.nouvellePartie(options, 99);
    QCOMPARE(plateau::dessin(partie.grille()), premier);
    partie.nouvellePartie(options, 100);
    QVERIFY(plateau::dessin(partie.grille()) != premier);
}

void TestPartie::undoTakesBackTheLastDestroyOnly() {
    Banc banc;
    banc.options.megaShift = 0;
    banc.grille({"55.", "44.", "223"});
    const std::vector<std::string> debut = banc.dessin();
    QVERIFY(!banc.partie.annuler());
    banc.partie.jouer(1, 3);
    banc.partie.jouer(1, 3);
    const std::vector<std::string> apresUn = banc.dessin();
    banc.partie.jouer(2, 2);
    QCOMPARE(banc.partie.jouer(2, 2), ResultatCoup::detruit);
    // Two destroyed pairs at 2 points each.
    QCOMPARE(banc.partie.score(), 4);
    QVERIFY(banc.partie.annuler());
    QCOMPARE(banc.partie.score(), 2);
    // One level: the board before the second destroy, its group marked, however often F8 comes.
    QVERIFY(banc.partie.annuler());
    QCOMPARE(banc.partie.score(), 2);
    QVERIFY(banc.dessin() == apresUn);
    QVERIFY(banc.dessin() != debut);
    // The history is at its full depth.
    QCOMPARE(banc.etat.historique.size(), EtatJeu::profondeurAnnulation);
}

void TestPartie::aSeededGameReplaysExactly_data() {
    QTest::addColumn<QString>("taille");
    QTest::addColumn<int>("megaShift");
    QTest::addColumn<int>("extraBalls");
    QTest::addColumn<quint64>("graine");
    QTest::newRow("10x10, Mega Shift, extra bubbles")
        << "10x10 (default)" << 1 << 1 << quint64{2026};
    QTest::newRow("15x15, Mega Shift, extra bubbles") << "15x15" << 1 << 1 << quint64{77};
    QTest::newRow("5x5, plain") << "5x5" << 0 << 0 << quint64{12345};
}

void TestPartie::aSeededGameReplaysExactly() {
    QFETCH(QString, taille);
    QFETCH(int, megaShift);
    QFETCH(int, extraBalls);
    QFETCH(quint64, graine);
    OptionsJeu options;
    options.gridSizeChoice = taille.toStdString();
    options.megaShift = static_cast<std::int16_t>(megaShift);
    options.extraBalls = static_cast<std::int16_t>(extraBalls);
    const Deroulement premier = jouerPartie(options, graine);
    QVERIFY(!premier.plateaux.empty());
    if (megaShift == 1)
        QVERIFY(premier.remplissages > 0); // refills were drawn
    if (extraBalls == 1)
        QVERIFY(premier.speciales > 0);
    // Without Mega Shift nothing refills, so within 400 plays the game has to reach its end.
    if (megaShift == 0)
        QVERIFY(premier.finie);
    // The same seed replays exactly; the next seed has to diverge somewhere.
    QVERIFY(jouerPartie(options, graine) == premier);
    QVERIFY(!(jouerPartie(options, graine + 1) == premier));
}

QTEST_APPLESS_MAIN(TestPartie)
#include "tst_partie.moc"
