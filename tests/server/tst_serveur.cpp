// Tests of the score board over real HTTP on 127.0.0.1: submissions built by the game, refusals
// that store nothing, reloads, the rate limit, the pages, the JSON, the health check, the log.
#include "Aleatoire.h"
#include "Pages.h"
#include "Serveur.h"
#include "Soumissions.h"
#include "Stockage.h"

#include "Banc.h"

#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

using namespace soumissions;
using namespace banc;

namespace {

// A store whose database has gone away.
class StockageEnPanne : public Stockage {
public:
    Enregistrement enregistrer(const Entree&, const Quota&) override {
        throw ErreurStockage("down");
    }
    std::optional<EntreeClassee> trouver(const std::string&) override {
        throw ErreurStockage("down");
    }
    std::optional<Entree> retirer(const std::string&) override { throw ErreurStockage("down"); }
    std::vector<LigneTableau> meilleurs(int) override { throw ErreurStockage("down"); }
    std::int64_t nombre() override { throw ErreurStockage("down"); }
    std::int64_t changements() override { throw ErreurStockage("down"); }
    void sonder() override { throw ErreurStockage("down"); }
};

} // namespace

class TestServeur : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dossier_;
    std::unique_ptr<Stockage> stockage_;

private slots:
    void init() {
        graineAleatoire(20260615);
        dossier_ = std::make_unique<QTemporaryDir>();
        stockage_ = ouvrirStockage("sqlite:" + dossier_->filePath("s.sqlite").toStdString());
    }

    void gameSubmissionIsThankedRankedAndShown() {
        Banc banc(*stockage_);
        QVERIFY(banc.pret());
        const std::string premiere =
            soumission({U"Zoé", U"999999", U"Besançon", U"zoe@secret.example", U"I am the best"});
        const auto [statut, page] = banc.get(premiere);
        QCOMPARE(statut, 200);
        QVERIFY(contient(page, "Thank you"));
        QVERIFY(contient(page, "<strong id=\"rank\">1</strong>"));
        QVERIFY(contient(page, "href=\"/\""));

        // A reload answers as the first time and adds nothing.
        QCOMPARE(banc.get(premiere), std::make_pair(200, page));
        QCOMPARE(stockage_->nombre(), 1);

        const auto [statut2, page2] =
            banc.get(soumission({U"Bob", U"9999999", U"", U"bob@secret.example", U""}));
        QCOMPARE(statut2, 200);
        QVERIFY(contient(page2, "<strong id=\"rank\">1</strong>"));
        QVERIFY(contient(banc.get(premiere).second, "<strong id=\"rank\">2</strong>"));

        const auto [statutTableau, tableau] = banc.get("/");
        QCOMPARE(statutTableau, 200);
        QVERIFY(contient(tableau, "<td class=\"name\">Bob</td><td class=\"score\">9999999</td>"));
        QVERIFY(contient(tableau, "<td class=\"name\">Zoé</td><td class=\"score\">999999</td>"
                                  "<td class=\"date\">2026-06-15</td><td class=\"location\">"
                                  "Besançon</td>"));
        QVERIFY(tableau.find("Bob") < tableau.find("Zoé"));
        const auto [statutJson, json] = banc.get("/api/scores");
        QCOMPARE(statutJson, 200);
        for (const std::string& publie : {tableau, json})
            QVERIFY2(!contient(publie, "secret"), "an e-mail address was published");
        QVERIFY2(contient(json, R"({"rank":2,"name":"Zoé","score":999999,"date":"2026-06-15",)"
                                R"("location":"Besançon","comments":"I am the best"})"),
                 json.c_str());
    }

    void refusedSubmissionsStoreNothing_data() {
        QTest::addColumn<QByteArray>("cible");
        QTest::addColumn<int>("statut");
        QTest::addColumn<QString>("champ");
        graineAleatoire(20260615);
        const std::string bonne = duJeu(ficheSimple(), midi);
        const auto ligne = [](const char* nom, const std::string& cible, int statut,
                              const char* champ) {
            QTest::newRow(nom) << QByteArray::fromStdString(cible) << statut << champ;
        };
        ligne("check value changed", "/hs/hs.php?" + remplacer(bonne, "cle", "29999999"), 400,
              "cle");
        ligne("score raised", "/hs/hs.php?" + remplacer(bonne, "score", "999999998"), 400, "cle");
        ligne("comments with <script>",
              "/hs/hs.php?" + remplacer(bonne, "comments", "%3Cscript%3E"), 400, "comments");
        ligne("no query", "/hs/hs.php", 400, "address");
        ligne("act alone", "/hs/hs.php?act=insert", 400, "id");
        ligne("a key twice", "/hs/hs.php?" + bonne + "&id=1", 400, "id");
        ligne("broken percent", "/hs/hs.php?" + remplacer(bonne, "user", "%ZZ"), 400, "user");
        ligne("a NUL byte", "/hs/hs.php?" + remplacer(bonne, "user", "a%00b"), 400, "user");
        ligne("query over 2 KB", "/hs/hs.php?" + bonne + std::string(3000, 'x'), 400, "address");
        ligne("address over 8 KB", "/hs/hs.php?" + std::string(9000, 'x'), 400, "address");
        // Beyond what a connection may hold, refused before any handler: still an answer.
        ligne("address over 32 KB", "/hs/hs.php?" + std::string(40000, 'x'), 414, "");
    }

    void refusedSubmissionsStoreNothing() {
        QFETCH(QByteArray, cible);
        QFETCH(int, statut);
        QFETCH(QString, champ);
        Banc banc(*stockage_);
        const auto [recu, page] = banc.get(cible.toStdString());
        QCOMPARE(recu, statut);
        if (!champ.isEmpty()) {
            QVERIFY(contient(page, "Score refused"));
            QVERIFY2(contient(page, "<code id=\"field\">" + champ.toStdString() + "</code>"),
                     page.c_str());
        }
        QCOMPARE(stockage_->nombre(), 0);
        QCOMPARE(banc.get("/healthz").first, 200);
    }

    // An identifier stamped two days ago is refused when new, yet the entry stored when it
    // was fresh still answers its reloads.
    void staleIdentifierIsRefusedButReloadsAreAnswered() {
        Banc banc(*stockage_);
        const std::string stockee = soumission();
        QCOMPARE(banc.get(stockee).first, 200);
        const std::string autre = soumission();
        banc.horloge += std::chrono::hours(48);
        const auto [statut, page] = banc.get(autre);
        QCOMPARE(statut, 400);
        QVERIFY(contient(page, "<code id=\"field\">id</code>"));
        QCOMPARE(banc.get(stockee).first, 200);
        QCOMPARE(stockage_->nombre(), 1);
    }

    void newEntriesBeyondTheRateLimitAreRefused() {
        Banc banc(*stockage_, {3, 4});
        std::vector<std::string> envoyees;
        for (int i = 0; i < 3; ++i) {
            envoyees.push_back(soumission());
            QCOMPARE(banc.get(envoyees.back()).first, 200);
        }
        const auto [statut, page] = banc.get(soumission());
        QCOMPARE(statut, 429);
        QVERIFY(contient(page, "Too many submissions"));
        QCOMPARE(stockage_->nombre(), 3);
        QCOMPARE(banc.get(envoyees.front()).first, 200); // a reload is no new entry
    }

    // Behind a reverse proxy every request comes from the proxy: each player is counted by the
    // last address the proxy appended, whatever the player wrote before it.
    void behindAProxyEachPlayerHasTheirOwnLimit() {
        ConfigurationServeur configuration;
        configuration.insertionsParMinute = 1;
        configuration.derriereProxy = true;
        Banc banc(*stockage_, configuration);
        const auto depuis = [](const char* adresses) {
            return clienthttp::Entetes{{"X-Forwarded-For", adresses}};
        };
        QCOMPARE(banc.get(soumission(), depuis("203.0.113.5")).first, 200);
        QCOMPARE(banc.get(soumission(), depuis("203.0.113.5")).first, 429);
        QCOMPARE(banc.get(soumission(), depuis("198.51.100.7")).first, 200);
        QCOMPARE(banc.get(soumission(), depuis("203.0.113.9, 198.51.100.7")).first, 429);
        // A line of the client's own before the proxy's: still the proxy's word that counts.
        QCOMPARE(banc.get(soumission(),
                          {{"X-Forwarded-For", "192.0.2.44"}, {"X-Forwarded-For", "203.0.113.5"}})
                     .first,
                 429);
        QCOMPARE(stockage_->nombre(), 2);
        QVERIFY(uneLigne(banc.journal(4), " 203.0.113.5 GET /hs/hs.php 200 "));
    }

    void storedTextsAreEscapedOnTheBoard() {
        Entree e;
        e.id = "2026061512000099999999";
        e.cle = "29999999";
        e.nom = "<script>alert(1)</script>";
        e.score = 42;
        e.date = "2026-06-15";
        e.lieu = "\"quoted\" & 'single'";
        e.email = "x";
        e.commentaires = "<img src=x onerror=alert(2)>";
        stockage_->enregistrer(e);
        Banc banc(*stockage_);
        const std::string tableau = banc.get("/").second;
        QVERIFY(!contient(tableau, "<script>"));
        QVERIFY(!contient(tableau, "<img"));
        QVERIFY(contient(tableau, "&lt;script&gt;alert(1)&lt;/script&gt;"));
        QVERIFY(contient(tableau, "&quot;quoted&quot; &amp; &#39;single&#39;"));
        QVERIFY(contient(banc.get("/api/scores").second, R"("name":"<script>alert(1)</script>")"));
    }

    void apiLimit_data() {
        QTest::addColumn<QString>("requete");
        QTest::addColumn<int>("statut");
        QTest::addColumn<int>("lignes");
        QTest::newRow("no limit: the whole board") << "" << 200 << 3;
        QTest::newRow("limit 2") << "?limit=2" << 200 << 2;
        QTest::newRow("limit 100") << "?limit=100" << 200 << 3;
        QTest::newRow("limit 0") << "?limit=0" << 400 << 0;
        QTest::newRow("limit 101") << "?limit=101" << 400 << 0;
        QTest::newRow("negative") << "?limit=-1" << 400 << 0;
        QTest::newRow("not a number") << "?limit=abc" << 400 << 0;
        QTest::newRow("empty") << "?limit=" << 400 << 0;
    }

    void apiLimit() {
        QFETCH(QString, requete);
        QFETCH(int, statut);
        QFETCH(int, lignes);
        for (int i = 0; i < 3; ++i) {
            Entree e;
            e.id = "20260615120000" + std::to_string(90000000 + i);
            e.cle = "29999999";
            e.score = 100 - i;
            e.date = "2026-06-15";
            stockage_->enregistrer(e);
        }
        Banc banc(*stockage_);
        const auto [recu, corps] = banc.get("/api/scores" + requete.toStdString());
        QCOMPARE(recu, statut);
        int rangs = 0;
        for (std::size_t p = corps.find("\"rank\":"); p != std::string::npos;
             p = corps.find("\"rank\":", p + 1))
            ++rangs;
        QCOMPARE(rangs, lignes);
        if (statut == 400)
            QVERIFY(contient(corps, "\"error\""));
    }

    // With the database gone, every page says so with 503 (never 500) and the server lives on.
    void lostDatabaseAnswersServiceUnavailable() {
        StockageEnPanne panne;
        Banc banc(panne);
        for (const std::string& cible :
             {soumission(), std::string("/"), std::string("/api/scores"), std::string("/healthz")})
            QCOMPARE(banc.get(cible).first, 503);
        Banc sain(*stockage_);
        QCOMPARE(sain.get("/healthz"), std::make_pair(200, std::string("ok\n")));
    }

    void unknownPagesAreNotFound() {
        Banc banc(*stockage_);
        const auto [statut, page] = banc.get("/admin");
        QCOMPARE(statut, 404);
        QVERIFY(contient(page, "Not found"));
    }

    // One line per request with address, method, path and status; never the query, which
    // carries the player's e-mail address. The path is logged as sent, its raw bytes escaped.
    void logHasOneLinePerRequestWithoutTheQuery() {
        Banc banc(*stockage_);
        banc.get(soumission());
        banc.get("/hs/hs.php?user=a%0Aforged+line");
        banc.get("/nowhere%0Aforged");
        banc.get("/caf\xE9\x1B[2J");
        const auto journal = banc.journal(4);
        QCOMPARE(journal.size(), 4u);
        QVERIFY(uneLigne(journal, " 127.0.0.1 GET /hs/hs.php 200 "));
        QVERIFY(uneLigne(journal, " 127.0.0.1 GET /hs/hs.php 400 "));
        QVERIFY(uneLigne(journal, " 127.0.0.1 GET /nowhere%0Aforged 404 "));
        QVERIFY(uneLigne(journal, " 127.0.0.1 GET /caf\\xE9\\x1B[2J 404 "));
        for (const std::string& ligne : journal) {
            QVERIFY(!contient(ligne, "\n"));
            QVERIFY(!contient(ligne, "secret") && !contient(ligne, "user="));
        }
    }

    // HEAD answers with the status and headers a GET would get, without a body, and stores
    // nothing: a link checker or a prefetch must not submit a score.
    void headStoresNothing() {
        Banc banc(*stockage_);
        const std::string cible = soumission();
        const auto tete = clienthttp::demander(banc.port(), cible, {}, "HEAD");
        QCOMPARE(tete.statut, 200);
        QVERIFY(tete.corps.empty());
        QCOMPARE(stockage_->nombre(), 0);
        QCOMPARE(banc.get(cible).first, 200);
        QCOMPARE(stockage_->nombre(), 1);
        QCOMPARE(clienthttp::demander(banc.port(), cible, {}, "HEAD").statut, 200);
        const auto refus = clienthttp::demander(banc.port(), "/hs/hs.php?act=insert", {}, "HEAD");
        QCOMPARE(refus.statut, 400);
        QCOMPARE(stockage_->nombre(), 1);

        const auto page = clienthttp::demander(banc.port(), "/");
        const auto tetePage = clienthttp::demander(banc.port(), "/", {}, "HEAD");
        QCOMPARE(tetePage.statut, 200);
        QCOMPARE(tetePage.entete("Content-Length"), std::to_string(page.corps.size()));
    }

    // No answer of the server can be framed by another site, whatever its status.
    void everyAnswerForbidsFraming_data() {
        QTest::addColumn<QByteArray>("brut");
        QTest::addColumn<int>("statut");
        const auto ligne = [](const char* nom, const std::string& brut, int statut) {
            QTest::newRow(nom) << QByteArray::fromStdString(brut) << statut;
        };
        ligne("board", clienthttp::requete("/"), 200);
        ligne("JSON", clienthttp::requete("/api/scores"), 200);
        ligne("health", clienthttp::requete("/healthz"), 200);
        ligne("refused submission", clienthttp::requete("/hs/hs.php?act=insert"), 400);
        ligne("unknown page", clienthttp::requete("/admin"), 404);
        ligne("POST", "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n", 405);
        clienthttp::Entetes beaucoup;
        for (int i = 0; i < 101; ++i)
            beaucoup.emplace_back("X-Line-" + std::to_string(i), "1");
        ligne("101 header lines", clienthttp::requete("/", beaucoup), 431);
    }

    void everyAnswerForbidsFraming() {
        QFETCH(QByteArray, brut);
        QFETCH(int, statut);
        Banc banc(*stockage_);
        clienthttp::Connexion connexion(banc.port());
        QVERIFY(connexion.envoyer(brut.toStdString()));
        const auto reponse = connexion.lire();
        QCOMPARE(reponse.statut, statut);
        QCOMPARE(reponse.entete("X-Frame-Options"), std::string("DENY"));
        QVERIFY(contient(reponse.entete("Content-Security-Policy"), "frame-ancestors 'none'"));
        QCOMPARE(reponse.entete("X-Content-Type-Options"), std::string("nosniff"));
    }

    // The rendered board is kept between reads, yet an entry stored through the server shows at
    // once, one stored behind its back after invalider() or within the cache's age.
    void boardCacheFollowsTheEntries() {
        ConfigurationServeur configuration;
        configuration.delaiVerification = std::chrono::hours(1);
        Banc banc(*stockage_, configuration);
        QVERIFY(contient(banc.get("/").second, "No score yet"));
        QVERIFY(!contient(banc.get("/api/scores?limit=5").second, "Ann Lee"));
        QCOMPARE(banc.get(soumission()).first, 200);
        QVERIFY(contient(banc.get("/").second, "Ann Lee"));
        QVERIFY(contient(banc.get("/api/scores?limit=5").second, "Ann Lee"));

        Entree e;
        e.id = "2026061512000099999999";
        e.cle = "29999999";
        e.nom = "Behind the back";
        e.score = 5;
        e.date = "2026-06-15";
        stockage_->enregistrer(e);
        QVERIFY(!contient(banc.get("/").second, "Behind the back"));
        banc.serveur().invalider();
        QVERIFY(contient(banc.get("/").second, "Behind the back"));
        QVERIFY(contient(banc.get("/api/scores").second, "Behind the back"));

        configuration.delaiVerification = std::chrono::milliseconds(100);
        Banc bref(*stockage_, configuration);
        QVERIFY(contient(bref.get("/").second, "Behind the back"));
        e.id = "2026061512000099999998";
        e.nom = "Another process";
        stockage_->enregistrer(e);
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        QVERIFY(contient(bref.get("/").second, "Another process"));
    }

    // A stop asked for before the server runs (a signal during start-up) still stops it.
    void stopBeforeListeningReturnsAtOnce() {
        Serveur serveur(*stockage_, {});
        QVERIFY(serveur.lier("127.0.0.1", 0) > 0);
        serveur.arreter();
        auto fin = std::async(std::launch::async, [&] { return serveur.ecouter(); });
        QVERIFY(fin.wait_for(std::chrono::seconds(5)) == std::future_status::ready);
        QVERIFY(fin.get());
    }

    void htmlEscapingCoversEveryMarkupCharacter() {
        QCOMPARE(echapperHtml("<a href=\"x\">&'</a>"),
                 std::string("&lt;a href=&quot;x&quot;&gt;&amp;&#39;&lt;/a&gt;"));
    }
};

QTEST_APPLESS_MAIN(TestServeur)
#include "tst_serveur.moc"
