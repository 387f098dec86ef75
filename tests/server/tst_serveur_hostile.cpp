// The score board against clients that do not play fair, over real sockets on 127.0.0.1: slow
// and idle connections, requests hidden in bodies, pipelines, half-closes, Range floods, header
// floods, garbage request lines. Every wait is bounded; every helper thread stops by itself.
#include "Aleatoire.h"
#include "Banc.h"

#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <sstream>

using namespace soumissions;
using namespace banc;

namespace {

// Connections that send part of a request head, then one more header line every 300 ms (or
// nothing at all) until the test is done, for 30 seconds at most.
class Lents {
public:
    Lents(int port, int nombre, bool goutteAGoutte, const char* source = nullptr) {
        for (int i = 0; i < nombre; ++i) {
            connexions_.emplace_back(port, source);
            if (goutteAGoutte)
                connexions_.back().envoyer("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n");
        }
        if (goutteAGoutte)
            fil_ = std::thread([this] {
                const auto fin = clienthttp::echeance(30);
                for (int n = 0; !fini_ && std::chrono::steady_clock::now() < fin; ++n) {
                    for (auto& c : connexions_)
                        c.envoyer("X-Slow-" + std::to_string(n) + ": 1\r\n");
                    std::this_thread::sleep_for(std::chrono::milliseconds(300));
                }
            });
    }
    ~Lents() {
        fini_ = true;
        if (fil_.joinable())
            fil_.join();
    }
    std::vector<clienthttp::Connexion>& connexions() { return connexions_; }

private:
    std::vector<clienthttp::Connexion> connexions_;
    std::atomic<bool> fini_ = false;
    std::thread fil_;
};

// Sends `octets` from a thread of its own, so that the answer can be read while the server
// refuses to read more.
std::thread envoyerEnFond(clienthttp::Connexion& connexion, std::string octets) {
    return std::thread([&connexion, octets = std::move(octets)] { connexion.envoyer(octets); });
}

int nombreDeReponses(clienthttp::Connexion& connexion, std::vector<int>* statuts = nullptr) {
    int n = 0;
    for (clienthttp::Reponse r; (r = connexion.lire(5)).statut != 0; ++n)
        if (statuts)
            statuts->push_back(r.statut);
    return n;
}

} // namespace

class TestServeurHostile : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dossier_;
    std::unique_ptr<Stockage> stockage_;

private slots:
    void init() {
        graineAleatoire(20260615);
        dossier_ = std::make_unique<QTemporaryDir>();
        stockage_ = ouvrirStockage("sqlite:" + dossier_->filePath("s.sqlite").toStdString());
    }

    // Slow or idle clients hold a connection each, never a thread: the others are answered
    // within a second.
    void slowAndIdleClientsDelayNoOne_data() {
        QTest::addColumn<int>("nombre");
        QTest::addColumn<bool>("goutteAGoutte");
        QTest::newRow("10 trickling a header line every 300 ms") << 10 << true;
        QTest::newRow("200 idle") << 200 << false;
        QTest::newRow("200 trickling") << 200 << true;
    }

    void slowAndIdleClientsDelayNoOne() {
        QFETCH(int, nombre);
        QFETCH(bool, goutteAGoutte);
        ConfigurationServeur configuration;
        configuration.connexionsParAdresse = 0; // they all come from 127.0.0.1 here
        Banc banc(*stockage_, configuration);
        Lents lents(banc.port(), nombre, goutteAGoutte);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        QCOMPARE(clienthttp::demander(banc.port(), "/healthz", {}, "GET", 1).statut, 200);
        const auto insertion = clienthttp::demander(banc.port(), soumission(), {}, "GET", 1);
        QCOMPARE(insertion.statut, 200);
        QVERIFY(insertion.corps.find("Thank you") != std::string::npos);
        QCOMPARE(stockage_->nombre(), 1);
    }

    // One address cannot take every connection: beyond its share the server closes its new
    // ones, and another address is served.
    void oneAddressGetsItsShareOfConnections() {
        ConfigurationServeur configuration;
        configuration.connexionsParAdresse = 4;
        Banc banc(*stockage_, configuration);
        Lents lents(banc.port(), 10, false, "127.0.0.2");
        int fermees = 0;
        for (auto& c : lents.connexions())
            fermees += c.fermeeParLeServeur(0.3) ? 1 : 0;
        QCOMPARE(fermees, 6);
        QCOMPARE(clienthttp::demander(banc.port(), "/healthz", {}, "GET", 1).statut, 200);
    }

    // A request must arrive whole within the deadline, however steadily it trickles; the log
    // says so, with the address.
    void requestsHaveADeadline() {
        ConfigurationServeur configuration;
        configuration.delaiRequete = std::chrono::seconds(1);
        Banc banc(*stockage_, configuration);
        clienthttp::Connexion lente(banc.port());
        lente.envoyer("GET / HTTP/1.1\r\n");
        bool fermee = false;
        for (int i = 0; i < 50 && !fermee; ++i) {
            lente.envoyer("X: 1\r\n");
            fermee = lente.fermeeParLeServeur(0.1);
        }
        QVERIFY2(fermee, "a trickling request kept its connection for 5 s");
        clienthttp::Connexion muette(banc.port());
        QVERIFY(muette.fermeeParLeServeur(5));
        QVERIFY(uneLigne(banc.journal(2), " 127.0.0.1 - closed at the deadline without a request"));
    }

    // Range is not served: the whole page comes back once, whatever was asked.
    void rangesAreIgnored_data() {
        QTest::addColumn<QString>("plage");
        std::string beaucoup = "bytes=";
        for (int i = 0; i < 2700; ++i)
            beaucoup += i ? ",0-" : "0-";
        QTest::newRow("2,700 ranges") << QString::fromStdString(beaucoup);
        QTest::newRow("one byte") << "bytes=0-0";
        QTest::newRow("from the end") << "bytes=-1";
    }

    void rangesAreIgnored() {
        QFETCH(QString, plage);
        Banc banc(*stockage_);
        QCOMPARE(banc.get(soumission()).first, 200);
        const std::string entier = banc.get("/").second;
        const auto reponse =
            clienthttp::demander(banc.port(), "/", {{"Range", plage.toStdString()}});
        QCOMPARE(reponse.statut, 200);
        QCOMPARE(reponse.corps.size(), entier.size());
        QVERIFY(reponse.entete("Content-Range").empty());
    }

    // Whatever a request's body holds is never taken for a request of its own.
    void aBodyIsNeverARequest_data() {
        QTest::addColumn<QByteArray>("brut");
        QTest::addColumn<QList<int>>("statuts");
        graineAleatoire(20260615);
        const std::string cachee = clienthttp::requete(soumission());
        const auto taille = [](std::size_t n) { return std::to_string(n); };
        std::string bourre = std::string(4096, ' ') + cachee;
        QTest::newRow("submission at byte 4096 of a GET body")
            << QByteArray::fromStdString("GET /healthz HTTP/1.1\r\nHost: x\r\nContent-Length: " +
                                         taille(bourre.size()) + "\r\n\r\n" + bourre)
            << QList<int>{413};
        QTest::newRow("small body, then a request")
            << QByteArray::fromStdString(
                   "GET /healthz HTTP/1.1\r\nHost: x\r\nContent-Length: " + taille(cachee.size()) +
                   "\r\n\r\n" + cachee + clienthttp::requete("/healthz"))
            << QList<int>{200, 200};
        std::ostringstream morceau;
        morceau << std::hex << cachee.size();
        QTest::newRow("chunked body")
            << QByteArray::fromStdString(
                   "GET /healthz HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n" +
                   morceau.str() + "\r\n" + cachee + "\r\n0\r\n\r\n")
            << QList<int>{200};
    }

    void aBodyIsNeverARequest() {
        QFETCH(QByteArray, brut);
        QFETCH(QList<int>, statuts);
        Banc banc(*stockage_);
        clienthttp::Connexion connexion(banc.port());
        QVERIFY(connexion.envoyer(brut.toStdString()));
        std::vector<int> recus;
        nombreDeReponses(connexion, &recus);
        QCOMPARE(QList<int>(recus.begin(), recus.end()), statuts);
        QCOMPARE(stockage_->nombre(), 0);
    }

    // Requests sent back to back on one connection are all answered, in order; a client that
    // half-closes after its request still gets the answer.
    void pipelinedAndHalfClosedRequestsAreAnswered_data() {
        QTest::addColumn<int>("nombre");
        QTest::addColumn<bool>("demiFermeture");
        QTest::newRow("3 submissions in one write") << 3 << false;
        QTest::newRow("1 submission, then half-closed") << 1 << true;
        QTest::newRow("2 submissions, then half-closed") << 2 << true;
    }

    void pipelinedAndHalfClosedRequestsAreAnswered() {
        QFETCH(int, nombre);
        QFETCH(bool, demiFermeture);
        Banc banc(*stockage_);
        std::string lot;
        for (int i = 0; i < nombre; ++i)
            lot += clienthttp::requete(soumission());
        clienthttp::Connexion connexion(banc.port());
        QVERIFY(connexion.envoyer(lot));
        if (demiFermeture)
            connexion.fermerEcriture();
        for (int i = 0; i < nombre; ++i) {
            const auto reponse = connexion.lire(5);
            QCOMPARE(reponse.statut, 200);
            QVERIFY2(reponse.corps.find("Thank you") != std::string::npos, reponse.corps.c_str());
        }
        QCOMPARE(stockage_->nombre(), nombre);
    }

    // 200,000 header lines are refused, not kept: the server answers 431 and lives on.
    void headerFloodIsRefused() {
        Banc banc(*stockage_);
        std::string flot = "GET " + soumission() + " HTTP/1.1\r\nHost: x\r\n";
        for (int i = 0; i < 200000; ++i)
            flot += "X-Flood: 0123456789\r\n";
        flot += "\r\n";
        clienthttp::Connexion connexion(banc.port());
        std::thread envoi = envoyerEnFond(connexion, flot);
        const auto reponse = connexion.lire(10);
        connexion.fermeeParLeServeur(10);
        envoi.join();
        QCOMPARE(reponse.statut, 431);
        QCOMPARE(stockage_->nombre(), 0);
        QCOMPARE(banc.get("/healthz").first, 200);
    }

    // A request line no server would send still leaves a bounded log line that names the
    // client and shows every byte as printable ASCII.
    void garbageIsLoggedBoundedWithTheAddress_data() {
        QTest::addColumn<QByteArray>("brut");
        QTest::newRow("8,000-byte method with raw bytes")
            << QByteArray("\xE9\x1B[2J" + QByteArray(8000, 'A') + " / HTTP/1.1\r\nHost: x\r\n\r\n");
        QTest::newRow("no spaces") << QByteArray("GARBAGE\r\n\r\n");
        QTest::newRow("binary") << QByteArray("\x16\x03\x01\x02\x00\x01\x00\x01\xFC\x03\x03", 11);
    }

    void garbageIsLoggedBoundedWithTheAddress() {
        QFETCH(QByteArray, brut);
        Banc banc(*stockage_);
        {
            clienthttp::Connexion connexion(banc.port());
            connexion.envoyer(brut.toStdString());
            connexion.fermerEcriture();
            connexion.fermeeParLeServeur(5);
        }
        const auto journal = banc.journal(1);
        QCOMPARE(journal.size(), 1u);
        const std::string& ligne = journal.front();
        QVERIFY2(ligne.find(" 127.0.0.1 ") != std::string::npos, ligne.c_str());
        QVERIFY2(ligne.size() < 400, ligne.c_str());
        for (const char c : ligne)
            QVERIFY2(c >= ' ' && c < 0x7F, ligne.c_str());
        QCOMPARE(banc.get("/healthz").first, 200);
    }
};

QTEST_APPLESS_MAIN(TestServeurHostile)
#include "tst_serveur_hostile.moc"
