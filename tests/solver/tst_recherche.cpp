// Tests of the search and of the board reader.
#include "Aleatoire.h"
#include "LecturePlateau.h"
#include "Plateau.h"
#include "PlateauDeGrille.h"
#include "Recherche.h"

#include <QtTest>

#include <sstream>

namespace {

// Turns text into a board or throws the reader's own message. Tests that only need a board stay
// short, and a bad fixture still reports why it was refused.
PlateauCompact lire(const std::string& texte) {
    std::istringstream entree(texte);
    const LecturePlateau lu = lirePlateau(entree);
    if (!lu.plateau)
        throw std::runtime_error(lu.erreur);
    return *lu.plateau;
}

// Plays the line on the board as the game would (refills unknown) and checks each move's points
// and the total; answers the position it ends in.
PlateauCompact rejouer(PlateauCompact p, const ReglesPartie& regles, const ResultatRecherche& r) {
    Simulateur sim(regles);
    std::int64_t total = 0;
    for (const PasDeJeu& pas : r.ligne) {
        const std::int64_t points = sim.jouer(p, p.cellule(pas.x, pas.y), nullptr);
        // A move that scores differently from what the line claims stops the replay with both
        // values, for example "move 3,6 is worth 2, not 4".
        if (points != pas.points)
            throw std::runtime_error("move " + std::to_string(pas.x) + "," + std::to_string(pas.y) +
                                     " is worth " + std::to_string(points) + ", not " +
                                     std::to_string(pas.points));
        total += points;
    }
    // Catches a line whose moves are each right but whose stated total is not their sum.
    if (total != r.total)
        throw std::runtime_error("the line's total is wrong");
    return p;
}

// Sets only the budget in milliseconds, the seed and the cap on random games. Every other field
// keeps its default.
ParametresRecherche parametres(int budgetMs, std::uint64_t graine, std::size_t deroulements) {
    ParametresRecherche r;
    r.budgetMs = budgetMs;
    r.graine = graine;
    r.deroulementsMax = deroulements;
    return r;
}

// Sets the seed with graineAleatoire just before the grid is made, so the board depends on the
// seed passed. It uses n as the side, the given number of colours, and extra balls when extras is
// set.
PlateauCompact donne(int n, int couleurs, std::uint64_t graine, bool extras) {
    Banc banc;
    banc.options.nbColors = static_cast<std::int16_t>(couleurs);
    banc.options.extraBalls = extras ? 1 : 0;
    graineAleatoire(graine);
    return plateauDeGrille(banc.nouvelleGrille(n));
}

} // namespace

class TestRecherche : public QObject {
    Q_OBJECT

private slots:
    void readsABoardOfCodes() {
        // Leading and trailing blank lines, extra spaces, a tab and a CRLF ending are all
        // accepted. code(x, y) takes the column first: code(2, 1) is the second value of the first
        // row, which is 1, and code(3, 2) is the third value of the second row, which is 107.
        const PlateauCompact p = lire("\n  2 1 100\r\n3\t4 107\n1 1 9\n\n");
        QCOMPARE(p.cote(), 3);
        QCOMPARE(int(p.code(1, 1)), 2);
        QCOMPARE(int(p.code(2, 1)), 1);
        QCOMPARE(int(p.code(3, 1)), 100);
        QCOMPARE(int(p.code(3, 2)), 107);
        QCOMPARE(int(p.code(3, 3)), 9);
    }

    void refusesWhatIsNotABoard_data() {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("erreur");
        QTest::newRow("nothing") << ""
                                 << "no board";
        QTest::newRow("blank lines only") << "\n  \n"
                                          << "no board";
        // The side comes from the number of rows. Three rows make a side of 3, so a first row of
        // two cells is reported, not a third row too many.
        QTest::newRow("not square") << "2 2\n2 2\n2 2\n"
                                    << "row 1 has 2 cells";
        QTest::newRow("short row") << "2 2\n2\n"
                                   << "row 2 has 1 cells";
        // Together with readsABoardOfCodes, these rows bracket the accepted codes: 1, 2, 9, 100
        // and 107 pass, while 0, 10, 108 and -2 fail.
        QTest::newRow("unknown code") << "2 10\n2 2\n"
                                      << "line 1: '10' is not a bubble code";
        QTest::newRow("code 0") << "0\n"
                                << "'0' is not a bubble code";
        QTest::newRow("special past 107") << "108\n"
                                          << "'108' is not a bubble code";
        QTest::newRow("negative") << "-2\n"
                                  << "'-2' is not a bubble code";
        QTest::newRow("letters") << "2 x\n2 2\n"
                                 << "'x' is not a bubble code";
        QTest::newRow("number with a tail") << "2 3a\n2 2\n"
                                            << "'3a' is not a bubble code";
        QTest::newRow("huge number") << "99999999999999999999\n"
                                     << "is not a bubble code";
        QTest::newRow("blank line inside") << "2 2\n\n2 2\n"
                                           << "line 3: a blank line inside the board";
        // 31 rows of one cell are one row past the limit of 30.
        QTest::newRow("too many rows") << QString("2\n").repeated(31) << "more than 30 rows";
        // 3000 repetitions of "2 " make one line of 6000 characters with no newline.
        QTest::newRow("overlong line") << QString("2 ").repeated(3000) << "line too long";
    }

    void refusesWhatIsNotABoard() {
        QFETCH(QString, texte);
        QFETCH(QString, erreur);
        std::istringstream entree(texte.toStdString());
        const LecturePlateau lu = lirePlateau(entree);
        QVERIFY(!lu.plateau);
        QVERIFY2(QString::fromStdString(lu.erreur).contains(erreur), lu.erreur.c_str());
        // Errors must fit on one line, as the command-line solver prints them as a single line on
        // standard error.
        QVERIFY(lu.erreur.find('\n') == std::string::npos);
    }

    // Two pairs of one colour apart, a pair of another between them: the biggest group now is
    // any pair, but taking the middle first joins the four.
    void findsTheLineThatJoinsAGroupBeforeTakingIt() {
        // Five rows of code 1 above a bottom row "2 2 3 3 2 2", making a 6x6 board. The middle
        // pair of 3s sits at columns 3 and 4 of row 6, the cell the line must start with.
        std::string texte;
        for (int i = 0; i < 5; ++i)
            texte += "1 1 1 1 1 1\n";
        texte += "2 2 3 3 2 2\n";
        const ResultatRecherche r =
            chercher(lire(texte), ReglesPartie{}, parametres(60000, 1, 200));
        QCOMPARE(r.total, std::int64_t{14});
        QVERIFY(r.complete);
        QCOMPARE(r.ligne.size(), std::size_t{2});
        QCOMPARE(r.ligne[0].x, 3);
        QCOMPARE(r.ligne[0].y, 6);
    }

    void aBoardWithoutMovesGivesAnEmptyLine() {
        // Default parameters. With no move left, the search still reports itself complete.
        const ResultatRecherche r =
            chercher(lire("2 3\n3 2\n"), ReglesPartie{}, ParametresRecherche{});
        QVERIFY(r.ligne.empty());
        QCOMPARE(r.total, std::int64_t{0});
        QVERIFY(r.complete);
    }

    // Every line replays move by move to its points and ends the game; a given seed and width
    // give the same line twice.
    void linesReplayToTheirPointsAndRepeatForASeed_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("couleurs");
        QTest::addColumn<bool>("megaShift");
        QTest::addColumn<bool>("extras");
        QTest::newRow("5x5 2 colours") << 5 << 2 << false << false;
        QTest::newRow("10x10 5 colours specials") << 10 << 5 << false << true;
        QTest::newRow("15x15 5 colours") << 15 << 5 << false << false;
        QTest::newRow("10x10 Mega Shift specials") << 10 << 4 << true << true;
        QTest::newRow("15x15 8 colours Mega Shift") << 15 << 8 << true << false;
    }

    void linesReplayToTheirPointsAndRepeatForASeed() {
        QFETCH(int, n);
        QFETCH(int, couleurs);
        QFETCH(bool, megaShift);
        QFETCH(bool, extras);
        const ReglesPartie regles{megaShift, extras, couleurs};
        // The seed depends on the row. For example, 10x10 with 5 colours gives 10 * 31 + 5 = 315.
        const PlateauCompact p =
            donne(n, couleurs, static_cast<std::uint64_t>(n * 31 + couleurs), extras);
        const ParametresRecherche bornee = parametres(60000, 7, 400);
        const ResultatRecherche r = chercher(p, regles, bornee);
        QVERIFY(!r.ligne.empty());
        QVERIFY(r.complete);
        // Exactly 400 random games means the cap, not the minute of budget, ended the search. That
        // is what lets a second run with the same parameters repeat the line.
        QCOMPARE(r.deroulements, std::size_t{400});
        const PlateauCompact fin = rejouer(p, regles, r);
        QVERIFY(Simulateur(regles).estTerminee(fin));
        const ResultatRecherche encore = chercher(p, regles, bornee);
        QCOMPARE(encore.total, r.total);
        QCOMPARE(encore.ligne.size(), r.ligne.size());
        for (std::size_t i = 0; i < r.ligne.size(); ++i)
            QVERIFY(encore.ligne[i].x == r.ligne[i].x && encore.ligne[i].y == r.ligne[i].y);
        // One random game alone is what the search starts from: it can only do better.
        QVERIFY(r.total >= chercher(p, regles, parametres(60000, 7, 1)).total);
    }

    // A line given to start from is never answered worse, even with almost no time, and a
    // line that turns illegal half-way is cut there and played on, not trusted.
    void aKnownLineIsNeverAnsweredWorse_data() {
        QTest::addColumn<bool>("abimee");
        QTest::newRow("the line as found") << false;
        QTest::newRow("a move off the board half-way") << true;
    }

    void aKnownLineIsNeverAnsweredWorse() {
        QFETCH(bool, abimee);
        const PlateauCompact p = donne(15, 5, 1234, false);
        const ReglesPartie regles{false, false, 5};
        // A long search with seed 3 and 3000 games gives a good line. The follow-up search gets
        // another seed and a single game, so whatever it keeps of the line comes from the line
        // given, not from its own search.
        const ResultatRecherche longue = chercher(p, regles, parametres(60000, 3, 3000));
        ParametresRecherche suite = parametres(60000, 4, 1);
        suite.ligneConnue = longue.ligne;
        if (abimee)
            suite.ligneConnue[suite.ligneConnue.size() / 2] = PasDeJeu{99, 99, 0};
        const ResultatRecherche r = chercher(p, regles, suite);
        // rejouer throws if any move or the total is wrong, so even the damaged case must come
        // back as a line that replays exactly.
        rejouer(p, regles, r);
        // Only the intact line is compared: once the damaged one is cut at the bad move, its total
        // may fall below the long search's.
        if (!abimee)
            QVERIFY(r.total >= longue.total);
        QVERIFY(Simulateur(regles).estTerminee(rejouer(p, regles, r)));
    }

    // However short the budget, on the largest board there is a first move, and it is legal.
    void aSearchCutShortStillGivesALegalMove_data() {
        QTest::addColumn<int>("budget");
        QTest::newRow("1 ms") << 1;
        QTest::newRow("200 ms") << 200;
    }

    void aSearchCutShortStillGivesALegalMove() {
        QFETCH(int, budget);
        // The largest board, 30x30, with 8 colours, special bubbles and Mega Shift, so that it is
        // the hardest case for a short budget.
        const PlateauCompact p = donne(30, 8, 99, true);
        const ReglesPartie regles{true, true, 8};
        // The cap is left at 0 in both rows, so only the time budget differs between them.
        const ResultatRecherche r = chercher(p, regles, parametres(budget, 1, 0));
        QVERIFY(!r.ligne.empty());
        rejouer(p, regles, r);
    }
};

// These tests call the library directly and need no application object.
QTEST_APPLESS_MAIN(TestRecherche)
#include "tst_recherche.moc"
