// One suite for both storage engines: SQLite in a temporary folder and a real PostgreSQL 15
// server started by the test. Entries stored once, ranked by score then by arrival, kept
// whole through a reopening, exactly once under concurrent submissions; the limit on new
// entries shared by every store on one database; removals and hand edits leave ranks right.
#include "ServeurPostgres.h"
#include "Stockage.h"

#include <QtTest>

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <random>
#include <thread>

namespace {

// main runs the whole suite once for each engine.
enum class Moteur { sqlite, postgres };

// An entry whose identifier ends in `numero`; the other fields vary with it.
Entree entree(int numero, std::int32_t score, std::string nom = "Ann Lee") {
    // The identifier is "20260615120000" followed by 90000000 + numero. For example, numero 1
    // gives "2026061512000090000001". The same numero and score rebuild an equal entry, which the
    // tests use as a reload.
    Entree e;
    e.id = "20260615120000" + std::to_string(90000000 + numero);
    e.cle = "29999999";
    e.nom = std::move(nom);
    e.score = score;
    e.date = "2026-06-15";
    e.lieu = "Besançon";
    e.email = "ann@mail example";
    // Non-ASCII letters and punctuation, so the round trip tests the text encoding of both
    // engines.
    e.commentaires = "déjà vu £² & (100%)!";
    // The two numeric fields also follow numero, so entries differ in more than their identifier.
    e.param1 = 2 + numero;
    e.param2 = 9999999 - numero;
    return e;
}

} // namespace

// One object per engine. The fields below are reset test by test through init and cleanup.
class TestStockage : public QObject {
    Q_OBJECT

public:
    explicit TestStockage(Moteur moteur) : moteur_(moteur) {}

private:
    Moteur moteur_;
    // Started once in initTestCase and only for PostgreSQL; it stays null for SQLite.
    std::unique_ptr<ServeurPostgres> postgres_;
    // A new temporary folder per SQLite test. Replacing it in init deletes the previous one.
    std::unique_ptr<QTemporaryDir> dossier_;
    // The current test's database: "sqlite:" plus a file path, or the address nouvelleBase
    // returned.
    std::string adresse_;
    std::unique_ptr<Stockage> stockage_;

    // A second, independent store on the same database, standing for a restart or another server.
    std::unique_ptr<Stockage> ouvrir() { return ouvrirStockage(adresse_); }

    // Runs SQL on the database behind the store's back, as an operator would by hand.
    bool sqlAMain(const std::string& sql) { return sqlAMain(sql, adresse_); }
    bool sqlAMain(const std::string& sql, const std::string& adresse) {
        if (moteur_ == Moteur::postgres)
            return postgres_->sql(QString::fromStdString(adresse).section('/', -1),
                                  QString::fromStdString(sql));
        sqlite3* base = nullptr;
        // substr(7) drops the 7-character "sqlite:" prefix. sqlite3_open gives a handle even when
        // it fails, so the handle is always closed.
        const bool ouverte = sqlite3_open(adresse.substr(7).c_str(), &base) == SQLITE_OK;
        // Waits up to 5 seconds for locks the store may still hold, instead of failing at once
        // with SQLITE_BUSY.
        sqlite3_busy_timeout(base, 5000);
        // sqlite3_exec runs every ';'-separated statement in turn, which the removal test uses for
        // its INSERT and DELETE.
        const bool fait =
            ouverte && sqlite3_exec(base, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(base);
        return fait;
    }

    // Every entry on the board ranks where the board shows it.
    void verifierRangs(Stockage& stockage, const std::vector<Entree>& entrees) {
        // The ranks are checked against the first 100 rows, so this holds only on boards of at
        // most 100 entries.
        const auto lignes = stockage.meilleurs(100);
        for (const Entree& e : entrees) {
            const auto trouvee = stockage.trouver(e.id);
            // Entries that were removed or never stored are skipped.
            if (!trouvee)
                continue;
            const auto rang = static_cast<std::size_t>(trouvee->rang);
            QVERIFY(rang >= 1 && rang <= lignes.size());
            // A rank must index the board row with the same name and score. Distinct names
            // ("player n") make this check meaningful.
            QCOMPARE(lignes[rang - 1].nom, e.nom);
            QCOMPARE(lignes[rang - 1].score, e.score);
        }
    }

private slots:
    void initTestCase() {
        qInfo("engine: %s", moteur_ == Moteur::sqlite ? "SQLite" : "PostgreSQL");
        if (moteur_ == Moteur::postgres) {
            postgres_ = std::make_unique<ServeurPostgres>();
            // QSKIP here skips every test of the PostgreSQL run, and the suite does not count it
            // as failed.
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
            // An empty address means no database could be made. The message gives the server's
            // reason.
            QVERIFY2(!adresse_.empty(), qPrintable(postgres_->raison()));
        }
        stockage_ = ouvrir();
    }

    // Closes the store before the next init replaces, and so deletes, the folder or database it
    // points at.
    void cleanup() { stockage_.reset(); }

    void storedEntryComesBackWhole() {
        const Entree e = entree(1, 4321);
        const Enregistrement fait = stockage_->enregistrer(e);
        // A first entry is added at rank 1 and comes back equal in every field.
        QCOMPARE(fait.issue, Issue::ajoutee);
        QCOMPARE(fait.rang, 1);
        const auto trouvee = stockage_->trouver(e.id);
        QVERIFY(trouvee);
        QVERIFY(trouvee->entree == e);
        QCOMPARE(trouvee->rang, 1);
        // Another identifier with the same score is not found.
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
        // Entry 1 (500) sits behind entry 2 (900). The reload is answered dejaLa with its current
        // rank, 2, and adds nothing.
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
        // Same identifier, different score: a conflict, and the stored entry stays as it was.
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
        // The rank each entry gets on arrival. 500 → 1; 900 → 1; the second 500 goes behind 900
        // and the first 500, so 3; 100 → 4; the second 900 goes behind the first 900, so 2.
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
        // Index 2 rebuilds the second 500's identifier. It falls to 4 once the second 900 arrives.
        QCOMPARE(stockage_->trouver(entree(2, 500).id)->rang, 4); // "second 500" now
        // A limit of 2 cuts the board after the two 900s.
        QCOMPARE(stockage_->meilleurs(2).size(), 2u);
        QCOMPARE(stockage_->meilleurs(2)[1].nom, std::string("second 900"));
    }

    void boardStopsAtItsLimit() {
        // Scores 1000 to 1104. The board shows the top 100, from 1104 down to 1005, while all 105
        // stay stored.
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
        // Each thread sends 25 entries. Every fifth one (i = 0, 5, 10, 15, 20) is the shared entry
        // 999999, and the other 20 have identifiers of their own (f*1000 + i).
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
        // 4 × 20 own entries plus the shared one, so 81. Of its 20 copies one is added and 19 are
        // dejaLa.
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
        // A second ouvrir on the same database must find the schema in place instead of making it
        // again.
        stockage_ = ouvrir();
        QCOMPARE(stockage_->nombre(), 2);
        QCOMPARE(stockage_->enregistrer(entree(1, 10)).issue, Issue::dejaLa);
        QCOMPARE(stockage_->meilleurs(1)[0].score, 20);
        // Ranks carry over the reopening: a tie goes after the entry stored before it.
        QCOMPARE(stockage_->trouver(entree(1, 10).id)->rang, 2);
        // After the reopening: 20 is rank 1 and 10 is rank 2. A new 10 ties and goes after it (3).
        // A new 15 goes above both (2), which pushes entry 3 to 4.
        QCOMPARE(stockage_->enregistrer(entree(3, 10)).rang, 3);
        QCOMPARE(stockage_->enregistrer(entree(4, 15)).rang, 2);
        QCOMPARE(stockage_->trouver(entree(3, 10).id)->rang, 4);
        stockage_->sonder();
    }

    // Copies of one new entry racing in take one entry of their sender's allowance; the other
    // copies find it stored and cost nothing.
    void copiesRacingInTakeOneEntryOfTheLimit() {
        // An allowance of 3 for this address. The twelve copies must use only one of the three.
        const Quota quota{"203.0.113.5", 3};
        const Entree e = entree(1, 700);
        constexpr int copies = 12;
        std::atomic<int> ajoutees = 0;
        std::atomic<int> dejaLa = 0;
        std::atomic<int> autres = 0;
        std::atomic<bool> partez = false;
        std::vector<std::thread> groupe;
        for (int i = 0; i < copies; ++i)
            groupe.emplace_back([&] {
                // Every thread spins until partez, so the twelve calls start as close together as
                // possible.
                while (!partez)
                    std::this_thread::yield();
                try {
                    const Issue issue = stockage_->enregistrer(e, quota).issue;
                    (issue == Issue::ajoutee  ? ajoutees
                     : issue == Issue::dejaLa ? dejaLa
                                              : autres)++;
                } catch (const ErreurStockage&) {
                    autres++;
                }
            });
        partez = true;
        for (auto& t : groupe)
            t.join();
        QCOMPARE(ajoutees.load(), 1);
        QCOMPARE(dejaLa.load(), copies - 1);
        QCOMPARE(autres.load(), 0);
        // Two more new entries use the remaining allowance, and a fourth is refused.
        QCOMPARE(stockage_->enregistrer(entree(2, 600), quota).issue, Issue::ajoutee);
        QCOMPARE(stockage_->enregistrer(entree(3, 500), quota).issue, Issue::ajoutee);
        QCOMPARE(stockage_->enregistrer(entree(4, 400), quota).issue, Issue::limite);
        QCOMPARE(stockage_->nombre(), 3);
    }

    // Past the limit nothing is stored; reloads and conflicts cost nothing; each address has
    // its own allowance, and every store on the database (every server) shares it.
    void limitIsSharedByEveryStoreOnTheDatabase() {
        const auto autre = ouvrir();
        // Two addresses, each with an allowance of 2.
        const Quota a{"203.0.113.5", 2};
        const Quota b{"2001:db8::7", 2};
        QCOMPARE(stockage_->enregistrer(entree(1, 100), a).issue, Issue::ajoutee);
        // The second store's reload and conflict cost address a nothing.
        QCOMPARE(autre->enregistrer(entree(1, 100), a).issue, Issue::dejaLa);
        Entree pirate = entree(1, 100);
        pirate.score = 5000;
        QCOMPARE(autre->enregistrer(pirate, a).issue, Issue::conflit);
        // Entry 2 through the other store is a's second new entry. Entry 3 through the first store
        // is then refused, which shows both stores count against one allowance.
        QCOMPARE(autre->enregistrer(entree(2, 200), a).issue, Issue::ajoutee);
        const Enregistrement refus = stockage_->enregistrer(entree(3, 300), a);
        QCOMPARE(refus.issue, Issue::limite);
        // A refused entry is given rank 0.
        QCOMPARE(refus.rang, 0);
        QCOMPARE(autre->enregistrer(entree(4, 400), a).issue, Issue::limite);
        QVERIFY(!stockage_->trouver(entree(3, 300).id));
        // The same entry from address b uses b's own allowance.
        QCOMPARE(autre->enregistrer(entree(3, 300), b).issue, Issue::ajoutee);
        // Without a quota there is no limit. Stored are 500, 300, 200 and 100, so entry 3 ranks 2.
        QCOMPARE(stockage_->enregistrer(entree(5, 500)).issue, Issue::ajoutee); // no limit
        QCOMPARE(stockage_->nombre(), 4);
        QCOMPARE(stockage_->trouver(entree(3, 300).id)->rang, 2);
    }

    void quotaHolderOfAnAddress_data() {
        QTest::addColumn<QString>("adresse");
        QTest::addColumn<QString>("titulaire");
        // An IPv4 holder is the address itself.
        QTest::newRow("IPv4") << "203.0.113.5"
                              << "203.0.113.5";
        // An IPv6 address stands for its /64 network.
        QTest::newRow("IPv6: its /64") << "2001:db8:1:2:3:4:5:6"
                                       << "2001:db8:1:2::/64";
        QTest::newRow("IPv6 loopback") << "::1"
                                       << "::/64";
        // An IPv4 address written in IPv6 form counts as that IPv4 address.
        QTest::newRow("IPv4 written as IPv6") << "::ffff:198.51.100.7"
                                              << "198.51.100.7";
        // Text that does not parse is kept as it is, and text of 300 characters is cut to 100.
        QTest::newRow("not an address") << "unknown"
                                        << "unknown";
        QTest::newRow("long text cut") << QString(300, 'x') << QString(100, 'x');
    }

    void quotaHolderOfAnAddress() {
        QFETCH(QString, adresse);
        QFETCH(QString, titulaire);
        QCOMPARE(QString::fromStdString(titulaireQuota(adresse.toStdString())), titulaire);
    }

    // Addresses of one IPv6 /64 network share one allowance: its holder may use any of them.
    void oneIpv6NetworkHasOneAllowance() {
        const Enregistrement premier =
            stockage_->enregistrer(entree(1, 10), {"2001:db8:1:2::1", 1});
        QCOMPARE(premier.issue, Issue::ajoutee);
        // Another address in the same 2001:db8:1:2 /64 is refused.
        QCOMPARE(stockage_->enregistrer(entree(2, 10), {"2001:db8:1:2:ffff::9", 1}).issue,
                 Issue::limite);
        // The neighbouring /64 (…:1:3) is a different holder.
        QCOMPARE(stockage_->enregistrer(entree(3, 10), {"2001:db8:1:3::1", 1}).issue,
                 Issue::ajoutee);
        QCOMPARE(stockage_->enregistrer(entree(4, 10), {"192.0.2.1", 1}).issue, Issue::ajoutee);
        QCOMPARE(stockage_->enregistrer(entree(5, 10), {"::ffff:192.0.2.1", 1}).issue,
                 Issue::limite);
    }

    // The allowance comes back steadily: at 120 a minute, one entry every half second.
    void limitRefillsOverTheMinute() {
        const Quota quota{"198.51.100.7", 120};
        const auto debut = std::chrono::steady_clock::now();
        int acceptees = 0;
        int numero = 0;
        // Submits until the first refusal, with at most 200 tries. numero++ in the condition also
        // skips the refused entry, so the try after the sleep is a new entry and not a reload.
        while (numero < 200 &&
               stockage_->enregistrer(entree(numero++, 10), quota).issue == Issue::ajoutee)
            ++acceptees;
        const double secondes =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
        // The full allowance of 120 must pass, plus at most one entry per half second elapsed and
        // one more. A loop lasting 1.5 s, for example, may accept up to 124.
        QVERIFY2(acceptees >= 120 && acceptees <= 121 + static_cast<int>(2 * secondes),
                 qPrintable(QString("%1 accepted in %2 s").arg(acceptees).arg(secondes)));
        // 600 ms brings back at least one entry.
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        QCOMPARE(stockage_->enregistrer(entree(numero++, 10), quota).issue, Issue::ajoutee);
    }

    // A removed entry leaves the board and the ranks, and does not come back with a reload.
    void removalKeepsRanksRight() {
        std::vector<Entree> entrees;
        for (const auto& [numero, score] :
             std::vector<std::pair<int, int>>{{1, 900}, {2, 500}, {3, 700}, {4, 500}, {5, 100}})
            entrees.push_back(entree(numero, score, "player " + std::to_string(numero)));
        for (const Entree& e : entrees)
            stockage_->enregistrer(e);
        // changements must grow with each change to the board.
        const std::int64_t avant = stockage_->changements();

        const auto retiree = stockage_->retirer(entrees[2].id); // 700, rank 2
        QVERIFY(retiree);
        // retirer returns the removed entry whole. Removing it again, or removing an unknown
        // identifier, returns nothing.
        QVERIFY(*retiree == entrees[2]);
        QVERIFY(!stockage_->trouver(entrees[2].id));
        QVERIFY(!stockage_->retirer(entrees[2].id));
        QVERIFY(!stockage_->retirer("2026061512000000000000"));
        QCOMPARE(stockage_->nombre(), 4);
        QVERIFY(stockage_->changements() > avant);
        // Everything below the removed entry moves up one place.
        QCOMPARE(stockage_->trouver(entrees[1].id)->rang, 2);
        QCOMPARE(stockage_->trouver(entrees[3].id)->rang, 3);
        QCOMPARE(stockage_->trouver(entrees[4].id)->rang, 4);
        verifierRangs(*stockage_, entrees);
        // A new 600 takes rank 2. The removed entry sent again is a conflict and is not stored
        // again.
        QCOMPARE(stockage_->enregistrer(entree(6, 600)).rang, 2);
        QCOMPARE(stockage_->enregistrer(entrees[2]).issue, Issue::conflit);
        QCOMPARE(stockage_->nombre(), 5);
        // A new store on the database (a restart, another server) sees the same ranks.
        stockage_ = ouvrir();
        // 600 now sits above player 5, who drops to rank 5.
        QCOMPARE(stockage_->trouver(entrees[4].id)->rang, 5);
        verifierRangs(*stockage_, entrees);

        // Put back by hand as the README says: its place again, and its reloads answered.
        const std::string colonnes = "seq, id, cle, name, score, played_on, location, email, "
                                     "comments, param1, param2, received_at";
        // The entry is copied back from removed_entries with its own seq, so it keeps its order
        // among equal scores. PostgreSQL refuses explicit values in a GENERATED ALWAYS identity
        // column unless OVERRIDING SYSTEM VALUE is given.
        QVERIFY(sqlAMain("INSERT INTO entries (" + colonnes + ") " +
                         (moteur_ == Moteur::postgres ? "OVERRIDING SYSTEM VALUE " : "") +
                         "SELECT " + colonnes + " FROM removed_entries WHERE id = '" +
                         entrees[2].id + "'; DELETE FROM removed_entries WHERE id = '" +
                         entrees[2].id + "'"));
        // Player 3's 700 is back between 900 and 600 at rank 2, and its reload is answered dejaLa.
        QCOMPARE(stockage_->trouver(entrees[2].id)->rang, 2);
        QCOMPARE(stockage_->enregistrer(entrees[2]).issue, Issue::dejaLa);
        QCOMPARE(stockage_->nombre(), 6);
        verifierRangs(*stockage_, entrees);
    }

    // Rows deleted, changed or added by hand count at once: no rank goes stale.
    void handEditsLeaveNoStaleRank() {
        std::vector<Entree> entrees;
        for (int i = 0; i < 6; ++i)
            entrees.push_back(entree(i, 100 * (i + 1), "player " + std::to_string(i)));
        for (const Entree& e : entrees)
            stockage_->enregistrer(e);
        std::int64_t changements = stockage_->changements();
        // Tells whether changements moved since the last call, and records the new value.
        const auto aChange = [&] {
            const std::int64_t maintenant = stockage_->changements();
            const bool change = maintenant > changements;
            changements = maintenant;
            return change;
        };
        // Removes 500 and 600, which leaves 400 on top.
        QVERIFY(sqlAMain("DELETE FROM entries WHERE score >= 500"));
        QVERIFY(aChange());
        QCOMPARE(stockage_->nombre(), 4);
        QCOMPARE(stockage_->trouver(entrees[3].id)->rang, 1);
        // Player 0's 100 becomes 1000000 and passes player 3.
        QVERIFY(sqlAMain("UPDATE entries SET score = 1000000 WHERE score = 100"));
        QVERIFY(aChange());
        QCOMPARE(stockage_->trouver(entrees[0].id)->rang, 1);
        QCOMPARE(stockage_->trouver(entrees[3].id)->rang, 2);
        // 1000000, 400, then the new 350 at rank 3. A reload of it leaves changements unchanged.
        QCOMPARE(stockage_->enregistrer(entree(10, 350)).rang, 3);
        QVERIFY(aChange());
        QCOMPARE(stockage_->enregistrer(entree(10, 350)).issue, Issue::dejaLa);
        QVERIFY(!aChange());
        QCOMPARE(stockage_->trouver(entrees[2].id)->rang, 4);
        // SQLite has no TRUNCATE statement. In PostgreSQL, TRUNCATE empties the table without a
        // DELETE, and the store must still see the change.
        QVERIFY(sqlAMain(moteur_ == Moteur::postgres ? "TRUNCATE entries" : "DELETE FROM entries"));
        QVERIFY(aChange());
        QCOMPARE(stockage_->nombre(), 0);
        QCOMPARE(stockage_->enregistrer(entree(11, 5)).rang, 1);
    }

    // Several stores (several servers) adding entries at once over scores that share and do
    // not share blocks: every rank is the entry's place on the board.
    void storesAddingAtOnceKeepRanksExact() {
        constexpr int fils = 4;
        // 80 entries are shared among 4 stores, one thread each.
        constexpr int parFil = 20;
        std::vector<std::unique_ptr<Stockage>> stockages;
        for (int f = 0; f < fils; ++f)
            stockages.push_back(ouvrir());
        std::vector<Entree> entrees;
        std::mt19937 hasard(18);
        // Scores that differ in their low byte only, and scores far apart.
        std::uniform_int_distribution<int> bas(1000, 1300);
        std::uniform_int_distribution<int> large(1, 2147483647);
        for (int i = 0; i < fils * parFil; ++i)
            entrees.push_back(
                entree(i, i % 2 ? bas(hasard) : large(hasard), "player " + std::to_string(i)));
        std::atomic<int> erreurs = 0;
        std::vector<std::thread> groupe;
        for (int f = 0; f < fils; ++f)
            groupe.emplace_back([&, f] {
                // Thread f takes entries f, f + 4, f + 8, …, so each entry is sent exactly once
                // and all stores write at once.
                for (int i = f; i < fils * parFil; i += fils) {
                    try {
                        stockages[static_cast<std::size_t>(f)]->enregistrer(
                            entrees[static_cast<std::size_t>(i)]);
                    } catch (const ErreurStockage&) {
                        erreurs++;
                    }
                }
            });
        for (auto& t : groupe)
            t.join();
        QCOMPARE(erreurs.load(), 0);
        QCOMPARE(stockage_->nombre(), fils * parFil);
        // The main store, which added nothing itself, must show every rank as the entry's place.
        verifierRangs(*stockage_, entrees);
    }

    // A board made by the first version of the schema (entries only, ranks counted or kept in
    // memory) is brought up to date at opening with every entry, rank and identifier.
    void boardOfTheFirstSchemaIsCarriedOver() {
        const bool pg = moteur_ == Moteur::postgres;
        const std::string adresse =
            pg ? postgres_->nouvelleBase()
               : "sqlite:" + dossier_->filePath("first.sqlite").toStdString();
        // The first schema is written by hand for the engine: the identity and date column types
        // differ, and the version marker is a table in PostgreSQL and user_version in SQLite.
        const std::string schema = std::string(R"(
            CREATE TABLE entries (
              seq )") +
                                   (pg ? "BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY"
                                       : "INTEGER PRIMARY KEY AUTOINCREMENT") +
                                   R"(, id TEXT NOT NULL UNIQUE,
              cle TEXT NOT NULL, name TEXT NOT NULL, score INTEGER NOT NULL,
              played_on )" + (pg ? "DATE" : "TEXT") +
                                   R"( NOT NULL, location TEXT NOT NULL,
              email TEXT NOT NULL, comments TEXT NOT NULL, param1 INTEGER NOT NULL,
              param2 INTEGER NOT NULL, received_at TEXT NOT NULL DEFAULT '2026-06-15');
            CREATE INDEX entries_ranking ON entries (score DESC, seq);
            INSERT INTO entries (id, cle, name, score, played_on, location, email, comments,
                                 param1, param2) VALUES
              ('a', '29999999', 'low', 300, '2026-06-15', '', '', '', 2, 2),
              ('b', '29999999', 'high', 70000, '2026-06-15', '', '', '', 2, 2),
              ('c', '29999999', 'tie', 300, '2026-06-15', '', '', '', 2, 2);
            )" +
                                   (pg ? "CREATE TABLE glomerix_schema (version INTEGER NOT NULL); "
                                         "INSERT INTO glomerix_schema VALUES (1);"
                                       : "PRAGMA user_version = 1;");
        // The SQL goes to the new database, not to the test's own.
        QVERIFY(sqlAMain(schema, adresse));
        const auto ancienne = ouvrirStockage(adresse);
        QCOMPARE(ancienne->nombre(), 3);
        // On opening, b (70000) ranks 1, and the tied a and c keep their seq order.
        QCOMPARE(ancienne->trouver("b")->rang, 1);
        QCOMPARE(ancienne->trouver("a")->rang, 2);
        QCOMPARE(ancienne->trouver("c")->rang, 3);
        // A new 400 goes between b and the 300s.
        QCOMPARE(ancienne->enregistrer(entree(1, 400)).rang, 2);
        QVERIFY(ancienne->retirer("b"));
        // With b removed the board holds 400, a, c, so c stays rank 3.
        QCOMPARE(ancienne->trouver("c")->rang, 3);
        // The quota works on the upgraded database: with an allowance of 1, the second new entry
        // is refused.
        QCOMPARE(ancienne->enregistrer(entree(2, 100), {"203.0.113.5", 1}).issue, Issue::ajoutee);
        QCOMPARE(ancienne->enregistrer(entree(3, 100), {"203.0.113.5", 1}).issue, Issue::limite);
    }

    void unreachableDatabaseIsAClearError() {
        // A folder that does not exist, a PostgreSQL address on port 1, and an unknown scheme must
        // each throw ErreurStockage.
        const std::string adresse = moteur_ == Moteur::sqlite
                                        ? "sqlite:/nonexistent-folder/sub/scores.sqlite"
                                        : "postgresql://glomerix@127.0.0.1:1/none";
        QVERIFY_THROWS_EXCEPTION(ErreurStockage, ouvrirStockage(adresse));
        QVERIFY_THROWS_EXCEPTION(ErreurStockage, ouvrirStockage("mysql://x"));
    }
};

// Runs the whole suite on SQLite and then on PostgreSQL with the same arguments. The sum of failed
// tests from both runs is the exit code.
int main(int argc, char** argv) {
    int echecs = 0;
    for (const Moteur moteur : {Moteur::sqlite, Moteur::postgres}) {
        TestStockage test(moteur);
        echecs += QTest::qExec(&test, argc, argv);
    }
    return echecs;
}

#include "tst_stockage.moc"
