// Tests of the rules of play on small boards: groups, special bubbles, points, clicks, collapse,
// undo, game over.
#include "Aleatoire.h"
#include "Module1.h"
#include "Plateau.h"

#include <QtTest>

#include <algorithm>
#include <climits>
#include <map>
#include <set>

// Qt test class whose private slots QtTest runs one at a time. Each slot with a _data twin runs
// once for every row added there, and reads that row's columns through QFETCH. Boards are written
// as rows of characters, top row first. Cells are named x,y, where x is the column and y the row,
// both counted from 1.
class TestRegles : public QObject {
    Q_OBJECT

private slots:
    void getSelectionFindsTheGroupInItsOrder_data();
    void getSelectionFindsTheGroupInItsOrder();
    void previewShowsPointsTimesTheSumOfFactors_data();
    void previewShowsPointsTimesTheSumOfFactors();
    void destroyingAGroupScoresItAndResetsThePreview();
    void clickingAnotherMemberDestroysTheFirstCellsGroup();
    void clickingOutsideTheMarkedGroupMovesTheMark();
    void busyPointerIsSetAndResetAroundEveryClick();
    void gameOverWindowOpensOnceWhenADestroyLeavesNoMove();
    void aLoneLineBubbleIsMarkedAndDestroyedForNothing();
    void scoreStopsAtTheLargestValue();
    void collapseRoutineGivesItsEndState_data();
    void collapseRoutineGivesItsEndState();
    void normalPlayClosesEmptiedColumnsToTheRight();
    void megaShiftPacksRowsIntoAStaircase();
    void megaShiftRefillsEmptyColumnsToOneHeightFromTheBottom();
    void refillDrawsItsHeightEvenWhenNoColumnIsEmpty();
    void undoIsRefused_data();
    void undoIsRefused();
    void undoPutsBackBoardScoreAndMarksAndTwoUndosEqualOne();
    void undoedGroupIsTheOneTheNextClickDestroys_data();
    void undoedGroupIsTheOneTheNextClickDestroys();
    void gameOverComesWhenNoCellCanStartASelection_data();
    void gameOverComesWhenNoCellCanStartASelection();
    void aMultiplierCellNeverStartsASelectionButItsNeighbourDoes();
    void cellsOutsideTheBoardAreRefusedNotRead_data();
    void cellsOutsideTheBoardAreRefusedNotRead();
};

namespace {

// Copies each QString into a std::string, because the board builder takes std::string rows and the
// data rows are Qt lists.
std::vector<std::string> versStd(const QStringList& l) {
    std::vector<std::string> v;
    for (const QString& s : l)
        v.push_back(s.toStdString());
    return v;
}

// Goes the other way, so that drawn boards can be compared with QStringList expectations and shown
// readably when QCOMPARE fails.
QStringList versQt(const std::vector<std::string>& v) {
    QStringList l;
    for (const std::string& s : v)
        l << QString::fromStdString(s);
    return l;
}

// "x,y x,y ..." for the names of a selection, in order.
QString positions(Grille& g, const Selection& sel) {
    QStringList l;
    // Each name comes from the bubble's own stored position, so the list keeps the selection's
    // order rather than board order.
    for (const std::uint32_t c : sel.cellules()) {
        const bille& b = g.billeDeCellule(c);
        l << QString("%1,%2").arg(b.pos_X()).arg(b.pos_Y());
    }
    return l.join(' ');
}

// Scans column by column, x outer and y inner, so the result is in board order however the marks
// were made. An empty string means that nothing is marked.
QString marquees(const Grille& g) {
    QStringList l;
    for (int x = 1; x <= g.xmax(); ++x)
        for (int y = 1; y <= g.ymax(); ++y)
            if (g.getBille(x, y).selected())
                l << QString("%1,%2").arg(x).arg(y);
    return l.join(' ');
}

// Every display cell shows its bubble as it now is.
bool affichageAJour(const Banc& banc, const Grille& g) {
    for (int x = 1; x <= g.xmax(); ++x) {
        for (int y = 1; y <= g.ymax(); ++y) {
            const bille& b = g.getBille(x, y);
            // The display is stale if the cell is missing, has the wrong picture, is hidden, or is
            // not placed at 480 times its coordinates.
            const FenetreFactice::Cellule* cel = banc.fenetre.cellule(b.nom());
            if (!cel || cel->image != FenetreFactice::support(b) || !cel->visible ||
                cel->gauche != 480 * x || cel->haut != 480 * y)
                return false;
        }
    }
    return true;
}

// Goes through the game rather than the grid, so each click takes the full path: busy pointer,
// marking or destroying, scoring, collapse and the end-of-game check.
void cliquer(Banc& banc, int x, int y) {
    banc.partie.jouer(x, y);
}

} // namespace

void TestRegles::getSelectionFindsTheGroupInItsOrder_data() {
    QTest::addColumn<QStringList>("plateau");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QString>("ordre");

    // Bubbles that meet only at a corner are not neighbours, so the 2 at 1,1 has no partner and
    // stays alone.
    QTest::newRow("corner-touching bubbles stay apart")
        << QStringList{"23", "32"} << 1 << 1 << "1,1";
    // From 2,2 the order is its right, left, lower and upper neighbours first, then the cells
    // reached from those.
    QTest::newRow("layers, neighbours right left below above")
        << QStringList{"222", "222", "222"} << 2 << 2 << "2,2 3,2 1,2 2,3 2,1 3,3 3,1 1,3 1,1";
    QTest::newRow("a winding group")
        << QStringList{"222", "..2", "322"} << 1 << 1 << "1,1 2,1 3,1 3,2 3,3 2,3";
    QTest::newRow("empty cell selects itself")
        << QStringList{"2.2", "222", "222"} << 2 << 1 << "2,1";
    QTest::newRow("multiplier joins but carries no colour")
        << QStringList{"2a2", "...", "..."} << 1 << 1 << "1,1 2,1";
    QTest::newRow("multiplier reaches a touching multiplier")
        << QStringList{"2ab", "...", "..."} << 1 << 1 << "1,1 2,1 3,1";
    QTest::newRow("multiplier clicked first stands alone")
        << QStringList{"2a2", "2..", "..."} << 2 << 1 << "2,1";
    QTest::newRow("line bubble never joins a group")
        << QStringList{"22H", "...", "..."} << 1 << 1 << "1,1 2,1";
    // Traced: the V at 2,1 takes column 2 and skips the empty 2,2. The H it meets at 2,3 takes row
    // 3. The V met at 4,3 then takes column 4, skipping the empty 4,2.
    QTest::newRow("column bubble sets off the row and column bubbles it catches")
        << QStringList{"2V38", "4.5.", "3H2V", ".7.9"} << 2 << 1
        << "2,1 2,3 2,4 1,3 3,3 4,3 4,1 4,4";
    QTest::newRow("star in a corner takes row, column and one diagonal")
        << QStringList{"S234", "3456", "5678", "7892"} << 1 << 1
        << "1,1 2,1 3,1 4,1 1,2 1,3 1,4 2,2 3,3 4,4";
    QTest::newRow("star in the middle")
        << QStringList{"23456", "34567", "45S78", "56789", "67892"} << 3 << 3
        << "3,3 1,3 2,3 4,3 5,3 3,1 3,2 3,4 3,5 1,1 1,5 2,2 2,4 4,2 4,4 5,1 5,5";
    QTest::newRow("diagonals stop at the edges")
        << QStringList{"23456", "34567", "D5678", "56789", "67892"} << 1 << 3
        << "1,3 2,2 2,4 3,1 3,5";
    QTest::newRow("diagonals skip empty cells")
        << QStringList{"23456", "3.567", "D5678", "56789", "67892"} << 1 << 3 << "1,3 2,4 3,1 3,5";
    QTest::newRow("cross takes its row, then its column")
        << QStringList{"234", "5X6", "789"} << 2 << 2 << "2,2 1,2 3,2 2,1 2,3";
    QTest::newRow("row bubble alone in its row")
        << QStringList{"234", "H..", "789"} << 1 << 2 << "1,2";
    // The multipliers a and b are both taken, but they never spread the selection the way a line
    // bubble does.
    QTest::newRow("multiplier on a line is taken and does not fire")
        << QStringList{"Ha2", "333", "3b3"} << 1 << 1 << "1,1 2,1 3,1";
}

void TestRegles::getSelectionFindsTheGroupInItsOrder() {
    QFETCH(QStringList, plateau);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QString, ordre);

    Banc banc;
    Grille& g = banc.grille(versStd(plateau));
    const auto cx = static_cast<std::int16_t>(x);
    const auto cy = static_cast<std::int16_t>(y);

    // With marking off, the call only reports the group.
    QCOMPARE(positions(g, g.getSelection(cx, cy, false)), ordre);
    QCOMPARE(marquees(g), QString()); // asking without marking changes nothing

    // Marking: a group of two or more, or a line bubble alone; never a lone other bubble.
    const Selection sel = g.getSelection(cx, cy, true);
    const bille& depart = g.getBille(x, y);
    // A line bubble is a special bubble whose colour lies from 100 to 104. It is marked even when
    // it is alone.
    const bool ligne = depart.special() && depart.couleur() >= 100 && depart.couleur() <= 104;
    const bool marque = sel.count() >= 2 || ligne;
    QStringList attendu;
    // The expected marks are the cells of ordre, rebuilt in the x-then-y order that marquees uses,
    // so the comparison holds whatever order the selection had.
    if (marque) {
        for (int i = 1; i <= g.xmax(); ++i)
            for (int j = 1; j <= g.ymax(); ++j)
                if (ordre.split(' ').contains(QString("%1,%2").arg(i).arg(j)))
                    attendu << QString("%1,%2").arg(i).arg(j);
    }
    QCOMPARE(marquees(g), attendu.join(' '));
    QVERIFY(affichageAJour(banc, g));
}

void TestRegles::previewShowsPointsTimesTheSumOfFactors_data() {
    QTest::addColumn<QStringList>("plateau");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QString>("apercu");
    QTest::addColumn<int>("nombreMarquees");

    // Points are n*(n-1) for n cells: a pair gives 2*1=2, and ten bubbles give 10*9=90.
    QTest::newRow("pair") << QStringList{"22.", "...", "..."} << 1 << 1 << "Next : 2" << 2;
    QTest::newRow("ten bubbles") << QStringList{".....", ".....", ".....", "22222", "22222"} << 3
                                 << 5 << "Next : 90" << 10;
    // The x3 counts as a fifth cell, so 5*4=20, and 20 times 3 gives 60.
    QTest::newRow("four with an x3 beside")
        << QStringList{"22b", "22.", "..."} << 1 << 1 << "Next : 60 (x3)" << 5;
    // Six cells give 6*5=30. The factors add to 2+5=7, so the preview is 210.
    QTest::newRow("six holding x2 and x5")
        << QStringList{"22a", "22c", "..."} << 1 << 1 << "Next : 210 (x7)" << 6;
    QTest::newRow("x2, x3 and x5 add up to 10")
        << QStringList{"Habc", "....", "....", "...."} << 1 << 1 << "Next : 120 (x10)" << 4;
    QTest::newRow("two x5 add up to 10")
        << QStringList{"cc2", "...", "..."} << 3 << 1 << "Next : 60 (x10)" << 3;
    // A lone multiplier shows its factor, but it scores and marks nothing.
    QTest::newRow("lone multiplier")
        << QStringList{"a2.", "...", "..."} << 1 << 1 << "Next : 0 (x2)" << 0;
    QTest::newRow("lone ordinary bubble")
        << QStringList{"23.", "...", "..."} << 1 << 1 << "Next : 0" << 0;
    QTest::newRow("empty cell") << QStringList{"22.", "...", "..."} << 3 << 1 << "Next : 0" << 0;
    // The column bubble is marked alone, and one cell scores 1*0=0.
    QTest::newRow("lone column bubble")
        << QStringList{"V..", ".2.", ".2."} << 1 << 1 << "Next : 0" << 1;
}

void TestRegles::previewShowsPointsTimesTheSumOfFactors() {
    QFETCH(QStringList, plateau);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QString, apercu);
    QFETCH(int, nombreMarquees);

    Banc banc;
    Grille& g = banc.grille(versStd(plateau));
    cliquer(banc, x, y);
    QCOMPARE(QString::fromStdString(banc.fenetre.champ(Champ::ScorePrev)), apercu);
    const QString m = marquees(g);
    // Splitting an empty string would give one empty item, so an empty result is counted as zero
    // marks.
    QCOMPARE(m.isEmpty() ? 0 : static_cast<int>(m.split(' ').size()), nombreMarquees);
    // Selecting only previews the points. The score moves only when a group is destroyed.
    QCOMPARE(banc.etat.score, 0);
    QVERIFY(affichageAJour(banc, g));

    // Clicking an unmarked cell again selects again, with the same outcome.
    if (nombreMarquees == 0) {
        cliquer(banc, x, y);
        QCOMPARE(QString::fromStdString(banc.fenetre.champ(Champ::ScorePrev)), apercu);
        QCOMPARE(marquees(g), QString());
    }
}

void TestRegles::destroyingAGroupScoresItAndResetsThePreview() {
    Banc banc;
    banc.options.megaShift = 0;
    Grille& g = banc.grille({"4..", "3..", "223"});
    banc.etat.score = 7;
    // The first click marks the pair of 2s on row 3 and previews 2*1=2.
    cliquer(banc, 1, 3);
    QCOMPARE(marquees(g), QString("1,3 2,3"));
    QCOMPARE(banc.fenetre.champ(Champ::ScorePrev), std::string("Next : 2"));

    banc.fenetre.journal.clear();
    cliquer(banc, 2, 3);
    QCOMPARE(banc.etat.score, 9);
    // The history keeps the score from before the destroy, 7, which is what undo will restore.
    QCOMPARE(banc.etat.historique.back().score, 7);
    QVERIFY(banc.etat.annulationPossible);
    // The window hears, in this order: busy pointer on, the new score 7+2=9, a cleared preview,
    // busy pointer off.
    QCOMPARE(banc.fenetre.journal, (std::vector<std::string>{"sablier:1", "ScoreGlomerix=Score : 9",
                                                             "ScorePrev=Next :", "sablier:0"}));
    // Traced: the 4 and 3 of column 1 fall one row. Column 2 is left empty, so column 1 closes to
    // the right beside the 3 of column 3.
    QCOMPARE(versQt(banc.dessin()), (QStringList{"...", ".4.", ".33"}));
    QCOMPARE(marquees(g), QString());
    QVERIFY(affichageAJour(banc, g));
    QCOMPARE(banc.fenetre.partiesTerminees, 0);
}

void TestRegles::clickingAnotherMemberDestroysTheFirstCellsGroup() {
    // From the multiplier the group would be the multiplier alone.
    Banc banc;
    banc.options.megaShift = 0;
    Grille& g = banc.grille({"22a", "333", "444"});
    cliquer(banc, 1, 1);
    // The three-cell group holding the x2 gives 3*2=6, times 2 for 12.
    QCOMPARE(banc.fenetre.champ(Champ::ScorePrev), std::string("Next : 12 (x2)"));
    // The multiplier is a member of the marked group, so clicking it destroys the group grown from
    // 1,1.
    cliquer(banc, 3, 1);
    QCOMPARE(banc.etat.score, 12);
    QCOMPARE(versQt(banc.dessin()), (QStringList{"...", "333", "444"}));
    QCOMPARE(marquees(g), QString());
}

void TestRegles::clickingOutsideTheMarkedGroupMovesTheMark() {
    Banc banc;
    Grille& g = banc.grille({"22.", "...", "33."});
    // Marks the pair of 2s on row 1.
    cliquer(banc, 1, 1);
    QCOMPARE(marquees(g), QString("1,1 2,1"));
    // Clicking a cell outside the marked group clears the marks instead of destroying anything.
    cliquer(banc, 3, 3); // an empty cell
    QCOMPARE(marquees(g), QString());
    QCOMPARE(banc.fenetre.champ(Champ::ScorePrev), std::string("Next : 0"));
    QVERIFY(affichageAJour(banc, g));
    // A click on another group moves the mark there and still scores nothing.
    cliquer(banc, 2, 3);
    QCOMPARE(marquees(g), QString("1,3 2,3"));
    QCOMPARE(banc.etat.score, 0);
    QVERIFY(affichageAJour(banc, g));
}

void TestRegles::busyPointerIsSetAndResetAroundEveryClick() {
    Banc banc;
    banc.options.megaShift = 0;
    banc.grille({"22.", "3..", "334"});
    // Select, select elsewhere, empty cell, lone bubble, select again, destroy.
    const int clics[][2] = {{1, 1}, {1, 3}, {3, 1}, {3, 3}, {1, 2}, {2, 3}};
    for (const auto& c : clics) {
        banc.fenetre.journal.clear();
        cliquer(banc, c[0], c[1]);
        const std::vector<std::string>& j = banc.fenetre.journal;
        QVERIFY(!j.empty());
        QCOMPARE(j.front(), std::string("sablier:1"));
        QCOMPARE(j.back(), std::string("sablier:0"));
        // Every click sets the busy pointer exactly once and resets it exactly once, whatever the
        // click did.
        QCOMPARE(std::count(j.begin(), j.end(), "sablier:1"), 1);
        QCOMPARE(std::count(j.begin(), j.end(), "sablier:0"), 1);
    }
    // Only the last click destroys anything: the three 3s, giving 3*2=6. The 2s of row 1 then fall
    // to row 3.
    QCOMPARE(banc.etat.score, 6);
    QCOMPARE(versQt(banc.dessin()), (QStringList{"...", "...", "224"}));
}

void TestRegles::gameOverWindowOpensOnceWhenADestroyLeavesNoMove() {
    Banc banc;
    banc.options.megaShift = 0;
    Grille& g = banc.grille({"...", "3..", "224"});
    cliquer(banc, 1, 3);
    banc.fenetre.journal.clear();
    cliquer(banc, 2, 3);
    // The pair of 2s goes. The 3 falls and column 1 closes right, leaving a 3 beside a 4, which
    // are no move.
    QCOMPARE(versQt(banc.dessin()), (QStringList{"...", "...", ".34"}));
    QCOMPARE(banc.fenetre.partiesTerminees, 1);
    // Told after the board has settled, the marks are gone and the play is over.
    const std::vector<std::string>& j = banc.fenetre.journal;
    // The busy pointer is reset before the end-of-game notice, which comes last.
    QCOMPARE(j[j.size() - 2], std::string("sablier:0"));
    QCOMPARE(j.back(), std::string("partieTerminee"));
    QVERIFY(!banc.partie.enCours());
    QVERIFY(banc.partie.terminee());
    QCOMPARE(marquees(g), QString());

    // Clicks still reach the finished board and never open it again.
    cliquer(banc, 2, 3);
    cliquer(banc, 2, 3);
    // A click on a finished board is answered with partieTerminee and changes nothing.
    QCOMPARE(banc.partie.jouer(1, 1), ResultatCoup::partieTerminee);
    QCOMPARE(banc.fenetre.partiesTerminees, 1);
    // The score stays at the 2 from the pair: the later clicks added nothing.
    QCOMPARE(banc.etat.score, 2);
}

void TestRegles::aLoneLineBubbleIsMarkedAndDestroyedForNothing() {
    Banc banc;
    banc.options.megaShift = 0;
    // The V at 1,3 is the only bubble in column 1. The other cells form a checkerboard of 2s and
    // 3s.
    Grille& g = banc.grille({".23", ".32", "V23"});
    banc.etat.score = 5;
    QVERIFY(!g.isPartieTerminee());
    cliquer(banc, 1, 3);
    QCOMPARE(marquees(g), QString("1,3"));
    QCOMPARE(banc.fenetre.champ(Champ::ScorePrev), std::string("Next : 0"));
    // The picture name ends in _sel when the cell is shown marked.
    QCOMPARE(banc.fenetre.cellule(g.getBille(1, 3).nom())->image, std::string("Picture103_sel"));

    cliquer(banc, 1, 3);
    // A lone line bubble scores 1*0=0, so the score stays at 5.
    QCOMPARE(banc.etat.score, 5);
    QCOMPARE(banc.fenetre.champ(Champ::ScoreGlomerix), std::string("Score : 5"));
    QCOMPARE(versQt(banc.dessin()), (QStringList{".23", ".32", ".23"}));
    // Removing the V empties column 1, which is already the leftmost column, so nothing moves.
    // Only lone bubbles remain, so the game ends.
    QCOMPARE(banc.fenetre.partiesTerminees, 1);
    QVERIFY(affichageAJour(banc, g));
}

void TestRegles::scoreStopsAtTheLargestValue() {
    Banc banc;
    banc.grille({"22.", "...", "..."});
    // Adding the pair's 2 points to 2147483646 would pass the 32-bit maximum. The score is held at
    // 2147483647 instead of wrapping around.
    banc.etat.score = INT32_MAX - 1;
    cliquer(banc, 1, 1);
    cliquer(banc, 1, 1);
    QCOMPARE(banc.etat.score, INT32_MAX);
    QCOMPARE(banc.fenetre.champ(Champ::ScoreGlomerix), std::string("Score : 2147483647"));
}

void TestRegles::collapseRoutineGivesItsEndState_data() {
    QTest::addColumn<QString>("routine");
    QTest::addColumn<QStringList>("avant");
    QTest::addColumn<QStringList>("apres");

    // Falling drops bubbles to the bottom of their column and keeps their order.
    QTest::newRow("fall: rows 1 and 3 of a column")
        << "tomber" << QStringList{"2..", "...", "3.."} << QStringList{"...", "2..", "3.."};
    QTest::newRow("fall: every column keeps its order")
        << "tomber" << QStringList{"23..", "4.5.", ".6..", "7.8."}
        << QStringList{"....", "2...", "435.", "768."};
    // Row packing pushes each row's bubbles to the right end and keeps their order.
    QTest::newRow("row packing: a full row stays, the others move right")
        << "droite" << QStringList{"....", "....", "23..", "2345"}
        << QStringList{"....", "....", "..23", "2345"};
    QTest::newRow("row packing: gaps inside a row")
        << "droite" << QStringList{"2.3.4", ".....", ".....", ".....", "....."}
        << QStringList{"..234", ".....", ".....", ".....", "....."};
    // The non-empty columns move right past the empty ones and keep their order.
    QTest::newRow("columns: 2 and 4 of five empty")
        << "colonnes" << QStringList{".....", ".....", "2.3..", "2.3.4", "2.3.4"}
        << QStringList{".....", ".....", "..23.", "..234", "..234"};
    QTest::newRow("columns: two empty at the right")
        << "colonnes" << QStringList{"2..", "3..", "4.."} << QStringList{"..2", "..3", "..4"};
    QTest::newRow("columns: none empty")
        << "colonnes" << QStringList{"2.", "34"} << QStringList{"2.", "34"};
}

void TestRegles::collapseRoutineGivesItsEndState() {
    QFETCH(QString, routine);
    QFETCH(QStringList, avant);
    QFETCH(QStringList, apres);

    Banc banc;
    Grille& g = banc.grille(versStd(avant));
    // Each routine is called directly on the grid, outside any click.
    if (routine == "tomber")
        g.tomberLesBilles();
    else if (routine == "droite")
        g.decalerDroiteBilles();
    else
        g.decalerColonnesVersDroite();
    QCOMPARE(versQt(banc.dessin()), apres);
    QVERIFY(affichageAJour(banc, g));
}

void TestRegles::normalPlayClosesEmptiedColumnsToTheRight() {
    Banc banc;
    banc.options.megaShift = 0;
    // Clicking 2,1 marks the 6s of columns 2 and 4 plus the 6 at 3,1: 11 cells, so 11*10=110.
    banc.grille({"26667", "36468", "26567", "36468", "26567"});
    cliquer(banc, 2, 1);
    // Clicking 4,5, a member of the marked group, destroys it.
    cliquer(banc, 4, 5);
    QCOMPARE(banc.etat.score, 110);
    // Column 3 falls one row. Columns 2 and 4 empty, and column 1 closes right beside column 3,
    // with column 5 unchanged.
    QCOMPARE(versQt(banc.dessin()), (QStringList{"..2.7", "..348", "..257", "..348", "..257"}));
    QVERIFY(affichageAJour(banc, banc.g()));
}

void TestRegles::megaShiftPacksRowsIntoAStaircase() {
    Banc banc;
    banc.options.megaShift = 1;
    banc.options.extraBalls = 0;
    banc.grille({"....", "3...", "44..", "5677"});
    // Marks the pair of 4s on row 3. The next click destroys it for 2 points.
    cliquer(banc, 1, 3);
    cliquer(banc, 2, 3);
    QCOMPARE(banc.etat.score, 2);
    // After the fall, row 3 holds only the 3, and Mega Shift packs it to the right. The full
    // bottom row stays.
    QCOMPARE(versQt(banc.dessin()), (QStringList{"....", "....", "...3", "5677"}));
    QVERIFY(banc.etat.annulationPossible); // nothing was refilled
    QVERIFY(affichageAJour(banc, banc.g()));
}

void TestRegles::megaShiftRefillsEmptyColumnsToOneHeightFromTheBottom() {
    const std::vector<std::string> avant{".....", ".....", "..234", "..345", "..456"};
    std::set<int> hauteurs;
    // Twenty seeds cover several refill heights.
    for (std::uint64_t graine = 1; graine <= 20; ++graine) {
        Banc banc;
        banc.options.megaShift = 1;
        banc.options.extraBalls = 0;
        banc.options.nbColors = 8;
        Grille& g = banc.grille(avant);
        // Set beforehand so that the test can show the refill clearing it.
        banc.etat.annulationPossible = true;

        banc.generateur = Generateur(graine);
        g.remplirColonnesVides();

        // The same draws, in the order of a bottom-up fill of column 1, then of column 2.
        Generateur tirages(graine);
        // The first draw is the top row of the refill. A draw of 5 fills only the bottom row, and
        // a draw of 1 fills the whole column. Each cell's colour then comes from a draw between 2
        // and 9.
        const int taille = tirages.tirer(1, 5);
        std::map<std::pair<int, int>, int> attendu;
        for (int x = 1; x <= 2; ++x)
            for (int y = 5; y >= taille; --y)
                attendu[{x, y}] = tirages.tirer(2, 9);

        for (int x = 1; x <= 5; ++x) {
            for (int y = 1; y <= 5; ++y) {
                const bille& b = g.getBille(x, y);
                // Columns 3 to 5 already held bubbles, and they must come through untouched.
                if (x >= 3)
                    QCOMPARE(
                        plateau::caractereDe(b),
                        avant[static_cast<std::size_t>(y - 1)][static_cast<std::size_t>(x - 1)]);
                else if (y >= taille)
                    QCOMPARE(static_cast<int>(b.couleur()), (attendu[{x, y}]));
                else
                    QVERIFY(!b.active());
            }
        }
        // A refill turns undo off.
        QVERIFY(!banc.etat.annulationPossible);
        QVERIFY(affichageAJour(banc, g));
        // 6 minus the top row gives the refilled height: a draw of 1 gives 5, a draw of 5 gives 1.
        hauteurs.insert(6 - taille);
    }
    QVERIFY(hauteurs.size() >= 3); // full and partial refills were both seen
}

void TestRegles::refillDrawsItsHeightEvenWhenNoColumnIsEmpty() {
    Banc banc;
    banc.options.megaShift = 1;
    Grille& g = banc.grille({"....", "....", "..23", "2345"});
    banc.etat.annulationPossible = true;
    banc.generateur = Generateur(5);
    g.remplirColonnesVides();
    // The next draw after the refill shows how many draws the refill used.
    const int suivant = banc.generateur.tirer(1, 1000000000);
    QCOMPARE(versQt(banc.dessin()), (QStringList{"....", "....", "..23", "2345"}));
    QVERIFY(banc.etat.annulationPossible);

    Generateur tirages(5);
    const int premier = tirages.tirer(1, 1000000000);
    // The draw equals the second draw of a fresh generator with seed 5, so the refill used exactly
    // one draw, its height, even though no column was empty. The inequality makes sure the check
    // can tell one draw from none.
    QCOMPARE(suivant, tirages.tirer(1, 1000000000));
    QVERIFY(suivant != premier);

    // The same inside a destroying click with Mega Shift.
    banc.grille({"....", "3...", "44..", "5677"});
    banc.generateur = Generateur(5);
    cliquer(banc, 1, 3);
    cliquer(banc, 1, 3);
    // The destroying click uses the same single draw.
    QCOMPARE(banc.generateur.tirer(1, 1000000000), suivant);
}

void TestRegles::undoIsRefused_data() {
    QTest::addColumn<QString>("cas");
    QTest::newRow("before any move") << "debut";
    QTest::newRow("after a move that refilled a column") << "remplissage";
    QTest::newRow("after the game is over") << "fin";
}

void TestRegles::undoIsRefused() {
    QFETCH(QString, cas);
    Banc banc;
    banc.options.extraBalls = 0;
    if (cas == "debut") {
        banc.grille({"22.", "3..", "334"});
    } else if (cas == "remplissage") {
        banc.options.megaShift = 1;
        banc.grille({"....", "....", "....", "2255"});
        cliquer(banc, 1, 4);
        cliquer(banc, 1, 4);
        // The destroy empties columns, and the refill that follows turns undo off.
        QVERIFY(!banc.etat.annulationPossible);
    } else {
        banc.options.megaShift = 0;
        banc.grille({"...", "3..", "224"});
        cliquer(banc, 1, 3);
        cliquer(banc, 1, 3);
        // The pair goes and leaves a 3 beside a 4, so the game is already over.
        QCOMPARE(banc.fenetre.partiesTerminees, 1);
    }
    const std::vector<std::string> avant = banc.dessin();
    const std::int32_t score = banc.etat.score;
    banc.fenetre.journal.clear();
    banc.partie.annuler();
    QCOMPARE(banc.dessin(), avant);
    QCOMPARE(banc.etat.score, score);
    // A refused undo changes nothing and sends nothing to the window.
    QVERIFY(banc.fenetre.journal.empty());
}

void TestRegles::undoPutsBackBoardScoreAndMarksAndTwoUndosEqualOne() {
    Banc banc;
    banc.options.megaShift = 0;
    Grille& g = banc.grille({"4..", "3..", "223"});
    const std::vector<std::string> avant = banc.dessin();
    banc.etat.score = 10;
    cliquer(banc, 1, 3);
    // The second click on a member destroys the marked pair: 10+2=12.
    cliquer(banc, 1, 3);
    const std::vector<std::string> apres = banc.dessin();
    QCOMPARE(banc.etat.score, 12);

    // The second pass must leave the same state as the first, so a repeated undo never goes
    // further back.
    for (int fois = 1; fois <= 2; ++fois) {
        banc.fenetre.journal.clear();
        banc.partie.annuler();
        QCOMPARE(banc.dessin(), avant);
        QCOMPARE(banc.etat.score, 10);
        // Undo also brings back the marks of the destroyed group.
        QCOMPARE(marquees(banc.g()), QString("1,3 2,3"));
        QVERIFY(affichageAJour(banc, banc.g()));
        // The only news sent to the window is the restored score.
        QCOMPARE(banc.fenetre.journal, (std::vector<std::string>{"ScoreGlomerix=Score : 10"}));
        QVERIFY(banc.etat.annulationPossible);
    }
    QVERIFY(&g == &banc.g());

    cliquer(banc, 2, 3); // the marked group goes again
    QCOMPARE(banc.dessin(), apres);
    QCOMPARE(banc.etat.score, 12);
}

void TestRegles::undoedGroupIsTheOneTheNextClickDestroys_data() {
    QTest::addColumn<int>("xEntre");
    QTest::addColumn<int>("yEntre");
    QTest::newRow("no click between") << 0 << 0;
    QTest::newRow("another group selected between") << 1 << 2;
    QTest::newRow("an empty cell clicked between") << 1 << 1;
}

void TestRegles::undoedGroupIsTheOneTheNextClickDestroys() {
    QFETCH(int, xEntre);
    QFETCH(int, yEntre);
    Banc banc;
    banc.options.megaShift = 0;
    Grille& g = banc.grille({"22a", "333", "444"});
    cliquer(banc, 1, 1);
    cliquer(banc, 2, 1);
    QCOMPARE(banc.etat.score, 12);
    const std::vector<std::string> apres = banc.dessin();
    // Clicking 1,2 selects the 3s. Clicking 1,1 hits the cell the destroy emptied.
    if (xEntre != 0)
        cliquer(banc, xEntre, yEntre);

    banc.partie.annuler();
    QCOMPARE(banc.etat.score, 0);
    // The marks come back on all three cells of the group, the x2 included.
    QCOMPARE(marquees(g), QString("1,1 2,1 3,1"));
    cliquer(banc, 3, 1); // the multiplier: the group must still grow from the first cell
    QCOMPARE(banc.etat.score, 12);
    QCOMPARE(banc.dessin(), apres);
}

void TestRegles::gameOverComesWhenNoCellCanStartASelection_data() {
    QTest::addColumn<QStringList>("plateau");
    QTest::addColumn<bool>("drapeauxRestants");
    QTest::addColumn<bool>("terminee");

    // On a checkerboard no bubble has a side neighbour of its own colour.
    const QStringList damier{"232", "323", "232"};
    QTest::newRow("no same-coloured side neighbours") << damier << false << true;
    // A line bubble in the middle can always be marked alone, so the game goes on.
    for (const char* ligne : {"D", "S", "X", "V", "H"})
        QTest::newRow(qPrintable(QString("same with a line bubble %1").arg(ligne)))
            << QStringList{"232", QString("3") + ligne + "3", "232"} << false << false;
    QTest::newRow("only a line bubble") << QStringList{"...", "...", ".H."} << false << false;
    QTest::newRow("lone x2") << QStringList{"...", "...", ".a."} << false << true;
    QTest::newRow("lone x5") << QStringList{"...", "...", "..c"} << false << true;
    QTest::newRow("multiplier beside an ordinary bubble")
        << QStringList{"...", "...", "a2."} << false << false;
    QTest::newRow("multiplier among lone bubbles")
        << QStringList{"232", "3a3", "232"} << false << false;
    // Two touching multipliers are no move, because neither can start a selection.
    QTest::newRow("two touching multipliers") << QStringList{"...", "...", "ab."} << false << true;
    // The 2 at 1,3 touches the x2 above it and the x3 to its right by their sides, which makes a
    // group of three.
    QTest::newRow("multipliers touching at a corner of a lone bubble")
        << QStringList{"...", "a..", "2b."} << false << false;
    QTest::newRow("empty grid") << QStringList{"...", "...", "..."} << false << true;
    // Special flags left on empty cells must not count as line bubbles.
    QTest::newRow("empty cells that held special bubbles")
        << QStringList{"...", "...", "..."} << true << true;
    QTest::newRow("corner-touching pair") << QStringList{"...", ".2.", "2.."} << false << true;
    QTest::newRow("side-by-side pair") << QStringList{"...", "...", "22."} << false << false;
    QTest::newRow("pair of line bubbles of one kind")
        << QStringList{"...", "...", "VV."} << false << false;
}

void TestRegles::gameOverComesWhenNoCellCanStartASelection() {
    QFETCH(QStringList, plateau);
    QFETCH(bool, drapeauxRestants);
    QFETCH(bool, terminee);

    Banc banc;
    Grille& g = banc.grille(versStd(plateau));
    if (drapeauxRestants)
        for (bille& b : g.billes())
            b.setSpecial(true);
    QCOMPARE(g.isPartieTerminee(), terminee);

    // Over exactly when no click could mark anything.
    bool marquable = false;
    for (int x = 1; x <= g.xmax(); ++x) {
        for (int y = 1; y <= g.ymax(); ++y) {
            // Each cell is tried with marking on, then the marks are cleared so that one try
            // cannot leak into the next.
            g.getSelection(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), true);
            marquable = marquable || !marquees(g).isEmpty();
            g.deselectionner();
        }
    }
    QCOMPARE(!marquable, terminee);
}

void TestRegles::aMultiplierCellNeverStartsASelectionButItsNeighbourDoes() {
    Banc banc;
    Grille& g = banc.grille({"...", "b..", "a2."});
    // Neither multiplier can start a selection, and neither can the empty cell at 3,3.
    QVERIFY(!g.isSelectionPossible(1, 3));
    QVERIFY(!g.isSelectionPossible(1, 2));
    QVERIFY(g.isSelectionPossible(2, 3));
    QVERIFY(!g.isSelectionPossible(3, 3));
    // From the x2 itself, the group is just that one cell.
    QCOMPARE(g.getSelection(1, 3, false).count(), std::size_t{1});
    // From the 2 the group takes the x2 at its left, then the x3 above that, since a multiplier
    // reaches a touching multiplier.
    QCOMPARE(positions(g, g.getSelection(2, 3, false)), QString("2,3 1,3 1,2"));
}

void TestRegles::cellsOutsideTheBoardAreRefusedNotRead_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::newRow("column 0") << 0 << 1;
    QTest::newRow("row 0") << 2 << 0;
    QTest::newRow("column past the edge") << 4 << 1;
    QTest::newRow("row past the edge") << 3 << 4;
}

void TestRegles::cellsOutsideTheBoardAreRefusedNotRead() {
    QFETCH(int, x);
    QFETCH(int, y);
    Banc banc;
    Grille& g = banc.grille({"222", "222", "222"});
    const auto cx = static_cast<std::int16_t>(x);
    const auto cy = static_cast<std::int16_t>(y);
    // getSelection itself throws std::out_of_range for cells off the 3 by 3 board.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, g.getSelection(cx, cy, true));
    banc.fenetre.journal.clear();
    QCOMPARE(banc.partie.jouer(x, y), ResultatCoup::horsPlateau);
    QCOMPARE(banc.partie.marquer(x, y), ResultatCoup::horsPlateau);
    QVERIFY(banc.fenetre.journal.empty()); // refused before any news
    QCOMPARE(marquees(g), QString());
    // compareBille answers false rather than throwing, whichever of its two cells is off the
    // board.
    QVERIFY(!g.compareBille(1, 1, x, y));
    QVERIFY(!g.compareBille(x, y, 1, 1));

    // A destroy whose first cell lies outside the board is refused the same way.
    g.getBille(1, 1).setSelected(true);
    banc.etat.premierClic = {cx, cy};
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, banc.partie.jouer(1, 1));
    QCOMPARE(banc.fenetre.journal.back(), std::string("sablier:0")); // the pointer still comes back
    // The refused destroy scores nothing.
    QCOMPARE(banc.etat.score, 0);
}

// QTEST_APPLESS_MAIN builds a main with no application object, so no test here may need a GUI
// event loop.
QTEST_APPLESS_MAIN(TestRegles)
#include "tst_regles.moc"
