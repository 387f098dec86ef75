// Tests of what screen readers see of the main window: the board table, its cell names, the
// keyboard cursor as the focused cell, the change notifications, the fields and the menus.
#include "AccessiblePlateau.h"
#include "Aleatoire.h"
#include "Form1.h"
#include "Grille.h"
#include "SurfacePlateau.h"

#include <QAccessible>
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

namespace {

// What an assistive technology was told, kept as plain values: interfaces may go afterwards.
struct Evenement {
    // The kind of notification; duType filters the recorded list on it.
    QAccessible::Event type;
    QString nom;
    // The focused state of the interface at the moment the event came, not at the time of the
    // check.
    bool focalise = false;
    // Set only for TableModelChanged events; any other kind keeps the value-initialised default.
    QAccessibleTableModelChangeEvent::ModelChangeType changement{};
    QRect zone; // columns and rows from 0, for table changes
};
// Filled by capter while it is installed as the recorder; cleared in init and again just before
// each action whose notifications a test counts.
std::vector<Evenement> evenements;

// Reads the name and focus state during the call itself, so a later check sees what was announced
// then, even after the cell has been renamed or refocused.
void capter(QAccessibleEvent* e) {
    // An event with no interface keeps an empty name and an unfocused state.
    Evenement ev{e->type(), {}, false, {}, {}};
    if (QAccessibleInterface* i = e->accessibleInterface()) {
        ev.nom = i->text(QAccessible::Name);
        ev.focalise = i->state().focused;
    }
    if (e->type() == QAccessible::TableModelChanged) {
        // The type test just above is what lets this downcast stand.
        const auto* t = static_cast<QAccessibleTableModelChangeEvent*>(e);
        ev.changement = t->modelChangeType();
        // Built from two corner points, so the rectangle includes both ends: a change to columns 0
        // and 1 of row 0 gives QRect(0, 0, 2, 1), a width of 2 and a height of 1.
        ev.zone =
            QRect(QPoint(t->firstColumn(), t->firstRow()), QPoint(t->lastColumn(), t->lastRow()));
    }
    evenements.push_back(ev);
}

// Keeps the recorded order, so front() is the oldest and back() the newest of that kind.
std::vector<Evenement> duType(QAccessible::Event type) {
    std::vector<Evenement> r;
    std::copy_if(evenements.begin(), evenements.end(), std::back_inserter(r),
                 [type](const Evenement& e) { return e.type == type; });
    return r;
}

// A code per cell that differs from every side neighbour's, and differs between (x, y) and
// (y, x): a swapped row and column shows. One row bubble at (4, 2).
std::int16_t codeEn(int x, int y) {
    // The only special code on the board; poser marks a cell special exactly when its code is 100
    // or more.
    if (x == 4 && y == 2)
        return 104;
    // Stays within 2 to 9: (1, 5) gives 2 + 16 % 8 = 2 (blue), (3, 5) gives 2 + 18 % 8 = 4
    // (magenta), and (5, 3) gives 2 + 14 % 8 = 8 (teal), as the names checked below expect.
    return static_cast<std::int16_t>(2 + (x + 3 * y) % 8);
}

// Overwrites every cell of the current grid, clearing any mark, and calls montrer after each
// change so the drawn board and its accessible names follow.
void poser(Form1& f) {
    Grille& g = f.grilleCourante();
    for (int x = 1; x <= g.xmax(); ++x)
        for (int y = 1; y <= g.ymax(); ++y) {
            bille& b = g.getBille(x, y);
            b.setActive(true);
            b.setSelected(false);
            b.setCouleur(codeEn(x, y));
            b.setSpecial(codeEn(x, y) >= 100);
            f.grilleCourante().montrer(b);
        }
}

// Processing pending events here lets queued work from starting the game finish before a test
// inspects or counts anything.
void nouvellePartie(Form1& f, const char* taille) {
    f.options().gridSizeChoice = taille;
    f.btn_play_Click();
    QCoreApplication::processEvents();
}

// Scans the surface's children for the one that offers a table interface; the answer is null when
// none does.
QAccessibleInterface* tableDe(Form1& f) {
    QAccessibleInterface* surface = QAccessible::queryAccessibleInterface(&f.surface());
    for (int i = 0; i < surface->childCount(); ++i)
        if (surface->child(i)->tableInterface())
            return surface->child(i);
    return nullptr;
}

QString nomCase(QAccessibleInterface* table, int x, int y) {
    // Board coordinates start at 1 and go column first; cellAt takes a row and a column from 0. So
    // nomCase(table, 4, 2) reads cellAt(1, 3), the cell whose description is checked further down.
    QAccessibleInterface* c = table->tableInterface()->cellAt(y - 1, x - 1);
    return c ? c->text(QAccessible::Name) : QString();
}

// Goes through the same mouse-move then click handlers as a real pointer would.
void cliquerCase(Form1& f, int x, int y) {
    f.Form_MouseMove(x * 480 + 100, y * 480 + 100);
    f.Form_Click();
}

} // namespace

class TestAccessiblePlateau : public QObject {
    Q_OBJECT

private slots:
    // A fixed seed makes every game start the same way. The recorder is installed before the list
    // is cleared, so each test starts from an empty list.
    void init() {
        graineAleatoire(77);
        AccessiblePlateau::installerEnregistreur(capter);
        evenements.clear();
    }
    // Uninstalling keeps later tests and other windows from feeding the shared list.
    void cleanup() { AccessiblePlateau::installerEnregistreur(nullptr); }

    void codesReadAsTheirContents_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("marquee");
        QTest::addColumn<QString>("contenu");
        QTest::addColumn<QString>("effet");
        // Each row gives a code, whether it is marked, the expected content, and the expected
        // effect text.
        const struct {
            int code;
            bool marquee;
            const char *contenu, *effet;
        } cas[] = {
            {1, false, "empty", ""},
            {1, true, "empty", ""}, // an empty cell looks the same marked or not
            {2, false, "blue", ""},
            {2, true, "blue, marked", ""},
            {7, false, "orange", ""},
            {9, true, "cyan, marked", ""},
            {100, false, "diagonals bubble", "Takes both diagonals."},
            {104, false, "row bubble", "Takes its row."},
            {106, true, "times 3, marked",
             "Joins any neighbouring group and multiplies its points by 3."},
            {10, false, "", ""},
            {0, true, "", ""},
            {-2, false, "", ""},
            {108, false, "", ""},
        };
        // Row names look like "2 marked", so a failure names its case.
        for (const auto& c : cas)
            QTest::newRow(
                qPrintable(QStringLiteral("%1%2").arg(c.code).arg(c.marquee ? " marked" : "")))
                << c.code << c.marquee << c.contenu << c.effet;
    }
    void codesReadAsTheirContents() {
        QFETCH(int, code);
        QFETCH(bool, marquee);
        QFETCH(QString, contenu);
        QFETCH(QString, effet);
        QCOMPARE(AccessiblePlateau::contenu(code, marquee), contenu);
        QCOMPARE(AccessiblePlateau::effet(code), effet);
    }

    void boardIsATableOfCellsNamedAfterWhatTheyShow() {
        Form1 f;
        f.show();
        nouvellePartie(f, "5x5");
        poser(f);
        QAccessibleInterface* table = tableDe(f);
        QVERIFY(table);
        QCOMPARE(table->text(QAccessible::Name), QStringLiteral("Board"));
        // A grouping with the table interface: a screen reader moving over a table's rows
        // would read each new row whole.
        QCOMPARE(table->role(), QAccessible::Grouping);
        // The game was started at 5x5, so there are five rows and five columns, with one child per
        // cell.
        QCOMPARE(table->tableInterface()->rowCount(), 5);
        QCOMPARE(table->tableInterface()->columnCount(), 5);
        QCOMPARE(table->childCount(), 25);
        QCOMPARE(nomCase(table, 1, 5), QStringLiteral("Column 1, row 5: blue"));
        QCOMPARE(nomCase(table, 3, 5), QStringLiteral("Column 3, row 5: magenta"));
        QCOMPARE(nomCase(table, 5, 3), QStringLiteral("Column 5, row 3: teal"));
        QCOMPARE(nomCase(table, 4, 2), QStringLiteral("Column 4, row 2: row bubble"));
        for (int x = 1; x <= 5; ++x)
            for (int y = 1; y <= 5; ++y) {
                QCOMPARE(nomCase(table, x, y), QStringLiteral("Column %1, row %2: ").arg(x).arg(y) +
                                                   AccessiblePlateau::contenu(codeEn(x, y), false));
            }
        // Row 1, column 3 is board cell (4, 2), the row bubble.
        QCOMPARE(table->tableInterface()->cellAt(1, 3)->text(QAccessible::Description),
                 QStringLiteral("Takes its row."));
        // A row one past the end and a negative column both have no cell.
        QVERIFY(!table->tableInterface()->cellAt(5, 0));
        QVERIFY(!table->tableInterface()->cellAt(0, -1));
    }

    // Screen readers walk the tree both ways: every child's parent and index must agree.
    void treeAgreesBothWaysAndByPosition() {
        Form1 f;
        f.show();
        nouvellePartie(f, "5x5");
        QAccessibleInterface* surface = QAccessible::queryAccessibleInterface(&f.surface());
        QStringList noms;
        for (int i = 0; i < surface->childCount(); ++i) {
            QAccessibleInterface* enfant = surface->child(i);
            QCOMPARE(surface->indexOfChild(enfant), i);
            QCOMPARE(enfant->parent(), surface);
            noms << enfant->text(QAccessible::Name);
        }
        QVERIFY2(noms.contains(QStringLiteral("Preview")) && noms.contains(QStringLiteral("Score")),
                 qPrintable(noms.join(u',')));
        QAccessibleInterface* table = tableDe(f);
        for (int i = 0; i < table->childCount(); ++i) {
            QAccessibleInterface* c = table->child(i);
            QCOMPARE(table->indexOfChild(c), i);
            QCOMPARE(c->parent(), table);
            QCOMPARE(c->role(), QAccessible::Cell);
            QAccessibleTableCellInterface* cellule = c->tableCellInterface();
            // Children run row by row: child 7 is row 1, column 2.
            QCOMPARE(cellule->rowIndex() * 5 + cellule->columnIndex(), i);
            QCOMPARE(table->tableInterface()->cellAt(cellule->rowIndex(), cellule->columnIndex()),
                     c);
        }
        // The centre of a cell leads back to that cell through the table, and to the table through
        // the surface.
        const QRect r = table->tableInterface()->cellAt(1, 2)->rect();
        QCOMPARE(r.size(), QSize(32, 32));
        QCOMPARE(table->childAt(r.center().x(), r.center().y()),
                 table->tableInterface()->cellAt(1, 2));
        QCOMPARE(surface->childAt(r.center().x(), r.center().y()), table);
    }

    void aClickMarksCellsAndIsNotifiedOnce() {
        Form1 f;
        f.show();
        nouvellePartie(f, "5x5");
        poser(f);
        // Turns (1, 1) and (2, 1) into a pair of code 4. Their other neighbours, (1, 2) with code
        // 9 and (3, 1) with code 8, differ, so the group is exactly these two cells.
        for (const int x : {1, 2}) {
            f.grilleCourante().getBille(x, 1).setCouleur(4);
            f.grilleCourante().montrer(f.grilleCourante().getBille(x, 1));
        }
        // Puts the cursor on the clicked cell first, so the click renames the focused cell. The
        // clear that follows drops the notifications from this move.
        f.surface().curseurDeplace(1, 1);
        QCoreApplication::processEvents();
        evenements.clear();
        cliquerCase(f, 1, 1);
        QCoreApplication::processEvents();

        QAccessibleInterface* table = tableDe(f);
        QCOMPARE(nomCase(table, 1, 1), QStringLiteral("Column 1, row 1: magenta, marked"));
        QVERIFY(table->tableInterface()->cellAt(0, 1)->state().selected);
        QVERIFY(!table->tableInterface()->cellAt(1, 0)->state().selected);
        // Both cells of the pair are marked.
        QCOMPARE(table->tableInterface()->selectedCellCount(), 2);
        const auto changements = duType(QAccessible::TableModelChanged);
        QCOMPARE(changements.size(), std::size_t{1});
        QCOMPARE(changements[0].changement, QAccessibleTableModelChangeEvent::DataChanged);
        QCOMPARE(changements[0].zone, QRect(0, 0, 2, 1));
        // The cursor stands on a cell that changed: its new name is read out.
        const auto renommees = duType(QAccessible::NameChanged);
        QVERIFY(std::any_of(renommees.begin(), renommees.end(), [](const Evenement& e) {
            return e.nom == QStringLiteral("Column 1, row 1: magenta, marked");
        }));
        QAccessibleInterface* apercu = QAccessible::queryAccessibleInterface(&f.ScorePrev());
        QCOMPARE(apercu->text(QAccessible::Name), QStringLiteral("Preview"));
        QCOMPARE(apercu->text(QAccessible::Value), f.ScorePrev().text());
        // The preview shows a value containing 2 for the marked pair.
        QVERIFY(f.ScorePrev().text().contains(u'2'));
    }

    // A screen reader's "press" on a cell plays it like a click: mark, then destroy.
    void pressingACellPlaysIt() {
        Form1 f;
        f.show();
        nouvellePartie(f, "5x5");
        poser(f);
        for (const int x : {1, 2}) {
            f.grilleCourante().getBille(x, 1).setCouleur(4);
            f.grilleCourante().montrer(f.grilleCourante().getBille(x, 1));
        }
        QAccessibleInterface* table = tableDe(f);
        QAccessibleActionInterface* action =
            table->tableInterface()->cellAt(0, 1)->actionInterface();
        QVERIFY(action);
        QCOMPARE(action->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        action->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(nomCase(table, 1, 1), QStringLiteral("Column 1, row 1: magenta, marked"));
        // The first press only marks the pair. The second press bursts it, which scores 2.
        QCOMPARE(f.etat().score, 0);
        action->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(f.etat().score, 2);
        // An unknown action name leaves the game as it was.
        action->doAction(QStringLiteral("no such action"));
        QCOMPARE(f.etat().score, 2);
    }

    void focusFollowsTheKeyboardCursor() {
        Form1 f;
        f.show();
        nouvellePartie(f, "5x5");
        poser(f);
        QAccessibleInterface* table = tableDe(f);
        evenements.clear();
        f.surface().curseurDeplace(2, 4);
        f.surface().curseurDeplace(2, 4); // no move, nothing new to say
        auto focus = duType(QAccessible::Focus);
        QCOMPARE(focus.size(), std::size_t{1});
        QCOMPARE(focus[0].nom, nomCase(table, 2, 4));
        QVERIFY(focus[0].focalise);
        // Board cell (2, 4) is table cell (3, 1), with row and column counted from 0.
        QCOMPARE(table->focusChild(), table->tableInterface()->cellAt(3, 1));

        f.surface().curseurDeplace(5, 5);
        QVERIFY(!table->tableInterface()->cellAt(3, 1)->state().focused);
        // Board cell (5, 5) is table cell (4, 4).
        QVERIFY(table->tableInterface()->cellAt(4, 4)->state().focused);
        QCOMPARE(duType(QAccessible::Focus).back().nom, nomCase(table, 5, 5));

        evenements.clear();
        // (0, 0) is off the board. The cell that held focus reports one state change, now
        // unfocused, and no new focus is announced.
        f.surface().curseurDeplace(0, 0);
        const auto perdus = duType(QAccessible::StateChanged);
        QCOMPARE(perdus.size(), std::size_t{1});
        QCOMPARE(perdus[0].nom, nomCase(table, 5, 5));
        QVERIFY(!perdus[0].focalise);
        QVERIFY(!table->focusChild());
        QVERIFY(duType(QAccessible::Focus).empty());
    }

    void aNewBoardSizeResetsTheTable() {
        Form1 f;
        f.show();
        // At 10x10, table cell (9, 9) exists; after the 5x5 game below it must be gone.
        nouvellePartie(f, "10x10 (default)");
        QAccessibleInterface* table = tableDe(f);
        QVERIFY(table->tableInterface()->cellAt(9, 9));
        evenements.clear();
        nouvellePartie(f, "5x5");
        const auto changements = duType(QAccessible::TableModelChanged);
        QCOMPARE(changements.size(), std::size_t{1});
        QCOMPARE(changements[0].changement, QAccessibleTableModelChangeEvent::ModelReset);
        // A new size resets the same table interface instead of replacing it.
        QCOMPARE(tableDe(f), table);
        QCOMPARE(table->tableInterface()->rowCount(), 5);
        QCOMPARE(table->childCount(), 25);
        QVERIFY(!table->tableInterface()->cellAt(9, 9));
        QVERIFY(nomCase(table, 5, 5).startsWith(QStringLiteral("Column 5, row 5: ")));
        // The same size again: one change over the whole board.
        evenements.clear();
        nouvellePartie(f, "5x5");
        const auto memeTaille = duType(QAccessible::TableModelChanged);
        QCOMPARE(memeTaille.size(), std::size_t{1});
        QCOMPARE(memeTaille[0].changement, QAccessibleTableModelChangeEvent::DataChanged);
        // The whole 5x5 board, columns and rows 0 to 4.
        QCOMPARE(memeTaille[0].zone, QRect(0, 0, 5, 5));
    }

    // Without an assistive technology the board says nothing and keeps no interfaces.
    void silentWhileAccessibilityIsInactive() {
        Form1 f;
        f.show();
        nouvellePartie(f, "5x5");
        // With the recorder removed, a new game, a click and a cursor move must neither emit
        // caseRedessinee nor add to the list.
        AccessiblePlateau::installerEnregistreur(nullptr);
        evenements.clear();
        QSignalSpy redessins(&f.surface(), &SurfacePlateau::caseRedessinee);
        nouvellePartie(f, "5x5");
        cliquerCase(f, 1, 1);
        f.surface().curseurDeplace(3, 3);
        QCoreApplication::processEvents();
        QCOMPARE(redessins.count(), 0);
        QVERIFY(evenements.empty());
    }

    void fieldsAndMenusHaveTheirTextsAsNames() {
        Form1 f;
        f.show();
        QCOMPARE(QAccessible::queryAccessibleInterface(&f.ScoreGlomerix())->text(QAccessible::Name),
                 QStringLiteral("Score"));
        // The focus field and the glomerix field each need a non-empty name.
        for (QWidget* champ : {static_cast<QWidget*>(&f.TextFocus()), &f.glomerix()})
            QVERIFY(
                !QAccessible::queryAccessibleInterface(champ)->text(QAccessible::Name).isEmpty());
        const auto noms = [](QAccessibleInterface* i) {
            QStringList r;
            for (int k = 0; k < i->childCount(); ++k)
                r << i->child(k)->text(QAccessible::Name);
            return r;
        };
        const QStringList barre = noms(QAccessible::queryAccessibleInterface(f.menuBar()));
        // "Game" must come first, "Undo" must be present, and "?" must come last.
        QVERIFY2(barre.indexOf(QStringLiteral("Game")) == 0 &&
                     barre.contains(QStringLiteral("Undo")) && barre.last() == QStringLiteral("?"),
                 qPrintable(barre.join(u',')));
        QMenu* jeu = f.action("Game")->menu();
        QCOMPARE(noms(QAccessible::queryAccessibleInterface(jeu)),
                 (QStringList{"New game", "Undo", "High Score", "Options", "Exit"}));
        // The "?" entry of the menu bar is reached by its action name "PointInterrogation".
        QMenu* aide = f.action("PointInterrogation")->menu();
        QCOMPARE(noms(QAccessible::queryAccessibleInterface(aide)),
                 (QStringList{"Help", "About Glomerix ..."}));
    }
};

// Creates the application the widgets need, then runs every private slot above in order, each one
// between init and cleanup.
QTEST_MAIN(TestAccessiblePlateau)
#include "tst_accessibleplateau.moc"
