// One suite for both engines of the verified games' store: SQLite in a temporary folder and a real
// PostgreSQL 15 server started by the test. A game stored once whatever the races, ranked per
// option set by score then arrival, the day's games, and each game back as its replay.
#include "CodageEvenements.h"
#include "ServeurPostgres.h"
#include "StockageParties.h"

#include <QtTest>

#include <atomic>
#include <thread>

namespace {

// Runs one QtTest suite twice, once on a SQLite file and once on a PostgreSQL database, both
// opened through the same ouvrirStockageParties address string. Each test opens a fresh, empty
// store in init and drops it in cleanup, so ranks and counts start from nothing. The partie helper
// builds verified games whose seed changes their last click. The tests store games with
// enregistrer and read them back with rejeu, trouver, meilleures and duJour. They also reopen the
// address, or open extra connections to it, to see what persists and what survives writers racing
// each other.
enum class Moteur { sqlite, postgres };

// Dereferences choixDeTaille's result, so only side lengths it accepts may be passed; the defaults
// make the board most tests share.
OptionsJeu options(int cote = 10, std::int16_t couleurs = 5) {
    OptionsJeu o;
    o.gridSizeChoice = *choixDeTaille(cote);
    o.nbColors = couleurs;
    return o;
}

// A game of `graine` whose events tell it apart; texts with what a page must escape.
PartieVerifiee partie(std::uint64_t graine, std::int32_t score, const OptionsJeu& o = options(),
                      std::string nom = "Zoé <Lee>") {
    PartieVerifiee p;
    p.rejeu.options = o;
    p.rejeu.graine = graine;
    // Seeds that differ modulo 5 end on different clicks, e.g. seed 5 ends with clic(1, 2) and
    // seed 6 with clic(2, 2), so their replays differ.
    p.rejeu.evenements = {EvenementPartie::clic(1, 1), EvenementPartie::clic(1, 1),
                          EvenementPartie::annulation(),
                          EvenementPartie::clic(static_cast<int>(graine % 5) + 1, 2)};
    p.rejeu.score = score;
    // Encoded with the grid size of the same options, so the code and the event list describe one
    // game.
    p.codeEvenements = coderEvenements(p.rejeu.evenements, tailleGrille(o.gridSizeChoice));
    p.score = score;
    p.nom = std::move(nom);
    p.commentaires = "déjà vu & \"100%\"";
    return p;
}

} // namespace

class TestStockageParties : public QObject {
    Q_OBJECT

public:
    explicit TestStockageParties(Moteur moteur) : moteur_(moteur) {}

private:
    Moteur moteur_;
    // Started once in initTestCase, and only for the PostgreSQL engine; each test takes a new
    // database from it.
    std::unique_ptr<ServeurPostgres> postgres_;
    // Used only for SQLite and replaced in each init, which deletes the previous folder after
    // cleanup has closed its store.
    std::unique_ptr<QTemporaryDir> dossier_;
    // Kept so a test can reopen the same store or open extra connections to it.
    std::string adresse_;
    std::unique_ptr<StockageParties> stockage_;

private slots:
    void initTestCase() {
        qInfo("engine: %s", moteur_ == Moteur::sqlite ? "SQLite" : "PostgreSQL");
        if (moteur_ == Moteur::postgres) {
            postgres_ = std::make_unique<ServeurPostgres>();
            // QSKIP in initTestCase skips every test of this engine, so the SQLite run still
            // counts where no server starts.
            if (!postgres_->demarre())
                QSKIP(qPrintable("PostgreSQL engine not tested: " + postgres_->raison()));
        }
    }

    void init() {
        if (moteur_ == Moteur::sqlite) {
            dossier_ = std::make_unique<QTemporaryDir>();
            adresse_ = "sqlite:" + dossier_->filePath("scores.sqlite").toStdString();
        } else {
            adresse_ = postgres_->nouvelleBase();
            QVERIFY2(!adresse_.empty(), qPrintable(postgres_->raison()));
        }
        stockage_ = ouvrirStockageParties(adresse_);
    }

    // Closes the store before the next init replaces its folder or database.
    void cleanup() { stockage_.reset(); }

    void aStoredGameComesBackAsItsReplayThroughAReopening() {
        const PartieVerifiee p = partie(77, 240, options(30, 8));
        const EnregistrementPartie e = stockage_->enregistrer(p, "2026-12-13");
        QCOMPARE(e.issue, Issue::ajoutee);
        QCOMPARE(e.rang, 1);
        // Reopening from the address drops the first connection, so the replay must come from what
        // was written.
        stockage_ = ouvrirStockageParties(adresse_);
        const auto r = stockage_->rejeu(e.numero);
        QVERIFY(r);
        QCOMPARE(r->options.gridSizeChoice, p.rejeu.options.gridSizeChoice);
        QCOMPARE(r->options.nbColors, 8);
        QCOMPARE(r->graine, std::uint64_t{77});
        QVERIFY(r->evenements == p.rejeu.evenements);
        QCOMPARE(r->score, std::optional<std::int32_t>(240));
        // Only one game is stored, so the next number has no replay.
        QVERIFY(!stockage_->rejeu(e.numero + 1));
    }

    void theSameGameIsStoredOnceAndAnotherNameIsAConflict() {
        const PartieVerifiee p = partie(5, 100);
        const EnregistrementPartie premier = stockage_->enregistrer(p, "2026-12-13");
        // Resent on another day, the identical game reports dejaLa with the first number and score
        // instead of adding a row.
        const EnregistrementPartie encore = stockage_->enregistrer(p, "2026-12-14");
        QCOMPARE(encore.issue, Issue::dejaLa);
        QCOMPARE(encore.numero, premier.numero);
        QCOMPARE(encore.score, 100);
        PartieVerifiee autre = p;
        autre.nom = "Bob";
        // The same replay under another name is refused as a conflict and not stored, as the
        // single board row at the end shows.
        QCOMPARE(stockage_->enregistrer(autre, "2026-12-13").issue, Issue::conflit);
        // trouver looks a replay up with a name and comments without storing it; seed 6 was never
        // stored, so it finds nothing.
        QCOMPARE(stockage_->trouver(p.rejeu, p.nom, p.commentaires)->issue, Issue::dejaLa);
        QCOMPARE(stockage_->trouver(p.rejeu, "Bob", p.commentaires)->issue, Issue::conflit);
        QVERIFY(!stockage_->trouver(partie(6, 100).rejeu, p.nom, p.commentaires));
        QCOMPARE(stockage_->meilleures(options(), 100).size(), std::size_t{1});
    }

    void boardsArePerOptionSetByScoreThenArrival() {
        stockage_->enregistrer(partie(1, 50), "2026-12-13");
        stockage_->enregistrer(partie(2, 90), "2026-12-13");
        stockage_->enregistrer(partie(3, 50), "2026-12-13");
        // Six colours form another option set: its 999 stays off the default board and does not
        // push game 5's rank.
        stockage_->enregistrer(partie(4, 999, options(10, 6)), "2026-12-13");
        const EnregistrementPartie e = stockage_->enregistrer(partie(5, 50), "2026-12-13");
        QCOMPARE(e.rang, 4);
        const auto lignes = stockage_->meilleures(options(), 100);
        QCOMPARE(lignes.size(), std::size_t{4});
        std::vector<std::string> ordre;
        for (const LignePartie& l : lignes)
            ordre.push_back(l.partie + ":" + std::to_string(l.score) + "#" +
                            std::to_string(l.rang));
        // Ties on 50 keep their arrival order 1, 3, 5 below the 90, so they take ranks 2 to 4;
        // each string reads partie:score#rang.
        QCOMPARE(ordre, (std::vector<std::string>{"2:90#1", "1:50#2", "3:50#3", "5:50#4"}));
        QCOMPARE(QString::fromStdString(lignes[0].nom), QString("Zoé <Lee>"));
        QCOMPARE(QString::fromStdString(lignes[0].recue), QString("2026-12-13"));
        QCOMPARE(stockage_->meilleures(options(), 2).size(), std::size_t{2});
        QCOMPARE(stockage_->meilleures(options(10, 6), 100).size(), std::size_t{1});
    }

    void theDaysBoardHoldsOnlyThatDaysGames() {
        PartieVerifiee jour = partie(11, 10);
        // Every game here was received on the same day, so only jourDuJeu decides which games the
        // day's board holds.
        jour.jourDuJeu = "2026-12-13";
        PartieVerifiee veille = partie(12, 20);
        veille.jourDuJeu = "2026-12-12";
        stockage_->enregistrer(jour, "2026-12-13");
        stockage_->enregistrer(veille, "2026-12-13");
        stockage_->enregistrer(partie(13, 30), "2026-12-13");
        const auto lignes = stockage_->duJour("2026-12-13", 100);
        QCOMPARE(lignes.size(), std::size_t{1});
        QCOMPARE(lignes[0].partie, std::string("B"));
    }

    void copiesRacingInAreStoredOnce() {
        const PartieVerifiee p = partie(21, 70);
        std::atomic<int> ajoutees{0}, deja{0};
        std::vector<std::thread> fils;
        for (int f = 0; f < 4; ++f)
            fils.emplace_back([&] {
                // Each thread opens its own store, so the writes race through separate
                // connections.
                auto propre = ouvrirStockageParties(adresse_);
                for (int i = 0; i < 5; ++i) {
                    const Issue issue = propre->enregistrer(p, "2026-12-13").issue;
                    (issue == Issue::ajoutee ? ajoutees : deja)++;
                }
            });
        for (auto& f : fils)
            f.join();
        // There are 4 threads × 5 attempts: exactly one adds the game and the other 19 find it
        // already there.
        QCOMPARE(ajoutees.load(), 1);
        QCOMPARE(deja.load(), 19);
        QCOMPARE(stockage_->meilleures(options(), 100).size(), std::size_t{1});
    }
};

int main(int argc, char** argv) {
    int echecs = 0;
    // Each engine gets its own test object, and the failure counts add up into the exit status.
    for (const Moteur moteur : {Moteur::sqlite, Moteur::postgres}) {
        TestStockageParties test(moteur);
        echecs += QTest::qExec(&test, argc, argv);
    }
    return echecs;
}

#include "tst_stockageparties.moc"
