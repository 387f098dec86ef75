// Cross-check of the fast group search, line-bubble expansion and collapse against a literal slow
// transcription of the rules.
#include "Aleatoire.h"
#include "Module1.h"
#include "Plateau.h"

#include <QtTest>

#include <algorithm>
#include <random>

// The rules exactly as written: repeated passes over whole lists, membership by linear scan,
// lookups by name, movement by neighbour swaps through the property setters. Slow on purpose.
namespace litteral {

bille& billeEn(Grille& g, int x, int y) {
    return g.getBille(x, y);
}
// The bubble a name ("BILLE_" + five-digit column + "_" + five-digit row) stands for.
bille& billeNommee(Grille& g, const std::string& nom) {
    // With getNomBille(3, 12) as the name, the two fields read back as column 3 and row 12.
    return g.getBille(std::stoi(nom.substr(6, 5)), std::stoi(nom.substr(12, 5)));
}

// Membership by linear scan; an empty list contains nothing.
bool cleExiste(const std::string& cle, const std::vector<std::string>& col) {
    for (std::size_t i = 0; i < col.size(); ++i)
        if (col[i] == cle)
            return true;
    return false;
}

bool isBilleMultiplicatrice(const bille& b) {
    // Only a bubble flagged special counts, and only with code 105, 106 or 107; the same codes on
    // an unflagged bubble are plain colours.
    return b.special() && (b.couleur() == 105 || b.couleur() == 106 || b.couleur() == 107);
}

// Whether x2,y2 may join a group grown from x1,y1. It refuses when either cell is outside the
// board, when either is inactive, or when the source has colour 1. Otherwise a multiplier at the
// destination joins whatever the source's colour, else the colours must be equal. The test is not
// symmetric: a multiplier source does not take in a neighbour of another colour.
bool compareBille(Grille& g, int x1, int y1, int x2, int y2) {
    if (x1 < 1 || x1 > g.xmax() || x2 < 1 || x2 > g.xmax() || y1 < 1 || y1 > g.ymax() || y2 < 1 ||
        y2 > g.ymax())
        return false;
    const bille& b1 = billeEn(g, x1, y1);
    const bille& b2 = billeEn(g, x2, y2);
    if (!b1.active() || !b2.active())
        return false;
    if (b1.couleur() == 1)
        return false;
    return litteral::isBilleMultiplicatrice(b2) || b1.couleur() == b2.couleur();
}

// Adds a bubble reached by a line or diagonal sweep, skipping inactive cells and colour 1. A name
// already present is not added again, so overlapping sweeps keep the first position of each name.
void ajouter(const bille& b, const std::string& nom, std::vector<std::string>& sel) {
    if (b.active() && b.couleur() != 1 && !cleExiste(nom, sel))
        sel.push_back(nom);
}

// Every other cell of row y, from column 1 up. The start is left out because sel already holds its
// name.
void getSelectionHorizontal(Grille& g, int x, int y, std::vector<std::string>& sel) {
    for (int i = 1; i <= g.xmax(); ++i)
        if (i != x)
            ajouter(billeEn(g, i, y), Grille::getNomBille(i, y), sel);
}

// Every other cell of column x, from row 1 down.
void getSelectionVertical(Grille& g, int x, int y, std::vector<std::string>& sel) {
    for (int j = 1; j <= g.ymax(); ++j)
        if (j != y)
            ajouter(billeEn(g, x, j), Grille::getNomBille(x, j), sel);
}

// Both diagonals through x,y, found by testing every cell of the board. From 3,3 on a 5x5 board
// this adds, in column order, 1,1, 1,5, 2,2, 2,4, 4,2, 4,4, 5,1 and 5,5.
void getSelectionDiagonales(Grille& g, int x, int y, std::vector<std::string>& sel) {
    for (int i = 1; i <= g.xmax(); ++i) {
        for (int j = 1; j <= g.ymax(); ++j) {
            if (!(i == x && j == y) && (x - i == y - j || x - i == j - y)) {
                const bille& b = billeEn(g, i, j);
                ajouter(b, b.nom(), sel);
            }
        }
    }
}

// A bubble's code alone decides what it sweeps, whatever its special flag. 104 sweeps its row, 103
// its column, 102 both, 100 both diagonals and 101 all three; any other code adds nothing. For 102
// and 101 the row comes first, which fixes the order of names.
void getSelectionBilleSpeciale(Grille& g, const bille& b, std::vector<std::string>& sel) {
    const int x = b.pos_X();
    const int y = b.pos_Y();
    if (b.couleur() == 104)
        getSelectionHorizontal(g, x, y, sel);
    if (b.couleur() == 103)
        getSelectionVertical(g, x, y, sel);
    if (b.couleur() == 102) {
        getSelectionHorizontal(g, x, y, sel);
        getSelectionVertical(g, x, y, sel);
    }
    if (b.couleur() == 100)
        getSelectionDiagonales(g, x, y, sel);
    if (b.couleur() == 101) {
        getSelectionHorizontal(g, x, y, sel);
        getSelectionVertical(g, x, y, sel);
        getSelectionDiagonales(g, x, y, sel);
    }
}

// Chains sweeps: each pass sweeps every name in sel not yet expanded, and new names can be further
// specials whose sweeps reach more cells. It stops after a pass that leaves sel the same size.
void getSelectionBilleSpecialeRecursif(Grille& g, const bille& b, std::vector<std::string>& sel) {
    std::vector<std::string> deplies;
    std::vector<std::string> enAttente;
    getSelectionBilleSpeciale(g, b, sel);
    // The starting bubble has already swept, so it counts as expanded before the first pass.
    deplies.push_back(b.nom());
    for (;;) {
        // Only names present at the start of the pass are queued; names added during the pass wait
        // for the next one.
        const std::size_t n = sel.size();
        for (std::size_t i = 0; i < n; ++i)
            if (!cleExiste(sel[i], deplies))
                enAttente.push_back(sel[i]);
        for (std::size_t i = 0; i < enAttente.size(); ++i) {
            const std::string nom = enAttente[i];
            if (!cleExiste(nom, deplies))
                deplies.push_back(nom);
            // Ordinary colours sweep nothing and ajouter refuses names already in sel, so only new
            // cells make sel grow.
            getSelectionBilleSpeciale(g, billeNommee(g, nom), sel);
        }
        if (sel.size() == n)
            break;
    }
}

std::vector<std::string> getSelection(Grille& g, int x, int y) {
    // The clicked name always comes first, even for an inactive cell or colour 1, which end with a
    // one-name result.
    std::vector<std::string> sel{Grille::getNomBille(x, y)};
    const bille& b = billeEn(g, x, y);
    bool grandir = b.active() && b.couleur() != 1;
    // A special bubble never grows by colour. It either chains sweeps or, when inactive or colour
    // 1, stays alone.
    if (b.special()) {
        if (grandir)
            getSelectionBilleSpecialeRecursif(g, b, sel);
        grandir = false;
    }
    // Flood fill in passes. Every member known at the start of a pass tries its four neighbours,
    // and the ones found are appended only after the pass, in the order found. The fast search
    // must give the same names in the same order, since whole vectors are compared.
    while (grandir) {
        const std::size_t avant = sel.size();
        std::vector<std::string> trouves;
        for (std::size_t i = 0; i < avant; ++i) {
            const bille& m = billeNommee(g, sel[i]);
            const int cx = m.pos_X();
            const int cy = m.pos_Y();
            // The order x + 1, x - 1, y + 1, y - 1 decides the order of names found within a pass.
            const int voisins[4][2] = {{cx + 1, cy}, {cx - 1, cy}, {cx, cy + 1}, {cx, cy - 1}};
            for (const auto& v : voisins) {
                const std::string nn = Grille::getNomBille(v[0], v[1]);
                // Each neighbour is judged from the member that reached it. A multiplier is
                // therefore taken in from any colour, but passes on only to its own code or to
                // other multipliers.
                if (!cleExiste(nn, sel) && !cleExiste(nn, trouves) &&
                    compareBille(g, cx, cy, v[0], v[1]))
                    trouves.push_back(nn);
            }
        }
        for (const std::string& nn : trouves)
            if (!cleExiste(nn, sel))
                sel.push_back(nn);
        // A pass that adds nothing ends the fill; a lone bubble stops after one pass with only its
        // own name.
        if (sel.size() == avant)
            grandir = false;
    }
    return sel;
}

// Exchanges the four state fields through the setters. Name and position stay with the cell, so a
// bubble moves by carrying its state to the neighbouring cell.
void intervertir(bille& bille1, bille& bille2) {
    const std::int16_t couleur = bille1.couleur();
    const bool active = bille1.active();
    const bool selected = bille1.selected();
    const bool special = bille1.special();
    bille1.setCouleur(bille2.couleur());
    bille1.setActive(bille2.active());
    bille1.setSelected(bille2.selected());
    bille1.setSpecial(bille2.special());
    bille2.setCouleur(couleur);
    bille2.setActive(active);
    bille2.setSelected(selected);
    bille2.setSpecial(special);
}

// Gravity by neighbour swaps: an active bubble over an empty cell trades places with it, larger y
// being lower. Each scan runs from row 1 down, and the whole scan repeats ymax + 1 times with no
// early exit.
void tomberLesBilles(Grille& g) {
    const int ymax = g.ymax();
    for (int passe = 0; passe <= ymax; ++passe)
        for (int y = 1; y <= ymax; ++y)
            for (int x = 1; x <= g.xmax(); ++x)
                if (billeEn(g, x, y).active() && y + 1 <= ymax && !billeEn(g, x, y + 1).active())
                    intervertir(billeEn(g, x, y), billeEn(g, x, y + 1));
}

// The same swap passes sideways: an active bubble with an empty cell at x + 1 moves there, row by
// row.
void decalerDroiteBilles(Grille& g) {
    const int ymax = g.ymax();
    for (int passe = 0; passe <= ymax; ++passe)
        for (int y = 1; y <= ymax; ++y)
            for (int x = 1; x <= g.xmax(); ++x)
                if (billeEn(g, x, y).active() && x + 1 <= g.xmax() &&
                    !billeEn(g, x + 1, y).active())
                    intervertir(billeEn(g, x, y), billeEn(g, x + 1, y));
}

// A column is empty when none of its cells is active, whatever colour or flags its holes keep.
bool isColonneVide(Grille& g, int x) {
    for (int y = g.ymax(); y >= 1; --y)
        if (billeEn(g, x, y).active())
            return false;
    return true;
}

// Moves each active bubble of column x into column x + 1 where that cell is empty. Nothing happens
// for the last column or for x below 1, which covers the call with x - 1 = 0.
void decalerColonneDroite(Grille& g, int x) {
    if (x >= g.xmax() || x < 1)
        return;
    for (int y = 1; y <= g.ymax(); ++y)
        if (billeEn(g, x, y).active() && !billeEn(g, x + 1, y).active())
            intervertir(billeEn(g, x, y), billeEn(g, x + 1, y));
}

// Closes empty columns by shifting the column on their left one step right, scanning from the
// right edge. With three columns A, empty, B: x = 2 is empty, so A moves into it; then x = 1 is
// empty and the call with 0 does nothing, leaving empty, A, B. The xmax passes let a column cross
// several gaps.
void decalerColonnesVersDroite(Grille& g) {
    const int xmax = g.xmax();
    for (int passe = 1; passe <= xmax; ++passe)
        for (int x = xmax; x >= 1; --x)
            if (isColonneVide(g, x))
                decalerColonneDroite(g, x - 1);
}

// Fills from the bottom row up, to row 1 for a complete fill, else only up to row taille; with
// ymax 10 and taille 4 that is rows 10 to 4, seven cells. Each cell draws from the generator, so
// this order fixes which draws each cell gets.
void remplirColonne(Grille& g, const OptionsJeu& options, Generateur& generateur, int x,
                    bool colonneComplete, int taille) {
    const int haut = colonneComplete ? 1 : taille;
    for (int y = g.ymax(); y >= haut; --y)
        billeEn(g, x, y).init(options, generateur);
}

void remplirColonnesVides(Grille& g, EtatJeu& etat, const OptionsJeu& options,
                          Generateur& generateur) {
    // One height is drawn before any column is looked at, even when no column is empty, and every
    // refilled column shares it; the fast code has to draw the same way to stay in step.
    const int taille = generateur.tirer(1, g.ymax());
    for (int x = 1; x <= g.xmax(); ++x) {
        if (isColonneVide(g, x)) {
            // Any refill makes undo impossible.
            etat.annulationPossible = false;
            // With megaShift 1 the refill is partial, from row taille to the bottom; any other
            // value fills the whole column.
            remplirColonne(g, options, generateur, x, options.megaShift != 1, taille);
        }
    }
}

} // namespace litteral

namespace {

QStringList versQt(const std::vector<std::string>& v) {
    QStringList l;
    for (const std::string& s : v)
        l << QString::fromStdString(s);
    return l;
}

#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
constexpr int echelle = 4; // sanitizer and debug builds run a quarter of the boards
#else
constexpr int echelle = 1;
#endif

// One random board's settings: ordinary colours run from 2 to nbColors + 1, and the three shares
// are probabilities per cell or per column.
struct Tirage {
    int nbColors;
    double partSpeciale;
    double partTrous;
    double partColonnesVides;
};

// Random contents for every cell: ordinary and special bubbles, holes anywhere (floating bubbles
// too), some whole columns empty, and leftover marks and special flags on empty cells.
void remplirAuHasard(Grille& g, std::mt19937& alea, const Tirage& t) {
    std::uniform_real_distribution<double> u(0.0, 1.0);
    for (int x = 1; x <= g.xmax(); ++x) {
        // One draw per column decides a whole empty column before any of its cells is drawn.
        const bool colonneVide = u(alea) < t.partColonnesVides;
        for (int y = 1; y <= g.ymax(); ++y) {
            bille& b = g.getBille(x, y);
            if (colonneVide || u(alea) < t.partTrous) {
                b.setActive(false);
                // Holes keep their previous colour and get random special and selected flags, so
                // stale flags on empty cells are part of every comparison.
                b.setSpecial(u(alea) < 0.5);
                b.setSelected(u(alea) < 0.3);
            } else {
                if (u(alea) < t.partSpeciale) {
                    // Special codes come from codesSpeciaux(), picked by index.
                    b.setCouleur(codesSpeciaux()[alea() % codesSpeciaux().size()]);
                    b.setSpecial(true);
                } else {
                    b.setCouleur(
                        static_cast<std::int16_t>(2 + alea() % static_cast<unsigned>(t.nbColors)));
                    b.setSpecial(false);
                }
                b.setActive(true);
                b.setSelected(u(alea) < 0.2);
            }
            g.montrer(b);
        }
    }
}

// Every field of every cell, one text per cell, for comparisons that name the first difference.
QStringList contenus(const Grille& g) {
    // Column by column, row by row; both boards are compared in this order.
    QStringList l;
    for (int x = 1; x <= g.xmax(); ++x) {
        for (int y = 1; y <= g.ymax(); ++y) {
            const bille& b = g.getBille(x, y);
            l << QString("%1 %2,%3 c=%4 a=%5 sel=%6 sp=%7")
                     .arg(QString::fromStdString(b.nom()))
                     .arg(b.pos_X())
                     .arg(b.pos_Y())
                     .arg(b.couleur())
                     .arg(b.active())
                     .arg(b.selected())
                     .arg(b.special());
        }
    }
    return l;
}

// True only when every bubble has a cell in the fake window showing FenetreFactice::support of its
// current state; a missing cell counts as out of date.
bool affichageAJour(const FenetreFactice& fenetre, const Grille& g) {
    for (const bille& b : g.billes()) {
        const FenetreFactice::Cellule* cel = fenetre.cellule(b.nom());
        if (!cel || cel->image != FenetreFactice::support(b))
            return false;
    }
    return true;
}

// Board p uses entry p mod 8. Each entry gives colours, special share, hole share and empty-column
// share; the first is a full two-colour board with no specials.
const Tirage tirages[] = {
    {2, 0.0, 0.0, 0.0},   {3, 0.04, 0.1, 0.0}, {5, 0.04, 0.0, 0.1}, {8, 0.04, 0.3, 0.2},
    {4, 0.2, 0.15, 0.15}, {6, 0.5, 0.2, 0.1},  {7, 0.1, 0.5, 0.3},  {2, 0.08, 0.2, 0.1},
};

} // namespace

class TestOracle : public QObject {
    Q_OBJECT

private slots:
    void getSelectionMatchesTheLiteralSearch_data();
    void getSelectionMatchesTheLiteralSearch();
    void collapseMatchesTheLiteralSwapPasses_data();
    void collapseMatchesTheLiteralSwapPasses();
};

// Boards per size: 24 up to 10x10 and 12 above, divided by echelle with a minimum of 1, so 6 and 3
// in sanitizer and debug builds.
void TestOracle::getSelectionMatchesTheLiteralSearch_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("plateaux");
    for (const int n : {5, 6, 7, 10, 15, 20, 25, 30})
        QTest::newRow(qPrintable(QString("%1x%1").arg(n)))
            << n << std::max(1, (n <= 10 ? 24 : 12) / echelle);
}

void TestOracle::getSelectionMatchesTheLiteralSearch() {
    QFETCH(int, n);
    QFETCH(int, plateaux);

    Banc banc;
    Grille& g = banc.nouvelleGrille(n);
    // A fixed seed per size makes every board reproducible; successive boards come from the same
    // stream.
    std::mt19937 alea(static_cast<std::uint32_t>(1000 + n));
    int comparees = 0;
    std::size_t plusGrande = 0;
    for (int p = 0; p < plateaux; ++p) {
        const Tirage& t = tirages[static_cast<std::size_t>(p) % std::size(tirages)];
        remplirAuHasard(g, alea, t);

        // Every cell of the small boards; on the large ones a sample, with some special cells.
        std::vector<std::pair<int, int>> departs;
        std::vector<std::pair<int, int>> speciales;
        for (int x = 1; x <= n; ++x) {
            for (int y = 1; y <= n; ++y) {
                // On large boards each cell is kept with odds of 30 / echelle in n * n, about 30
                // starts per 20x20 board in release. A special cell that is not picked is kept
                // aside for the sample below.
                if (n <= 10 || alea() % static_cast<unsigned>(n * n) < 30u / echelle)
                    departs.emplace_back(x, y);
                else if (g.getBille(x, y).special())
                    speciales.emplace_back(x, y);
            }
        }
        std::shuffle(speciales.begin(), speciales.end(), alea);
        // At most 8 / echelle + 1 extra special starts (9 in release, 3 otherwise), picked at
        // random so chains are checked on large boards too.
        speciales.resize(std::min<std::size_t>(speciales.size(), 8 / echelle + 1));
        departs.insert(departs.end(), speciales.begin(), speciales.end());
        for (const auto& [x, y] : departs) {
            const std::vector<std::string> attendu = litteral::getSelection(g, x, y);
            // The fast result as names, so the comparison covers order as well as content.
            const std::vector<std::string> obtenu = g.noms(
                g.getSelection(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), false));
            if (obtenu != attendu) {
                // Names the board and start before the comparison fails, since the lists alone
                // don't tell which board failed.
                qWarning("board %d (%d colours), from %d,%d", p, t.nbColors, x, y);
                QCOMPARE(versQt(obtenu), versQt(attendu));
            }
            ++comparees;
            plusGrande = std::max(plusGrande, attendu.size());
        }
    }
    // More comparisons than boards, so the sampling did not leave the boards with one start or
    // none on average.
    QVERIFY(comparees > plateaux);
    // At least one result of 2n names, such as 10 on 5x5, so long floods or chains were exercised
    // and not only small groups.
    QVERIFY2(plusGrande >= static_cast<std::size_t>(2 * n), "no large group or chain was compared");
}

// 40 boards per size up to 10x10 and 16 above, divided by echelle with a minimum of 2.
void TestOracle::collapseMatchesTheLiteralSwapPasses_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("plateaux");
    for (const int n : {5, 6, 7, 10, 15, 20, 25, 30})
        QTest::newRow(qPrintable(QString("%1x%1").arg(n)))
            << n << std::max(2, (n <= 10 ? 40 : 16) / echelle);
}

void TestOracle::collapseMatchesTheLiteralSwapPasses() {
    QFETCH(int, n);
    QFETCH(int, plateaux);

    // Two boards with the same contents: the rules run on one, the literal swaps on the other.
    Banc rapide;
    Banc lent;
    Grille& gr = rapide.nouvelleGrille(n);
    Grille& gl = lent.nouvelleGrille(n);
    std::mt19937 alea(static_cast<std::uint32_t>(2000 + n));

    // Draws a fresh board on the fast grid and copies every cell to the slow one, so each step
    // starts both from identical contents; the returned text is not used.
    const auto memeDepart = [&](const Tirage& t) {
        remplirAuHasard(gr, alea, t);
        gl.billes() = gr.billes();
        return contenus(gr);
    };

    for (int p = 0; p < plateaux; ++p) {
        const Tirage& t = tirages[static_cast<std::size_t>(p) % std::size(tirages)];
        const QString quoi = QString("board %1").arg(p);

        // Each step is first checked alone on a fresh board, then as part of the full sequence
        // below.
        memeDepart(t);
        gr.tomberLesBilles();
        litteral::tomberLesBilles(gl);
        QCOMPARE(contenus(gr), contenus(gl));
        QVERIFY2(affichageAJour(rapide.fenetre, gr), qPrintable(quoi));

        memeDepart(t);
        gr.decalerDroiteBilles();
        litteral::decalerDroiteBilles(gl);
        QCOMPARE(contenus(gr), contenus(gl));
        QVERIFY2(affichageAJour(rapide.fenetre, gr), qPrintable(quoi));

        memeDepart(t);
        gr.decalerColonnesVersDroite();
        litteral::decalerColonnesVersDroite(gl);
        QCOMPARE(contenus(gr), contenus(gl));
        QVERIFY2(affichageAJour(rapide.fenetre, gr), qPrintable(quoi));

        // The whole sequence after a destroy, both variants, refill included.
        for (const int megaShift : {0, 1}) {
            // Both sides get the same options, with extraBalls alternating by board and the colour
            // count of the draw, since a refill can read them.
            rapide.options.megaShift = lent.options.megaShift =
                static_cast<std::int16_t>(megaShift);
            rapide.options.extraBalls = lent.options.extraBalls = static_cast<std::int16_t>(p % 2);
            rapide.options.nbColors = lent.options.nbColors = static_cast<std::int16_t>(t.nbColors);
            memeDepart(t);
            // Set true on both, so the comparison below catches a refill that cleared it on one
            // side only.
            rapide.etat.annulationPossible = lent.etat.annulationPossible = true;
            // One seed per board and size; board 2 on 10x10 gives 72. Each generator restarts from
            // it right before its own side runs, so the refill draws line up.
            const std::uint64_t graine =
                static_cast<std::uint64_t>(p) * 31 + static_cast<std::uint64_t>(n);
            rapide.generateur = Generateur(graine);
            gr.tomberLesBilles();
            // Mega Shift packs rows right, refills empty columns, then packs again; otherwise
            // empty columns are only closed, with no refill.
            if (megaShift == 1) {
                gr.decalerDroiteBilles();
                gr.remplirColonnesVides();
                gr.decalerDroiteBilles();
            } else {
                gr.decalerColonnesVersDroite();
            }
            lent.generateur = Generateur(graine);
            litteral::tomberLesBilles(gl);
            if (megaShift == 1) {
                litteral::decalerDroiteBilles(gl);
                litteral::remplirColonnesVides(gl, lent.etat, lent.options, lent.generateur);
                litteral::decalerDroiteBilles(gl);
            } else {
                litteral::decalerColonnesVersDroite(gl);
            }
            QCOMPARE(contenus(gr), contenus(gl));
            QCOMPARE(rapide.etat.annulationPossible, lent.etat.annulationPossible);
            QVERIFY2(affichageAJour(rapide.fenetre, gr), qPrintable(quoi));
        }
    }
}

QTEST_APPLESS_MAIN(TestOracle)
#include "tst_oracle.moc"
