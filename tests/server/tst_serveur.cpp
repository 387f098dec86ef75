// Tests of the score board over real HTTP on 127.0.0.1: submissions built by the game, refusals
// that store nothing, reloads, the rate limit, the pages, the JSON, the health check, the log.
#include "Aleatoire.h"
#include "Pages.h"
#include "Serveur.h"
#include "Soumissions.h"
#include "Stockage.h"

#include <httplib.h>

#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <mutex>
#include <thread>

using namespace soumissions;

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

// A running server on its own thread, with a clock the test sets and its log kept.
class Banc {
public:
    Banc(Stockage& stockage, ConfigurationServeur configuration = {})
        : serveur_(
              stockage, configuration, [this] { return horloge; },
              [this](const std::string& ligne) {
                  const std::lock_guard garde(verrou_);
                  journal_.push_back(ligne);
              }) {
        port_ = serveur_.lier("127.0.0.1", 0);
        if (port_ > 0)
            fil_ = std::thread([this] { serveur_.ecouter(); });
        client_ = std::make_unique<httplib::Client>("127.0.0.1", port_);
        client_->set_read_timeout(30);
        // The addresses go out exactly as the game wrote them, as a browser sends them.
        client_->set_url_encode(false);
    }
    ~Banc() {
        serveur_.arreter();
        if (fil_.joinable())
            fil_.join();
    }

    bool pret() const { return port_ > 0; }

    // Status and body of GET `cible`; status 0 when no answer came.
    std::pair<int, std::string> get(const std::string& cible,
                                    const httplib::Headers& entetes = {}) {
        const auto reponse = client_->Get(cible, entetes);
        if (!reponse)
            return {0, {}};
        return {reponse->status, reponse->body};
    }

    // The log once it holds `lignes` lines: the library writes a line just after the answer
    // has gone, so the last one may lag the client by a moment (waits five seconds at most).
    std::vector<std::string> journal(std::size_t lignes = 0) {
        for (int essai = 0; essai < 500; ++essai) {
            {
                const std::lock_guard garde(verrou_);
                if (journal_.size() >= lignes)
                    return journal_;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        const std::lock_guard garde(verrou_);
        return journal_;
    }

    std::chrono::system_clock::time_point horloge = instant(midi);

private:
    Serveur serveur_;
    int port_ = -1;
    std::thread fil_;
    std::unique_ptr<httplib::Client> client_;
    std::mutex verrou_;
    std::vector<std::string> journal_;
};

std::string soumission(const FicheSoumission& fiche = ficheSimple()) {
    return "/hs/hs.php?" + duJeu(fiche, midi);
}

bool contient(const std::string& texte, const std::string& morceau) {
    return texte.find(morceau) != std::string::npos;
}

// Each request comes on its own connection, so lines may reach the log in any order.
bool uneLigne(const std::vector<std::string>& journal, const std::string& morceau) {
    return std::any_of(journal.begin(), journal.end(),
                       [&](const std::string& ligne) { return contient(ligne, morceau); });
}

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
        // Refused by the HTTP library itself, before any handler: still an answer, no crash.
        ligne("address over 8 KB", "/hs/hs.php?" + std::string(9000, 'x'), 414, "");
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
            return httplib::Headers{{"X-Forwarded-For", adresses}};
        };
        QCOMPARE(banc.get(soumission(), depuis("203.0.113.5")).first, 200);
        QCOMPARE(banc.get(soumission(), depuis("203.0.113.5")).first, 429);
        QCOMPARE(banc.get(soumission(), depuis("198.51.100.7")).first, 200);
        QCOMPARE(banc.get(soumission(), depuis("203.0.113.9, 198.51.100.7")).first, 429);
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
    // carries the player's e-mail address.
    void logHasOneLinePerRequestWithoutTheQuery() {
        Banc banc(*stockage_);
        banc.get(soumission());
        banc.get("/hs/hs.php?user=a%0Aforged+line");
        banc.get("/nowhere%0Aforged");
        const auto journal = banc.journal(3);
        QCOMPARE(journal.size(), 3u);
        QVERIFY(uneLigne(journal, " 127.0.0.1 GET /hs/hs.php 200 "));
        QVERIFY(uneLigne(journal, " 127.0.0.1 GET /hs/hs.php 400 "));
        QVERIFY(uneLigne(journal, " 127.0.0.1 GET /nowhere?forged 404 "));
        for (const std::string& ligne : journal) {
            QVERIFY(!contient(ligne, "\n"));
            QVERIFY(!contient(ligne, "secret") && !contient(ligne, "user="));
        }
    }

    void htmlEscapingCoversEveryMarkupCharacter() {
        QCOMPARE(echapperHtml("<a href=\"x\">&'</a>"),
                 std::string("&lt;a href=&quot;x&quot;&gt;&amp;&#39;&lt;/a&gt;"));
    }
};

QTEST_APPLESS_MAIN(TestServeur)
#include "tst_serveur.moc"
