// One suite for both storage engines: SQLite in a temporary folder and a real PostgreSQL 15
// server started by the test. Entries stored once, ranked by score then by arrival, kept
// whole through a reopening, exactly once under concurrent submissions.
#include "ServeurPostgres.h"
#include "Stockage.h"

#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>

namespace {

enum class Moteur { sqlite, postgres };

// An entry whose identifier ends in `numero`; the other fields vary with it.
Entree entree(int numero, std::int32_t score, std::string nom = "Ann Lee") {
    Entree e;
    e.id = "20260615120000" + std::to_string(90000000 + numero);
    e.cle = "29999999";
    e.nom = std::move(nom);
    e.score = score;
    e.date = "2026-06-15";
    e.lieu = "Besançon";
    e.email = "ann@mail example";
    e.commentaires = "déjà vu £² & (100%)!";
    e.param1 = 2 + numero;
    e.param2 = 9999999 - numero;
    return e;
}

} // namespace

class TestStockage : public QObject {
    Q_OBJECT

public:
    explicit TestStockage(Moteur moteur) : moteur_(moteur) {}

private:
    Moteur moteur_;
    std::unique_ptr<ServeurPostgres> postgres_;
    std::unique_ptr<QTemporaryDir> dossier_;
    std::string adresse_;
    std::unique_ptr<Stockage> stockage_;

    std::unique_ptr<Stockage> ouvrir() { return ouvrirStockage(adresse_); }

private slots:
    void initTestCase() {
        qInfo("engine: %s", moteur_ == Moteur::sqlite ? "SQLite" : "PostgreSQL");
        if (moteur_ == Moteur::postgres) {
            postgres_ = std::make_unique<ServeurPostgres>();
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
        stockage_ = ouvrir();
    }

    void cleanup() { stockage_.reset(); }

    void storedEntryComesBackWhole() {
        const Entree e = entree(1, 4321);
        const Enregistrement fait = stockage_->enregistrer(e);
        QCOMPARE(fait.issue, Issue::ajoutee);
        QCOMPARE(fait.rang, 1);
        const auto trouvee = stockage_->trouver(e.id);
        QVERIFY(trouvee);
        QVERIFY(trouvee->entree == e);
        QCOMPARE(trouvee->rang, 1);
        QVERIFY(!stockage_->trouver(entree(2, 4321).id));
        const auto lignes = stockage_->meilleurs(100);
        QCOMPARE(lignes.size(), 1u);
        QCOMPARE(lignes[0].nom, e.nom);
        QCOMPARE(lignes[0].lieu, e.lieu);
        QCOMPARE(lignes[0].commentaires, e.commentaires);
        QCOMPARE(lignes[0].date, e.date);
    }

    void sameEntryTwiceIsStoredOnce() {
        stockage_->enregistrer(entree(1, 500));
        stockage_->enregistrer(entree(2, 900));
        const Enregistrement encore = stockage_->enregistrer(entree(1, 500));
        QCOMPARE(encore.issue, Issue::dejaLa);
        QCOMPARE(encore.rang, 2);
        QCOMPARE(stockage_->nombre(), 2);
    }

    void otherEntryWithTheSameIdentifierIsRefused() {
        const Entree premiere = entree(1, 500);
        stockage_->enregistrer(premiere);
        Entree autre = premiere;
        autre.score = 99999;
        QCOMPARE(stockage_->enregistrer(autre).issue, Issue::conflit);
        QCOMPARE(stockage_->nombre(), 1);
        QVERIFY(stockage_->trouver(premiere.id)->entree == premiere);
    }

    // Ranks by score, and among equal scores the entry that came first stands higher.
    void boardRanksByScoreThenByArrival() {
        const std::vector<std::pair<int, std::string>> arrivees{{500, "first 500"},
                                                                {900, "first 900"},
                                                                {500, "second 500"},
                                                                {100, "only 100"},
                                                                {900, "second 900"}};
        const std::vector<std::int64_t> rangsALArrivee{1, 1, 3, 4, 2};
        for (std::size_t i = 0; i < arrivees.size(); ++i) {
            const auto fait = stockage_->enregistrer(
                entree(static_cast<int>(i), arrivees[i].first, arrivees[i].second));
            QCOMPARE(fait.rang, rangsALArrivee[i]);
        }
        const std::vector<std::string> ordre{"first 900", "second 900", "first 500", "second 500",
                                             "only 100"};
        const auto lignes = stockage_->meilleurs(100);
        QCOMPARE(lignes.size(), ordre.size());
        for (std::size_t i = 0; i < ordre.size(); ++i) {
            QCOMPARE(lignes[i].nom, ordre[i]);
            QCOMPARE(lignes[i].rang, static_cast<std::int64_t>(i + 1));
        }
        QCOMPARE(stockage_->trouver(entree(2, 500).id)->rang, 4); // "second 500" now
        QCOMPARE(stockage_->meilleurs(2).size(), 2u);
        QCOMPARE(stockage_->meilleurs(2)[1].nom, std::string("second 900"));
    }

    void boardStopsAtItsLimit() {
        for (int i = 0; i < 105; ++i)
            stockage_->enregistrer(entree(i, 1000 + i));
        const auto lignes = stockage_->meilleurs(100);
        QCOMPARE(lignes.size(), 100u);
        QCOMPARE(lignes.front().score, 1104);
        QCOMPARE(lignes.back().score, 1005);
        QCOMPARE(stockage_->nombre(), 105);
    }

    // Threads racing with the same submission (reloads) and with their own: each identifier
    // is stored exactly once and every answer carries a rank.
    void concurrentSubmissionsAreStoredExactlyOnce() {
        constexpr int fils = 4;
        constexpr int parFil = 25;
        std::atomic<int> ajoutees = 0;
        std::atomic<int> dejaLa = 0;
        std::atomic<int> erreurs = 0;
        std::vector<std::thread> groupe;
        for (int f = 0; f < fils; ++f)
            groupe.emplace_back([&, f] {
                for (int i = 0; i < parFil; ++i) {
                    try {
                        const Entree e = i % 5 == 0 ? entree(999999, 777) : entree(f * 1000 + i, i);
                        const auto fait = stockage_->enregistrer(e);
                        (fait.issue == Issue::ajoutee ? ajoutees : dejaLa)++;
                        if (fait.rang < 1)
                            erreurs++;
                    } catch (const ErreurStockage&) {
                        erreurs++;
                    }
                }
            });
        for (auto& t : groupe)
            t.join();
        QCOMPARE(erreurs.load(), 0);
        const int distinctes = fils * (parFil - parFil / 5) + 1;
        QCOMPARE(ajoutees.load(), distinctes);
        QCOMPARE(dejaLa.load(), fils * parFil / 5 - 1);
        QCOMPARE(stockage_->nombre(), distinctes);
    }

    // The schema is made once: opening the same database again keeps every entry.
    void reopeningKeepsEveryEntry() {
        stockage_->enregistrer(entree(1, 10));
        stockage_->enregistrer(entree(2, 20));
        stockage_.reset();
        stockage_ = ouvrir();
        QCOMPARE(stockage_->nombre(), 2);
        QCOMPARE(stockage_->enregistrer(entree(1, 10)).issue, Issue::dejaLa);
        QCOMPARE(stockage_->meilleurs(1)[0].score, 20);
        // Ranks carry over the reopening: a tie goes after the entry stored before it.
        QCOMPARE(stockage_->trouver(entree(1, 10).id)->rang, 2);
        QCOMPARE(stockage_->enregistrer(entree(3, 10)).rang, 3);
        QCOMPARE(stockage_->enregistrer(entree(4, 15)).rang, 2);
        QCOMPARE(stockage_->trouver(entree(3, 10).id)->rang, 4);
        stockage_->sonder();
    }

    void unreachableDatabaseIsAClearError() {
        const std::string adresse = moteur_ == Moteur::sqlite
                                        ? "sqlite:/nonexistent-folder/sub/scores.sqlite"
                                        : "postgresql://glomerix@127.0.0.1:1/none";
        QVERIFY_THROWS_EXCEPTION(ErreurStockage, ouvrirStockage(adresse));
        QVERIFY_THROWS_EXCEPTION(ErreurStockage, ouvrirStockage("mysql://x"));
    }
};

int main(int argc, char** argv) {
    int echecs = 0;
    for (const Moteur moteur : {Moteur::sqlite, Moteur::postgres}) {
        TestStockage test(moteur);
        echecs += QTest::qExec(&test, argc, argv);
    }
    return echecs;
}

#include "tst_stockage.moc"
