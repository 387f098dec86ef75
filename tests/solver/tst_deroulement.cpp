// Tests of the random games the search judges moves by: legal to the end, and the colours with
// the most bubbles kept for last.
#include "Aleatoire.h"
#include "Deroulement.h"
#include "Plateau.h"
#include "PlateauDeGrille.h"

#include <QtTest>

#include <algorithm>
#include <array>

namespace {

PlateauCompact donne(int n, int couleurs, std::uint64_t graine, bool extras) {
    Banc banc;
    banc.options.nbColors = static_cast<std::int16_t>(couleurs);
    banc.options.extraBalls = extras ? 1 : 0;
    graineAleatoire(graine);
    return plateauDeGrille(banc.nouvelleGrille(n));
}

// How late each colour should be played: the most frequent last, the second just before when
// four colours or more are on the board; 0 for the others (and for anything not a colour).
std::array<int, 256> rangs(const PlateauCompact& p) {
    std::array<int, 256> n{};
    for (int x = 1; x <= p.cote(); ++x)
        for (int y = 1; y <= p.cote(); ++y)
            ++n[p.code(x, y)];
    std::array<int, 10> ordre{};
    int presentes = 0;
    for (int c = 2; c <= 9; ++c) {
        ordre[static_cast<std::size_t>(presentes)] = c;
        presentes += n[c] > 0;
    }
    std::stable_sort(ordre.begin(), ordre.begin() + presentes,
                     [&](int a, int b) { return n[a] > n[b]; });
    std::array<int, 256> r{};
    r[ordre[0]] = presentes >= 4 ? 2 : 1;
    if (presentes >= 4)
        r[ordre[1]] = 1;
    return r;
}

} // namespace

class TestDeroulement : public QObject {
    Q_OBJECT

private slots:
    void playsToTheEndKeepingTheLargestColoursForLast_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("couleurs");
        QTest::addColumn<bool>("extras");
        QTest::newRow("10x10 3 colours") << 10 << 3 << false;
        QTest::newRow("15x15 5 colours") << 15 << 5 << false;
        QTest::newRow("30x30 5 colours") << 30 << 5 << false;
        QTest::newRow("12x12 6 colours specials") << 12 << 6 << true;
    }

    // Every move is legal and is worth what the game counts; a colour is played only when no
    // group of a colour to be played before it is left; the game is over at the end.
    void playsToTheEndKeepingTheLargestColoursForLast() {
        QFETCH(int, n);
        QFETCH(int, couleurs);
        QFETCH(bool, extras);
        const ReglesPartie regles{false, extras, couleurs};
        for (std::uint64_t graine = 1; graine <= 3; ++graine) {
            const PlateauCompact depart = donne(n, couleurs, graine * 17 + n, extras);
            Deroulement d(regles, graine);
            PlateauCompact fin = depart;
            std::vector<std::uint16_t> cellules;
            const std::int64_t points = d.jouer(fin, cellules);

            const std::array<int, 256> rang = rangs(depart);
            Simulateur sim(regles);
            std::vector<Coup> coups;
            PlateauCompact p = depart;
            std::int64_t total = 0;
            for (const std::uint16_t c : cellules) {
                sim.coups(p, coups);
                int plusBas = 99;
                for (const Coup& coup : coups)
                    plusBas = std::min(plusBas, rang[p[coup.cellule]]);
                QCOMPARE(rang[p[c]], plusBas);
                const std::int64_t v = sim.jouer(p, c, nullptr);
                QVERIFY(v > 0);
                total += v;
            }
            QCOMPARE(total, points);
            QVERIFY(p.memesCases(fin));
            QVERIFY(sim.estTerminee(fin));
        }
    }

    // The same seed plays the same game.
    void aSeedGivesItsGame() {
        const PlateauCompact p = donne(15, 5, 8, false);
        std::vector<std::uint16_t> a, b;
        PlateauCompact q = p, r = p;
        Deroulement(ReglesPartie{}, 42).jouer(q, a);
        Deroulement(ReglesPartie{}, 42).jouer(r, b);
        QVERIFY(a == b);
    }
};

QTEST_APPLESS_MAIN(TestDeroulement)
#include "tst_deroulement.moc"
