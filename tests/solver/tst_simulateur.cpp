// The solver's rules against the game's: the same boards, every move, the same random draws.
#include "Aleatoire.h"
#include "Module1.h"
#include "Plateau.h"
#include "PlateauDeGrille.h"
#include "Simulateur.h"

#include <QtTest>

#include <random>

namespace {

#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
constexpr int echelle = 4; // sanitizer and debug builds run a quarter of the boards
#else
constexpr int echelle = 1;
#endif

// The game's kind of generator, so that a refill draws what the grid draws after the same seed.
class TiragesDuJeu : public SourceTirages {
public:
    std::int32_t tirer(std::int32_t lo, std::int32_t hi) override {
        return generateur.tirer(lo, hi);
    }
    Generateur generateur;
};

QString image(const PlateauCompact& p) {
    QString s;
    for (int y = 1; y <= p.cote(); ++y) {
        for (int x = 1; x <= p.cote(); ++x)
            s += QString::number(p.code(x, y)) + ' ';
        s += '\n';
    }
    return s;
}

// A board as a game deals it, then, on some boards, many more special bubbles and holes (floating
// bubbles too) than a deal gives, so that chains, multipliers and refills of every shape come up.
// Some columns are emptied whole, so that the first move of a Mega Shift game refills them.
void brouiller(Grille& g, std::mt19937& alea, double speciales, double trous) {
    std::uniform_real_distribution<double> u(0.0, 1.0);
    const int toujoursVide = 1 + static_cast<int>(alea() % static_cast<unsigned>(g.xmax()));
    for (int x = 1; x <= g.xmax(); ++x) {
        const bool colonneVide = x == toujoursVide || u(alea) < 0.1;
        for (int y = 1; y <= g.ymax(); ++y) {
            bille& b = g.getBille(x, y);
            if (colonneVide || u(alea) < trous)
                plateau::remplir(b, 1);
            else if (u(alea) < speciales)
                plateau::remplir(b, codesSpeciaux()[alea() % codesSpeciaux().size()]);
            g.montrer(b);
        }
    }
}

struct Compteurs {
    int positions = 0;
    int coups = 0;
    int rempli = 0;
    int chaines = 0;
    int multiplies = 0;
    int finies = 0;
    int sature = 0;
};

} // namespace

class TestSimulateur : public QObject {
    Q_OBJECT

private slots:
    void playsEveryMoveAsTheGameDoes_data();
    void playsEveryMoveAsTheGameDoes();
    void endOfGameFollowsTheGameOnItsEdgeCases_data();
    void endOfGameFollowsTheGameOnItsEdgeCases();
};

void TestSimulateur::playsEveryMoveAsTheGameDoes_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("megaShift");
    QTest::addColumn<int>("extraBalls");
    QTest::addColumn<int>("plateaux");
    for (const int n : {5, 6, 7, 10, 15, 20, 25, 30})
        for (const int mega : {0, 1})
            for (const int extra : {0, 1}) {
                const int plateaux = n <= 7 ? 60 : n <= 10 ? 30 : n <= 15 ? 10 : n <= 20 ? 5 : 3;
                QTest::newRow(
                    qPrintable(QString("%1x%1 mega %2 extra %3").arg(n).arg(mega).arg(extra)))
                    << n << mega << extra << std::max(1, plateaux / echelle);
            }
}

// From each dealt board: every legal move played on a copy by both, then one whole game of random
// moves, comparing after each move the cells, the score, the draws used and the end of game, and
// on the small boards whether each cell can be played and for how many points.
void TestSimulateur::playsEveryMoveAsTheGameDoes() {
    QFETCH(int, n);
    QFETCH(int, megaShift);
    QFETCH(int, extraBalls);
    QFETCH(int, plateaux);

    Banc banc;
    banc.options.megaShift = static_cast<std::int16_t>(megaShift);
    banc.options.extraBalls = static_cast<std::int16_t>(extraBalls);
    Simulateur sim(ReglesPartie{});
    TiragesDuJeu tirages;
    std::mt19937 alea(static_cast<std::uint32_t>(n * 100 + megaShift * 10 + extraBalls));
    Compteurs vus;
    std::vector<Coup> coups;
    std::vector<bille> avant;

    for (int b = 0; b < plateaux; ++b) {
        banc.options.nbColors = static_cast<std::int16_t>(2 + b % 7);
        graineAleatoire(static_cast<std::uint64_t>(b) * 7919 + static_cast<std::uint64_t>(n));
        Grille& g = banc.nouvelleGrille(n);
        if (b % 3 != 2)
            brouiller(g, alea, 0.12, 0.1);
        if (b % 5 == 4)
            g.setScore(std::numeric_limits<std::int32_t>::max() - 50); // the score saturates
        sim = Simulateur(reglesDeOptions(banc.options));

        // One position: each legal move from it by both; then one random move is kept. With Mega
        // Shift a game refills for as long as it lasts: it is followed for a bounded number of
        // moves.
        for (int positions = 0; !megaShift || positions < 25; ++positions) {
            const PlateauCompact p = plateauDeGrille(g);
            ++vus.positions;
            sim.coups(p, coups);
            const bool finie = g.isPartieTerminee();
            QCOMPARE(sim.estTerminee(p), finie);
            QCOMPARE(coups.empty(), finie);
            if (n <= 10) {
                // Every cell: marked by a click exactly when the solver lists it or its group.
                std::vector<std::uint8_t> jouable(PlateauCompact::casesMax, 0);
                for (const Coup& c : coups) {
                    QVERIFY(sim.selectionner(p, c.cellule));
                    for (std::size_t i = 0; i < sim.tailleSelection(); ++i)
                        if (p[sim.selection()[i]] == p[c.cellule])
                            jouable[sim.selection()[i]] = 1;
                }
                for (int x = 1; x <= n; ++x)
                    for (int y = 1; y <= n; ++y) {
                        banc.partie.jouer(x, y);
                        const bool marquee = g.getBille(x, y).selected();
                        if (marquee != (jouable[p.cellule(x, y)] != 0))
                            QFAIL(qPrintable(
                                QString("cell %1,%2 of\n%3").arg(x).arg(y).arg(image(p))));
                        g.deselectionner();
                    }
            }
            if (finie) {
                ++vus.finies;
                break;
            }
            avant = g.billes();
            const std::int32_t scoreAvant = g.score();
            const std::size_t garde = alea() % coups.size();
            for (std::size_t i = 0; i < coups.size(); ++i) {
                const Coup& c = coups[i];
                const int x = p.colonneDe(c.cellule);
                const int y = p.rangeeDe(c.cellule);
                QVERIFY(sim.selectionner(p, c.cellule));
                bool ligne = false;
                int facteur = 0;
                for (std::size_t k = 0; k < sim.tailleSelection(); ++k) {
                    ligne = ligne || (sim.selection()[k] != c.cellule &&
                                      code::estLigne(p[sim.selection()[k]]));
                    facteur += code::facteur(p[sim.selection()[k]]);
                }
                vus.chaines += ligne;
                vus.multiplies += facteur > 0;

                // The game: a click marks and previews, the second destroys.
                const std::uint64_t graine = alea();
                banc.generateur = Generateur(graine);
                banc.partie.jouer(x, y);
                QVERIFY(g.getBille(x, y).selected());
                const QString apercu = QString::fromStdString(banc.fenetre.champ(Champ::ScorePrev));
                QVERIFY2(apercu.startsWith("Next : " + QString::number(c.points)),
                         qPrintable(apercu + " for " + QString::number(c.points)));
                banc.partie.jouer(x, y);
                const std::int32_t apresJeu = banc.generateur.tirer(0, 1 << 30);

                PlateauCompact q = p;
                tirages.generateur = Generateur(graine);
                QCOMPARE(sim.jouer(q, c.cellule, &tirages), c.points);
                const std::int32_t apresSolveur = tirages.generateur.tirer(0, 1 << 30);
                QCOMPARE(apresSolveur, apresJeu); // the same number of draws
                const PlateauCompact attendu = plateauDeGrille(g);
                if (!q.memesCases(attendu))
                    QCOMPARE(image(q), image(attendu));
                QCOMPARE(q.score(), g.score());
                QCOMPARE(sim.estTerminee(q), g.isPartieTerminee());
                vus.sature += g.score() == std::numeric_limits<std::int32_t>::max();
                vus.rempli += !banc.etat.annulationPossible;
                ++vus.coups;
                if (i != garde) {
                    g.billes() = avant;
                    g.setScore(scoreAvant);
                } else {
                    break; // the game goes on from here
                }
            }
        }
    }
    // The cases that matter came up.
    QVERIFY(vus.coups > plateaux);
    if (!megaShift)
        QVERIFY(vus.finies == plateaux);
    if (extraBalls)
        QVERIFY(vus.chaines > 0 && vus.multiplies > 0);
    if (megaShift)
        QVERIFY(vus.rempli > 0);
    if (plateaux >= 5)
        QVERIFY(vus.sature > 0);
    qInfo("%d positions, %d moves, %d refills, %d chains, %d with multipliers", vus.positions,
          vus.coups, vus.rempli, vus.chaines, vus.multiplies);
}

void TestSimulateur::endOfGameFollowsTheGameOnItsEdgeCases_data() {
    QTest::addColumn<QStringList>("dessin");
    QTest::addColumn<bool>("terminee");
    QTest::newRow("no two alike") << QStringList{"23", "32"} << true;
    QTest::newRow("lone line bubble") << QStringList{"23", "3V"} << false;
    QTest::newRow("lone multiplier") << QStringList{"..", ".a"} << true;
    QTest::newRow("two touching multipliers") << QStringList{"..", "ab"} << true;
    QTest::newRow("multiplier beside a bubble") << QStringList{"..", "a2"} << false;
    QTest::newRow("touching at a corner") << QStringList{"2.", ".2"} << true;
    QTest::newRow("empty") << QStringList{"..", ".."} << true;
}

void TestSimulateur::endOfGameFollowsTheGameOnItsEdgeCases() {
    QFETCH(QStringList, dessin);
    QFETCH(bool, terminee);
    Banc banc;
    std::vector<std::string> rangees;
    for (const QString& r : dessin)
        rangees.push_back(r.toStdString());
    Grille& g = banc.grille(rangees);
    QCOMPARE(g.isPartieTerminee(), terminee);
    Simulateur sim(reglesDeOptions(banc.options));
    const PlateauCompact p = plateauDeGrille(g);
    QCOMPARE(sim.estTerminee(p), terminee);
    std::vector<Coup> coups;
    sim.coups(p, coups);
    QCOMPARE(coups.empty(), terminee);
}

QTEST_APPLESS_MAIN(TestSimulateur)
#include "tst_simulateur.moc"
