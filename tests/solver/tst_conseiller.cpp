// Tests of the Hint's memory: its line continued, improved, or dropped when the board is not
// the one it expected.
#include "Aleatoire.h"
#include "Conseiller.h"
#include "Plateau.h"
#include "PlateauDeGrille.h"

#include <QtTest>

#include <algorithm>
#include <random>

namespace {

PlateauCompact donne(int n, int couleurs, std::uint64_t graine, bool extras) {
    Banc banc;
    banc.options.nbColors = static_cast<std::int16_t>(couleurs);
    banc.options.extraBalls = extras ? 1 : 0;
    graineAleatoire(graine);
    return plateauDeGrille(banc.nouvelleGrille(n));
}

std::int64_t total(const std::vector<PasDeJeu>& ligne) {
    std::int64_t t = 0;
    for (const PasDeJeu& pas : ligne)
        t += pas.points;
    return t;
}

// The line replays on p to its points, move by move, refills unknown.
bool rejouable(PlateauCompact p, const ReglesPartie& regles, const std::vector<PasDeJeu>& ligne) {
    Simulateur sim(regles);
    for (const PasDeJeu& pas : ligne)
        if (sim.jouer(p, p.cellule(pas.x, pas.y), nullptr) != pas.points)
            return false;
    return sim.estTerminee(p);
}

class Tirages : public SourceTirages {
public:
    std::int32_t tirer(std::int32_t lo, std::int32_t hi) override {
        return std::uniform_int_distribution<std::int32_t>(lo, hi)(alea_);
    }

private:
    std::mt19937 alea_{5};
};

} // namespace

class TestConseiller : public QObject {
    Q_OBJECT

private slots:
    // Played as suggested, the next hint starts from what is left of the line: even with one
    // millisecond it promises at least that much, and asked again on the same board too.
    void followsItsLineWhenItsMoveIsPlayed() {
        const ReglesPartie regles{false, false, 5};
        PlateauCompact p = donne(15, 5, 77, false);
        Conseiller c;
        const PasDeJeu premier = *c.conseiller(p, regles, 300);
        const std::int64_t promis = total(c.ligne());
        QVERIFY(rejouable(p, regles, c.ligne()));
        Simulateur(regles).jouer(p, p.cellule(premier.x, premier.y), nullptr);
        QVERIFY(c.conseiller(p, regles, 1));
        QVERIFY(total(c.ligne()) >= promis - premier.points);
        QVERIFY(rejouable(p, regles, c.ligne()));
        const std::int64_t ensuite = total(c.ligne());
        QVERIFY(c.conseiller(p, regles, 1));
        QVERIFY(total(c.ligne()) >= ensuite);
    }

    // Another move than the hint's, a Mega Shift refill, or other rules: whether the line is
    // dropped or continued, the answer is a legal line of the board in play.
    void givesALegalLineAfterAnotherMoveOrARefill_data() {
        QTest::addColumn<bool>("megaShift");
        QTest::addColumn<bool>("autreCoup");
        QTest::newRow("another move") << false << true;
        QTest::newRow("a refill") << true << false;
    }

    void givesALegalLineAfterAnotherMoveOrARefill() {
        QFETCH(bool, megaShift);
        QFETCH(bool, autreCoup);
        const ReglesPartie regles{megaShift, false, 4};
        PlateauCompact p = donne(10, 4, 31, false);
        Conseiller c;
        const PasDeJeu conseille = *c.conseiller(p, regles, 50);
        Simulateur sim(regles);
        std::vector<Coup> coups;
        sim.coups(p, coups);
        const std::size_t conseillee = p.cellule(conseille.x, conseille.y);
        std::size_t joue = conseillee;
        for (const Coup& coup : coups) {
            if (!autreCoup)
                break;
            sim.selectionner(p, coup.cellule);
            const auto fin = sim.selection() + sim.tailleSelection();
            if (std::find(sim.selection(), fin, conseillee) == fin) {
                joue = coup.cellule; // a group without the suggested cell
                break;
            }
        }
        QVERIFY(joue != conseillee || !autreCoup);
        Tirages tirages;
        sim.jouer(p, joue, megaShift ? &tirages : nullptr);
        QVERIFY(c.conseiller(p, regles, 20));
        QVERIFY(rejouable(p, regles, c.ligne()));
        // The same board under other rules is not the board the line expected either.
        const ReglesPartie autres{!megaShift, false, 4};
        QVERIFY(c.conseiller(p, autres, 20));
        QVERIFY(rejouable(p, autres, c.ligne()));
    }

    // A refill the line could not know matches any bubble, never an empty cell.
    void expectsAnyBubbleWhereARefillWas_data() {
        QTest::addColumn<QString>("prevu");
        QTest::addColumn<QString>("reel");
        QTest::addColumn<bool>("attendu");
        QTest::newRow("the same cells") << "2 3 4 5"
                                        << "2 3 4 5" << true;
        QTest::newRow("a refill of any colour") << "2 ? 4 ?"
                                                << "2 3 4 107" << true;
        QTest::newRow("a refill that left a cell empty") << "2 ? 4 5"
                                                         << "2 1 4 5" << false;
        QTest::newRow("another colour") << "2 3 4 5"
                                        << "2 3 4 6" << false;
        QTest::newRow("a bubble where none was expected") << "1 3 4 5"
                                                          << "2 3 4 5" << false;
    }

    void expectsAnyBubbleWhereARefillWas() {
        QFETCH(QString, prevu);
        QFETCH(QString, reel);
        QFETCH(bool, attendu);
        const auto plateau = [](const QString& codes) {
            PlateauCompact p(2);
            const QStringList c = codes.split(' ');
            for (int i = 0; i < 4; ++i)
                p.poser(1 + i % 2, 1 + i / 2,
                        c[i] == "?" ? PlateauCompact::inconnue
                                    : static_cast<std::uint8_t>(c[i].toInt()));
            return p;
        };
        QCOMPARE(Conseiller::attendu(plateau(prevu), plateau(reel)), attendu);
        QVERIFY(!Conseiller::attendu(PlateauCompact(2), PlateauCompact(3)));
    }

    void nothingWhenNoMoveIsLeft() {
        PlateauCompact p(2);
        p.poser(1, 1, 2);
        p.poser(2, 1, 3);
        p.poser(1, 2, 3);
        p.poser(2, 2, 2);
        Conseiller c;
        QVERIFY(!c.conseiller(p, ReglesPartie{}, 10));
        QVERIFY(c.ligne().empty());
    }
};

QTEST_APPLESS_MAIN(TestConseiller)
#include "tst_conseiller.moc"
