// Two glomerix-scoreboard processes on one database, as an operator runs several servers:
// on a real PostgreSQL started by the test, and on one SQLite file. Submissions built by the
// game's own routines go over real sockets on 127.0.0.1 to both servers at once: copies of one
// submission take one entry of the sender's limit, and the two servers share that limit.
#include "ServeurPostgres.h"
#include "Soumissions.h"
#include "Stockage.h"

#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <thread>

namespace {

enum class Moteur { sqlite, postgres };

// GET `chemin` on 127.0.0.1:`port` over a plain socket, whatever HTTP library the server uses;
// the status, or -1 when no answer came within five seconds.
int statutGet(int port, const std::string& chemin) {
    const int prise = ::socket(AF_INET, SOCK_STREAM, 0);
    const timeval delai{5, 0};
    ::setsockopt(prise, SOL_SOCKET, SO_RCVTIMEO, &delai, sizeof delai);
    ::setsockopt(prise, SOL_SOCKET, SO_SNDTIMEO, &delai, sizeof delai);
    sockaddr_in adresse{};
    adresse.sin_family = AF_INET;
    adresse.sin_port = htons(static_cast<std::uint16_t>(port));
    adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int statut = -1;
    const std::string requete =
        "GET " + chemin + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    if (::connect(prise, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) == 0 &&
        ::send(prise, requete.data(), requete.size(), MSG_NOSIGNAL) ==
            static_cast<ssize_t>(requete.size())) {
        char debut[16] = {};
        std::size_t lus = 0;
        while (lus < 12) {
            const ssize_t n = ::recv(prise, debut + lus, 12 - lus, 0);
            if (n <= 0)
                break;
            lus += static_cast<std::size_t>(n);
        }
        if (lus == 12 && std::string_view(debut, 9) == "HTTP/1.1 ")
            statut = std::atoi(debut + 9);
    }
    ::close(prise);
    return statut;
}

// A new submission address (path and query), stamped now, with an identifier of its own.
std::string soumission() {
    return "/hs/hs.php?" + soumissions::duJeu(soumissions::ficheSimple(), maintenant());
}

// One server process on `base`, on a free port; stopped with SIGTERM when dropped.
class Tableau {
public:
    Tableau(const std::string& base, int parMinute) {
        programme_.start(GLOMERIX_SCOREBOARD,
                         {"--listen", "127.0.0.1:0", "--database", QString::fromStdString(base),
                          "--rate-limit", QString::number(parMinute)});
        const QRegularExpression annonce("listening on http://127\\.0\\.0\\.1:(\\d+)/");
        for (int essai = 0; essai < 100 && port_ < 0; ++essai) {
            programme_.waitForReadyRead(100);
            sortie_ += QString::fromUtf8(programme_.readAllStandardError());
            const auto trouve = annonce.match(sortie_);
            if (trouve.hasMatch())
                port_ = trouve.captured(1).toInt();
            else if (programme_.state() == QProcess::NotRunning)
                break;
        }
    }
    ~Tableau() {
        programme_.terminate();
        if (!programme_.waitForFinished(10000)) {
            programme_.kill();
            programme_.waitForFinished(5000);
        }
    }
    Tableau(const Tableau&) = delete;
    Tableau& operator=(const Tableau&) = delete;

    int port() const { return port_; }
    const QString& sortie() const { return sortie_; }

private:
    QProcess programme_;
    QString sortie_;
    int port_ = -1;
};

} // namespace

class TestPartage : public QObject {
    Q_OBJECT

public:
    explicit TestPartage(Moteur moteur) : moteur_(moteur) {}

private:
    Moteur moteur_;
    std::unique_ptr<ServeurPostgres> postgres_;
    QTemporaryDir dossier_;

private slots:
    void initTestCase() {
        qInfo("engine: %s", moteur_ == Moteur::sqlite ? "SQLite" : "PostgreSQL");
        if (moteur_ == Moteur::postgres) {
            postgres_ = std::make_unique<ServeurPostgres>();
            if (!postgres_->demarre())
                QSKIP(qPrintable("PostgreSQL engine not tested: " + postgres_->raison()));
        }
    }

    void twoServersShareOneLimitAndCopiesCostOneEntry() {
        const std::string base = moteur_ == Moteur::sqlite
                                     ? "sqlite:" + dossier_.filePath("board.sqlite").toStdString()
                                     : postgres_->nouvelleBase();
        QVERIFY(!base.empty());
        ouvrirStockage(base); // the schema, made before two servers race to make it
        const Tableau premier(base, 3);
        const Tableau second(base, 3);
        QVERIFY2(premier.port() > 0, qPrintable(premier.sortie()));
        QVERIFY2(second.port() > 0, qPrintable(second.sortie()));
        const std::array<int, 2> ports{premier.port(), second.port()};

        // Ten copies of one submission at once, half to each server: one entry, all answered.
        const std::string copie = soumission();
        std::atomic<int> acceptees = 0;
        std::atomic<bool> partez = false;
        std::vector<std::thread> groupe;
        for (int i = 0; i < 10; ++i)
            groupe.emplace_back([&, i] {
                while (!partez)
                    std::this_thread::yield();
                if (statutGet(ports[static_cast<std::size_t>(i % 2)], copie) == 200)
                    acceptees++;
            });
        partez = true;
        for (auto& t : groupe)
            t.join();
        QCOMPARE(acceptees.load(), 10);

        // Two more entries fit, one through each server; the next is refused by both.
        QCOMPARE(statutGet(ports[0], soumission()), 200);
        QCOMPARE(statutGet(ports[1], soumission()), 200);
        QCOMPARE(statutGet(ports[0], soumission()), 429);
        QCOMPARE(statutGet(ports[1], soumission()), 429);
        QCOMPARE(statutGet(ports[1], copie), 200); // a reload still answers
        QCOMPARE(ouvrirStockage(base)->nombre(), 3);
    }
};

int main(int argc, char** argv) {
    int echecs = 0;
    for (const Moteur moteur : {Moteur::sqlite, Moteur::postgres}) {
        TestPartage test(moteur);
        echecs += QTest::qExec(&test, argc, argv);
    }
    return echecs;
}

#include "tst_partage.moc"
