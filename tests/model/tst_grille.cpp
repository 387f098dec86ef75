// Tests of the grid: bubble names, building a board and its display cells, lookups and copying bubbles.
#include "Aleatoire.h"
#include "Module1.h"
#include "Plateau.h"

#include <QtTest>

class TestGrille : public QObject {
    Q_OBJECT

private slots:
    void getNomBilleKeepsFiveCharactersPerNumber_data();
    void getNomBilleKeepsFiveCharactersPerNumber();
    void initialiserFillsTheBoardColumnByColumn_data();
    void initialiserFillsTheBoardColumnByColumn();
    void aNewGameLeavesOnlyItsOwnDisplayCells_data();
    void aNewGameLeavesOnlyItsOwnDisplayCells();
    void theSameSeedBuildsTheSameBoard();
    void lookupsByPositionAndByNameReachTheSameBubble();
    void swappingContentsKeepsEachNameOnItsCell();
    void replacingTheCollectionIsSeenByLookups();
    void copierBillesReplacesTheDestinationWithIndependentCopies();
    void copyingAPresentBubbleOfColourOneGivesAnEmptyCopy();
    void positionsPastTheLastItemAreRefused();
    void cleExisteComparesWholeNamesExactly_data();
    void cleExisteComparesWholeNamesExactly();
    void caseExisteReadsItsTextsAsNumbers_data();
    void caseExisteReadsItsTextsAsNumbers();
};

namespace {

bool memeContenu(const bille& a, const bille& b) {
    return a.nom() == b.nom() && a.pos_X() == b.pos_X() && a.pos_Y() == b.pos_Y() && a.couleur() == b.couleur() &&
           a.active() == b.active() && a.selected() == b.selected() && a.special() == b.special();
}

} // namespace

void TestGrille::getNomBilleKeepsFiveCharactersPerNumber_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QString>("nom");

    QTest::newRow("3, 12") << 3 << 12 << "BILLE_00003_00012";
    QTest::newRow("1, 1") << 1 << 1 << "BILLE_00001_00001";
    QTest::newRow("30, 30") << 30 << 30 << "BILLE_00030_00030";
    QTest::newRow("column 0") << 0 << 5 << "BILLE_00000_00005";
    QTest::newRow("negative column keeps its sign") << -1 << 2 << "BILLE_000-1_00002";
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

    QCOMPARE(g.billes().count(), static_cast<std::size_t>(n * n));
    for (int i = 1; i <= n * n; ++i) {
        const bille& b = g.billes().item(static_cast<std::size_t>(i));
        const int x = (i - 1) / n + 1;
        const int y = (i - 1) % n + 1;
        QCOMPARE(b.pos_X(), x);
        QCOMPARE(b.pos_Y(), y);
        QCOMPARE(b.nom(), Grille::getNomBille(x, y));
        QCOMPARE(&g.billes().item(b.nom()), &b);
        QVERIFY(b.jouable());
        QVERIFY(!b.selected());

        const FenetreFactice::Cellule* cel = banc.fenetre.cellule(b.nom());
        QVERIFY(cel);
        QVERIFY(cel->configuree);
        QCOMPARE(cel->reglages.enabled, false);
        QCOMPARE(cel->reglages.largeurTwips, 480);
        QCOMPARE(cel->reglages.hauteurTwips, 480);
        QCOMPARE(cel->reglages.autoRedraw, true);
        QCOMPARE(cel->reglages.autoSize, true);
        QCOMPARE(cel->reglages.borderStyle, 0);
        QCOMPARE(cel->reglages.toolTipText, std::string("ZERZERZERZE"));
        QCOMPARE(cel->image, b.nomSupport());
        QCOMPARE(cel->gauche, 480 * x);
        QCOMPARE(cel->haut, 480 * y);
        QVERIFY(cel->visible);
    }
    if (n == 5) {
        QCOMPARE(g.billes().item(6).pos_X(), 2);
        QCOMPARE(g.billes().item(6).pos_Y(), 1);
    }
    QCOMPARE(banc.fenetre.nombreDeCellules(), static_cast<std::size_t>(n * n));
}

void TestGrille::aNewGameLeavesOnlyItsOwnDisplayCells_data() {
    QTest::addColumn<int>("avant");
    QTest::addColumn<int>("apres");
    QTest::newRow("20x20 then 10x10") << 20 << 10;
    QTest::newRow("10x10 then 10x10") << 10 << 10;
    QTest::newRow("5x5 then 30x30") << 5 << 30;
    QTest::newRow("30x30 then 5x5") << 30 << 5;
}

void TestGrille::aNewGameLeavesOnlyItsOwnDisplayCells() {
    QFETCH(int, avant);
    QFETCH(int, apres);
    Banc banc;
    banc.nouvelleGrille(avant);
    Grille& g = banc.nouvelleGrille(apres);

    QCOMPARE(banc.fenetre.nombreDeCellules(), static_cast<std::size_t>(apres * apres));
    for (int x = 1; x <= apres; ++x) {
        for (int y = 1; y <= apres; ++y) {
            const FenetreFactice::Cellule* cel = banc.fenetre.cellule(Grille::getNomBille(x, y));
            QVERIFY(cel);
            QCOMPARE(cel->image, g.getBille(x, y).nomSupport());
            QVERIFY(cel->visible);
        }
    }
}

void TestGrille::theSameSeedBuildsTheSameBoard() {
    Banc banc;
    graineAleatoire(31);
    banc.nouvelleGrille(15);
    const std::vector<std::string> premier = banc.dessin();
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
            QCOMPARE(&g.getBille(x, y), &g.getBilleParLeNom(Grille::getNomBille(x, y)));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, g.getBille(0, 1));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, g.getBille(7, 1));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, g.getBille(1, 7));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, g.getBilleParLeNom("BILLE_00007_00001"));
}

void TestGrille::swappingContentsKeepsEachNameOnItsCell() {
    Banc banc;
    Grille& g = banc.grille({"2a", ".3"});
    bille& haut = g.getBilleParLeNom(Grille::getNomBille(2, 1));
    bille& bas = g.getBilleParLeNom(Grille::getNomBille(2, 2));
    haut.setSelected(true);

    Grille::intervertir(haut, bas);
    QCOMPARE(&g.getBilleParLeNom(Grille::getNomBille(2, 1)), &haut);
    QCOMPARE(haut.nom(), Grille::getNomBille(2, 1));
    QCOMPARE(haut.pos_Y(), 1);
    QCOMPARE(haut.couleur(), 3);
    QVERIFY(haut.active() && !haut.special() && !haut.selected());
    QCOMPARE(bas.couleur(), 105);
    QVERIFY(bas.active() && bas.special() && bas.selected());

    // Full with empty, both ways: the empty contents keep their leftover flags.
    bille& vide = g.getBille(1, 2);
    vide.setSpecial(true);
    Grille::intervertir(vide, bas);
    QCOMPARE(vide.couleur(), 105);
    QVERIFY(vide.active() && vide.special() && vide.selected());
    QCOMPARE(bas.couleur(), 1);
    QVERIFY(!bas.active() && bas.special() && !bas.selected());
    Grille::intervertir(vide, bas);
    QCOMPARE(bas.couleur(), 105);
    QVERIFY(!vide.active() && vide.special());
}

void TestGrille::replacingTheCollectionIsSeenByLookups() {
    Banc banc;
    Grille& g = banc.nouvelleGrille(5);
    QVERIFY(g.getBille(1, 1).jouable()); // the grid has looked its cells up once

    // The same 25 cells, added row by row this time, each with a colour telling its place.
    Billes autre;
    for (int y = 1; y <= 5; ++y) {
        for (int x = 1; x <= 5; ++x) {
            bille b;
            b.setPos_X(static_cast<std::int16_t>(x));
            b.setPos_Y(static_cast<std::int16_t>(y));
            b.setNom(Grille::getNomBille(x, y));
            b.setCouleur(static_cast<std::int16_t>(10 * x + y));
            autre.add(b, b.nom());
        }
    }
    g.setBilles(autre);
    for (int x = 1; x <= 5; ++x) {
        for (int y = 1; y <= 5; ++y) {
            QCOMPARE(g.getBille(x, y).nom(), Grille::getNomBille(x, y));
            QCOMPARE(g.getBille(x, y).couleur(), 10 * x + y);
        }
    }

    // Writing through the returned collection is a replacement too.
    Billes troisieme = autre;
    for (bille& b : troisieme)
        b.setCouleur(static_cast<std::int16_t>(b.couleur() + 1));
    g.billes() = troisieme;
    QCOMPARE(g.getBille(2, 3).couleur(), 24);
}

void TestGrille::copierBillesReplacesTheDestinationWithIndependentCopies() {
    Banc banc;
    Grille& g = banc.nouvelleGrille(5);
    g.getBille(2, 2).setSelected(true);
    g.getBille(3, 1).setActive(false);
    g.getBille(3, 1).setSpecial(true); // an emptied special bubble
    g.getBille(4, 4).setCouleur(106);
    g.getBille(4, 4).setSpecial(true);

    Billes copie;
    for (int i = 0; i < 3; ++i) { // earlier contents, one of them under a key of the source
        bille b;
        b.setNom(i == 0 ? Grille::getNomBille(1, 1) : "ancienne" + std::to_string(i));
        copie.add(b, b.nom());
    }
    copierBilles(g.billes(), copie);

    QCOMPARE(copie.count(), g.billes().count());
    for (std::size_t i = 1; i <= copie.count(); ++i) {
        QVERIFY2(memeContenu(copie.item(i), g.billes().item(i)), qPrintable(QString::number(i)));
        QVERIFY(&copie.item(i) != &g.billes().item(i));
        QCOMPARE(&copie.item(copie.item(i).nom()), &copie.item(i));
    }
    QVERIFY(!copie.contient("ancienne1"));

    // Later changes on either side do not reach the other.
    const std::int16_t avant = g.getBille(5, 5).couleur();
    g.getBille(5, 5).setActive(false);
    QCOMPARE(copie.item(Grille::getNomBille(5, 5)).couleur(), avant);
    copie.item(Grille::getNomBille(1, 1)).setSelected(true);
    QVERIFY(!g.getBille(1, 1).selected());

    // Copying back into the grid's own collection: the grid sees the copies at once.
    copierBilles(copie, g.billes());
    QCOMPARE(g.getBille(5, 5).couleur(), avant);
    QVERIFY(g.getBille(1, 1).selected());
    QVERIFY(g.getBille(3, 1).special() && !g.getBille(3, 1).active());
}

void TestGrille::copyingAPresentBubbleOfColourOneGivesAnEmptyCopy() {
    Billes source;
    bille neuve; // as constructed: present, colour 1
    neuve.setNom("BILLE_00001_00001");
    source.add(neuve, neuve.nom());
    QVERIFY(source.item(1).active());

    Billes copie;
    copierBilles(source, copie);
    QCOMPARE(copie.count(), std::size_t{1});
    QVERIFY(!copie.item(1).active());
    QCOMPARE(copie.item(1).couleur(), 1);
}

void TestGrille::positionsPastTheLastItemAreRefused() {
    // A collection emptied and filled again with fewer bubbles, as the undo snapshot is when a
    // smaller board follows a larger one.
    Banc banc;
    Grille& g = banc.nouvelleGrille(6);
    Billes instantane;
    copierBilles(g.billes(), instantane);
    Grille& petite = banc.nouvelleGrille(5);
    copierBilles(petite.billes(), instantane);

    QCOMPARE(instantane.count(), std::size_t{25});
    QCOMPARE(instantane.item(25).nom(), Grille::getNomBille(5, 5));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, instantane.item(26));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, instantane.item(0));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, instantane.item(Grille::getNomBille(6, 6)));
    std::size_t parcourues = 0;
    for (const bille& b : instantane)
        parcourues += b.pos_X() <= 5 && b.pos_Y() <= 5 ? 1 : 0;
    QCOMPARE(parcourues, std::size_t{25});
}

void TestGrille::cleExisteComparesWholeNamesExactly_data() {
    QTest::addColumn<QStringList>("liste");
    QTest::addColumn<QString>("cle");
    QTest::addColumn<bool>("existe");

    const QStringList deux{"BILLE_00001_00002", "BILLE_00003_00004"};
    QTest::newRow("empty list") << QStringList{} << "BILLE_00001_00001" << false;
    QTest::newRow("empty text in empty list") << QStringList{} << "" << false;
    QTest::newRow("first item") << deux << "BILLE_00001_00002" << true;
    QTest::newRow("last item") << deux << "BILLE_00003_00004" << true;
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
    QCOMPARE(Grille::cleExiste(cle.toStdString(), col), existe);
}

void TestGrille::caseExisteReadsItsTextsAsNumbers_data() {
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");
    QTest::addColumn<bool>("existe");
    QTest::newRow("cell on the board") << "3" << "5" << true;
    QTest::newRow("outside the board") << "6" << "1" << false;
    QTest::newRow("not a number") << "x" << "1" << false;
    QTest::newRow("empty text") << "" << "1" << false;
}

void TestGrille::caseExisteReadsItsTextsAsNumbers() {
    QFETCH(QString, x);
    QFETCH(QString, y);
    QFETCH(bool, existe);
    Banc banc;
    banc.nouvelleGrille(5);
    QCOMPARE(caseExiste(banc.fenetre, x.toStdString(), y.toStdString()), existe);
}

QTEST_APPLESS_MAIN(TestGrille)
#include "tst_grille.moc"
