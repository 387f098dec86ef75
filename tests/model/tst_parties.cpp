// Whole random games on every board size and option set, checking the board and score after every
// move.
#include "Aleatoire.h"
#include "Module1.h"
#include "Plateau.h"

#include <QtTest>

#include <algorithm>
#include <random>
#include <set>

namespace {

#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
constexpr int parties = 1; // games per size and option set in sanitizer and debug builds
#else
constexpr int parties = 3;
#endif
// With Mega Shift and Extra-bubbles the refills bring new line bubbles, which are always
// playable, so a large board may never run out of moves; such a game stops here.
constexpr int coupsAuPlus = 3000;

bool estBilleLigne(const bille& b) {
    // A special bubble whose code genreDe classes as a line.
    return b.special() && genreDe(b.couleur()) == GenreCode::ligne;
}

// What a click on the cell would mark: a group of two or more, or a line bubble alone.
bool marquable(Grille& g, int x, int y) {
    const Selection sel =
        g.getSelection(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), false);
    return sel.count() >= 2 || (sel.count() == 1 && estBilleLigne(g.getBille(x, y)));
}

// Reads "Next : P" or "Next : P (xF)"; -1 when the text is neither.
long long pointsAnnonces(const std::string& texte, int& facteur) {
    long long points = -1;
    char fin = 0;
    facteur = 1;
    // The closing ')' is read into fin, so a text cut off after the factor fails. "Next : 12 (x3)"
    // gives 12 with factor 3.
    if (std::sscanf(texte.c_str(), "Next : %lld (x%d%c", &points, &facteur, &fin) == 3 &&
        fin == ')')
        return points;
    // The first scan may have stored a factor before failing, so it is reset.
    facteur = 1;
    int lus = 0;
    // %n is not counted in the return value. Comparing it to the length refuses trailing text, so
    // "Next : 12" gives 12 while "Next :" alone or "Next : 12 x" gives -1.
    if (std::sscanf(texte.c_str(), "Next : %lld%n", &points, &lus) == 1 &&
        lus == static_cast<int>(texte.size()))
        return points;
    return -1;
}

// The first broken rule of the settled board, or an empty text.
QString defautDuPlateau(const Grille& g, bool megaShift) {
    // The board is square, so xmax bounds both axes.
    const int n = g.xmax();
    for (int x = 1; x <= n; ++x) {
        // Larger y is lower, so an active bubble over an empty cell is floating.
        for (int y = 1; y < n; ++y)
            if (g.getBille(x, y).active() && !g.getBille(x, y + 1).active())
                return QString("floating bubble at %1,%2").arg(x).arg(y);
        for (int y = 1; y <= n; ++y)
            if (g.getBille(x, y).selected())
                return QString("bubble still marked at %1,%2").arg(x).arg(y);
    }
    // Mega Shift boards must be packed right in every row and keep no empty column.
    if (megaShift) {
        for (int y = 1; y <= n; ++y)
            for (int x = 1; x < n; ++x)
                if (g.getBille(x, y).active() && !g.getBille(x + 1, y).active())
                    return QString("row %1 not packed right at column %2").arg(y).arg(x);
        for (int x = 1; x <= n; ++x)
            if (g.isColonneVide(x))
                return QString("column %1 left empty").arg(x);
    } else {
        // Without it, empty columns may only sit on the left: once a non-empty column has been
        // seen, any later empty one is a fault.
        bool pleineAGauche = false;
        for (int x = 1; x <= n; ++x) {
            const bool vide = g.isColonneVide(x);
            if (vide && pleineAGauche)
                return QString("empty column %1 right of a full one").arg(x);
            pleineAGauche = pleineAGauche || !vide;
        }
    }
    return {};
}

// The same check as affichageAJour in the oracle test, but it returns the cell, what it shows and
// what it should show.
QString affichageFaux(const FenetreFactice& fenetre, const Grille& g) {
    for (const bille& b : g.billes()) {
        const FenetreFactice::Cellule* cel = fenetre.cellule(b.nom());
        if (!cel || cel->image != FenetreFactice::support(b))
            return QString("cell %1 shows %2 for %3")
                .arg(QString::fromStdString(b.nom()))
                .arg(cel ? QString::fromStdString(cel->image) : QString("nothing"))
                .arg(QString::fromStdString(FenetreFactice::support(b)));
    }
    return {};
}

} // namespace

class TestParties : public QObject {
    Q_OBJECT

private slots:
    void randomGamesKeepTheBoardSettledAndScoreThePreview_data();
    void randomGamesKeepTheBoardSettledAndScoreThePreview();
};

void TestParties::randomGamesKeepTheBoardSettledAndScoreThePreview_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("megaShift");
    QTest::addColumn<int>("extraBalls");
    // 8 sizes × 2 × 2 gives 32 rows.
    for (const int n : {5, 6, 7, 10, 15, 20, 25, 30})
        for (const int megaShift : {0, 1})
            for (const int extraBalls : {0, 1})
                QTest::newRow(qPrintable(QString("%1x%1 mega shift %2 extra-bubbles %3")
                                             .arg(n)
                                             .arg(megaShift)
                                             .arg(extraBalls)))
                    << n << megaShift << extraBalls;
}

void TestParties::randomGamesKeepTheBoardSettledAndScoreThePreview() {
    QFETCH(int, n);
    QFETCH(int, megaShift);
    QFETCH(int, extraBalls);

    for (int partie = 0; partie < parties; ++partie) {
        // For example, 10x10 with Mega Shift, no extras, game 2 gives 10102.
        const std::uint64_t graine =
            static_cast<std::uint64_t>(n * 1000 + megaShift * 100 + extraBalls * 10 + partie);
        Banc banc;
        banc.options.megaShift = static_cast<std::int16_t>(megaShift);
        banc.options.extraBalls = static_cast<std::int16_t>(extraBalls);
        // From 3 to 8 colours, varying with size and game.
        banc.options.nbColors = static_cast<std::int16_t>(3 + (n + partie) % 6);
        // Called before the grid is made, with the same seed as the cell choices below.
        graineAleatoire(graine);
        Grille& g = banc.nouvelleGrille(n);
        std::mt19937 choix(static_cast<std::uint32_t>(graine));
        const QString quelle =
            QString("game %1, %2 colours").arg(graine).arg(banc.options.nbColors);

        int coups = 0;
        while (coups < coupsAuPlus) {
            // A playable cell: a few random tries, then every cell in turn.
            int cx = 0;
            int cy = 0;
            // cx stays 0 until a playable cell is found; coordinates start at 1, so 0 means none
            // yet.
            for (int essai = 0; essai < 40 && cx == 0; ++essai) {
                const int x = 1 + static_cast<int>(choix() % static_cast<unsigned>(n));
                const int y = 1 + static_cast<int>(choix() % static_cast<unsigned>(n));
                if (marquable(g, x, y))
                    cx = x, cy = y;
            }
            // The fallback scan covers every cell column by column, so any move the random tries
            // missed is found.
            for (int i = 0; i < n * n && cx == 0; ++i)
                if (marquable(g, i / n + 1, i % n + 1))
                    cx = i / n + 1, cy = i % n + 1;
            if (cx == 0) { // only a starting board can be without a move
                QCOMPARE(coups, 0);
                QVERIFY(g.isPartieTerminee());
                break;
            }

            // This click marks the group and shows its preview; the selection is recomputed to
            // check both.
            banc.partie.jouer(cx, cy);
            const Selection sel =
                g.getSelection(static_cast<std::int16_t>(cx), static_cast<std::int16_t>(cy), false);
            int facteur = 1;
            const long long points = pointsAnnonces(banc.fenetre.champ(Champ::ScorePrev), facteur);
            QVERIFY2(points >= 0, banc.fenetre.champ(Champ::ScorePrev).c_str());
            // The preview is count × (count - 1) times the multiplier. A group of 4 with
            // multiplier 3 previews 36, and its factor must read 3.
            const long long base =
                static_cast<long long>(sel.count()) * (static_cast<long long>(sel.count()) - 1);
            QCOMPARE(points, base * calculerMultiplicateur(g, sel));
            QCOMPARE(facteur, static_cast<int>(calculerMultiplicateur(g, sel)));
            // The cells marked on the board are exactly the selection, no more and no fewer.
            std::vector<std::size_t> membres;
            for (std::size_t c = 0; c < g.nombreDeCases(); ++c)
                if (g.billeDeCellule(c).selected())
                    membres.push_back(c);
            QCOMPARE(membres.size(), sel.count());
            for (const std::size_t c : membres)
                QVERIFY(sel.contient(c));

            // Destroy through a random member of the marked group.
            const bille& cible = g.billeDeCellule(membres[choix() % membres.size()]);
            const std::int32_t avant = banc.etat.score;
            const int ouvertures = banc.fenetre.partiesTerminees;
            banc.partie.jouer(cible.pos_X(), cible.pos_Y());
            ++coups;

            // The destroy adds exactly the previewed points, the score field shows the new total
            // and the preview goes back to its bare text.
            QCOMPARE(static_cast<long long>(banc.etat.score), avant + points);
            QCOMPARE(banc.fenetre.champ(Champ::ScoreGlomerix), texteScore(banc.etat.score));
            QCOMPARE(banc.fenetre.champ(Champ::ScorePrev), std::string("Next :"));
            // Without Mega Shift nothing refills, so undo stays possible after every destroy.
            if (megaShift == 0)
                QVERIFY(banc.etat.annulationPossible);
            const QString defaut = defautDuPlateau(g, megaShift == 1);
            QVERIFY2(defaut.isEmpty(),
                     qPrintable(quelle + QString(", move %1: ").arg(coups) + defaut));
            const QString affichage = affichageFaux(banc.fenetre, g);
            QVERIFY2(affichage.isEmpty(), qPrintable(quelle + ": " + affichage));

            // Over exactly when no cell can mark anything; the window opens once then.
            const bool terminee = banc.fenetre.partiesTerminees == ouvertures + 1;
            QVERIFY(banc.fenetre.partiesTerminees - ouvertures <= 1);
            bool unCoupReste = false;
            for (int i = 0; i < n * n && !unCoupReste; ++i)
                unCoupReste = marquable(g, i / n + 1, i % n + 1);
            QVERIFY2(terminee != unCoupReste, qPrintable(quelle + QString(", move %1").arg(coups)));
            if (terminee)
                break;
        }
        // coups == 0 allows a starting board that had no move at all.
        if (megaShift == 0 || coups < coupsAuPlus) // without refills every game comes to its end
            QVERIFY2(!banc.etat.partieEnCours || coups == 0, qPrintable(quelle));
    }
}

QTEST_APPLESS_MAIN(TestParties)
#include "tst_parties.moc"
