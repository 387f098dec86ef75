// Tests of the grid: bubble names, building a board and telling its cells, lookups and swaps.
#include "Aleatoire.h"
#include "Module1.h"
#include "Plateau.h"

#include <QtTest>

// Slots are declared here and defined below; each _data slot gives QTest the rows its namesake
// runs over.
class TestGrille : public QObject {
    Q_OBJECT

private slots:
    void getNomBilleKeepsFiveCharactersPerNumber_data();
    void getNomBilleKeepsFiveCharactersPerNumber();
    void initialiserFillsTheBoardColumnByColumn_data();
    void initialiserFillsTheBoardColumnByColumn();
    void theSameSeedBuildsTheSameBoard();
    void lookupsByPositionAndByNameReachTheSameBubble();
    void swappingContentsKeepsEachNameOnItsCell();
    void cleExisteComparesWholeNamesExactly_data();
    void cleExisteComparesWholeNamesExactly();
};

namespace {} // namespace

void TestGrille::getNomBilleKeepsFiveCharactersPerNumber_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QString>("nom");

    // Each number takes five characters, padded on the left with zeros, after "BILLE_" and between
    // the two numbers an underscore.
    QTest::newRow("3, 12") << 3 << 12 << "BILLE_00003_00012";
    QTest::newRow("1, 1") << 1 << 1 << "BILLE_00001_00001";
    QTest::newRow("30, 30") << 30 << 30 << "BILLE_00030_00030";
    QTest::newRow("column 0") << 0 << 5 << "BILLE_00000_00005";
    // The padding is applied to the text, so the minus sign sits after the zeros: -1 becomes
    // "000-1".
    QTest::newRow("negative column keeps its sign") << -1 << 2 << "BILLE_000-1_00002";
    // A five-digit number fills its field with no padding.
    QTest::newRow("largest value") << 32767 << 10000 << "BILLE_32767_10000";
}

void TestGrille::getNomBilleKeepsFiveCharactersPerNumber() {
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QString, nom);
    QCOMPARE(QString::fromStdString(Grille::getNomBille(x, y)), nom);
}

void TestGrille::initialiserFillsTheBoardColumnByColumn_data() {
    QTest::addColumn<int>("n");
    QTest::newRow("5x5") << 5;
    QTest::newRow("7x7") << 7;
    QTest::newRow("30x30") << 30;
}

void TestGrille::initialiserFillsTheBoardColumnByColumn() {
    QFETCH(int, n);
    Banc banc;
    Grille& g = banc.nouvelleGrille(n);

    QCOMPARE(g.billes().size(), static_cast<std::size_t>(n * n));
    for (int i = 1; i <= n * n; ++i) {
        const bille& b = g.billes()[static_cast<std::size_t>(i - 1)];
        // Cells are stored column by column: index i - 1 gives x = (i - 1) / n + 1 and y = (i - 1)
        // % n + 1, so on 5 x 5 the bubble at index 5 is at (2, 1).
        const int x = (i - 1) / n + 1;
        const int y = (i - 1) % n + 1;
        QCOMPARE(b.pos_X(), x);
        QCOMPARE(b.pos_Y(), y);
        QCOMPARE(b.nom(), Grille::getNomBille(x, y));
        // getBille must hand back the stored bubble itself, at the same address as the vector
        // element.
        QCOMPARE(&g.getBille(x, y), &b);
        QVERIFY(b.jouable());
        QVERIFY(!b.selected());

        // Building the board reports every cell to the fake window, placed at 480 twips per column
        // and per row.
        const FenetreFactice::Cellule* cel = banc.fenetre.cellule(b.nom());
        QVERIFY(cel);
        QCOMPARE(cel->image, FenetreFactice::support(b));
        QCOMPARE(cel->gauche, 480 * x);
        QCOMPARE(cel->haut, 480 * y);
        QVERIFY(cel->visible);
    }
    if (n == 5) {
        QCOMPARE(g.billes()[5].pos_X(), 2);
        QCOMPARE(g.billes()[5].pos_Y(), 1);
    }
    // Exactly n x n distinct names reached the window, so no cell was reported under another
    // cell's name.
    QCOMPARE(banc.fenetre.nombreDeCellules(), static_cast<std::size_t>(n * n));
}

void TestGrille::theSameSeedBuildsTheSameBoard() {
    Banc banc;
    graineAleatoire(31);
    banc.nouvelleGrille(15);
    const std::vector<std::string> premier = banc.dessin();
    // Seed 31 given twice yields the same picture, while seed 32 yields a different one.
    graineAleatoire(31);
    banc.nouvelleGrille(15);
    QCOMPARE(banc.dessin(), premier);
    graineAleatoire(32);
    banc.nouvelleGrille(15);
    QVERIFY(banc.dessin() != premier);
}

void TestGrille::lookupsByPositionAndByNameReachTheSameBubble() {
    Banc banc;
    Grille& g = banc.nouvelleGrille(6);
    for (int x = 1; x <= 6; ++x)
        for (int y = 1; y <= 6; ++y)
            QCOMPARE(g.getBille(x, y).nom(), Grille::getNomBille(x, y));
    // Positions outside 1..6 throw std::out_of_range instead of reaching another cell.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, g.getBille(0, 1));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, g.getBille(7, 1));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, g.getBille(1, 7));
}

void TestGrille::swappingContentsKeepsEachNameOnItsCell() {
    Banc banc;
    // Top row holds colour 2 then an x2 multiplier; bottom row holds an empty cell then colour 3.
    Grille& g = banc.grille({"2a", ".3"});
    bille& haut = g.getBille(2, 1);
    bille& bas = g.getBille(2, 2);
    haut.setSelected(true);

    // intervertir swaps contents only: each reference keeps its cell's name and position, while
    // colour, presence, special and marked flags change places.
    Grille::intervertir(haut, bas);
    QCOMPARE(&g.getBille(2, 1), &haut);
    QCOMPARE(haut.nom(), Grille::getNomBille(2, 1));
    QCOMPARE(haut.pos_Y(), 1);
    QCOMPARE(haut.couleur(), 3);
    QVERIFY(haut.active() && !haut.special() && !haut.selected());
    QCOMPARE(bas.couleur(), 105);
    QVERIFY(bas.active() && bas.special() && bas.selected());

    // Full with empty, both ways: the empty contents keep their leftover flags.
    bille& vide = g.getBille(1, 2);
    // The empty cell gets a leftover special flag, which the swap carries to bas along with the
    // empty contents.
    vide.setSpecial(true);
    Grille::intervertir(vide, bas);
    QCOMPARE(vide.couleur(), 105);
    QVERIFY(vide.active() && vide.special() && vide.selected());
    QCOMPARE(bas.couleur(), 1);
    QVERIFY(!bas.active() && bas.special() && !bas.selected());
    // Swapping back restores the multiplier to bas and leaves the other cell empty with its
    // leftover special flag.
    Grille::intervertir(vide, bas);
    QCOMPARE(bas.couleur(), 105);
    QVERIFY(!vide.active() && vide.special());
}

void TestGrille::cleExisteComparesWholeNamesExactly_data() {
    QTest::addColumn<QStringList>("liste");
    QTest::addColumn<QString>("cle");
    QTest::addColumn<bool>("existe");

    const QStringList deux{"BILLE_00001_00002", "BILLE_00003_00004"};
    QTest::newRow("empty list") << QStringList{} << "BILLE_00001_00001" << false;
    // An empty key is absent from an empty list as well.
    QTest::newRow("empty text in empty list") << QStringList{} << "" << false;
    QTest::newRow("first item") << deux << "BILLE_00001_00002" << true;
    QTest::newRow("last item") << deux << "BILLE_00003_00004" << true;
    // Matching is case-sensitive and needs the whole name, so another case or a prefix of an item
    // does not match.
    QTest::newRow("other case") << deux << "bille_00001_00002" << false;
    QTest::newRow("prefix of an item") << deux << "BILLE_00001_0000" << false;
    QTest::newRow("absent") << deux << "BILLE_00004_00003" << false;
}

void TestGrille::cleExisteComparesWholeNamesExactly() {
    QFETCH(QStringList, liste);
    QFETCH(QString, cle);
    QFETCH(bool, existe);
    std::vector<std::string> col;
    for (const QString& s : liste)
        col.push_back(s.toStdString());
    // The list is rebuilt as a std::vector<std::string>, the form cleExiste takes.
    QCOMPARE(Grille::cleExiste(cle.toStdString(), col), existe);
}

QTEST_APPLESS_MAIN(TestGrille)
#include "tst_grille.moc"
