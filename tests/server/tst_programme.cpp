// Tests of the glomerix-scoreboard program as an operator runs it: the default database in the
// user's data folder, the address it prints, a clean stop on SIGTERM and SIGINT, and a clear
// refusal of a wrong command line.
#include "ClientHttp.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Waits for the line that names the address, reading standard error for ten seconds at most.
int portAnnonce(QProcess& programme, QString& sortie) {
    const QRegularExpression annonce("listening on http://127\\.0\\.0\\.1:(\\d+)/");
    for (int essai = 0; essai < 100; ++essai) {
        programme.waitForReadyRead(100);
        sortie += QString::fromUtf8(programme.readAllStandardError());
        const auto trouve = annonce.match(sortie);
        if (trouve.hasMatch())
            return trouve.captured(1).toInt();
        if (programme.state() == QProcess::NotRunning)
            break;
    }
    return -1;
}

// Starts the program on a free port of 127.0.0.1, its data folder in `donnees`.
void demarrer(QProcess& programme, const QTemporaryDir& donnees, const QStringList& arguments) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", donnees.path());
    programme.setProcessEnvironment(env);
    programme.start(GLOMERIX_SCOREBOARD, QStringList{"--listen", "127.0.0.1:0"} + arguments);
}

} // namespace

class TestProgramme : public QObject {
    Q_OBJECT

private slots:
    void stopsCleanlyOnSignal_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
    }

    void stopsCleanlyOnSignal() {
        QFETCH(int, signal);
        QTemporaryDir donnees;
        QProcess programme;
        demarrer(programme, donnees, {});
        QVERIFY(programme.waitForStarted(10000));
        QString sortie;
        const int port = portAnnonce(programme, sortie);
        QVERIFY2(port > 0, qPrintable(sortie));

        QCOMPARE(clienthttp::demander(port, "/healthz").statut, 200);
        QCOMPARE(clienthttp::demander(port, "/").statut, 200);
        QVERIFY(QFile::exists(donnees.filePath("glomerix-scoreboard/scores.sqlite")));

        ::kill(static_cast<pid_t>(programme.processId()), signal);
        QVERIFY(programme.waitForFinished(10000));
        sortie += QString::fromUtf8(programme.readAllStandardError());
        QCOMPARE(programme.exitStatus(), QProcess::NormalExit);
        QCOMPARE(programme.exitCode(), 0);
        QVERIFY2(sortie.contains(" GET /healthz 200 "), qPrintable(sortie));
        QVERIFY2(sortie.contains("stopped"), qPrintable(sortie));
    }

    // Trickling and idle clients do not hold the stop back: it comes within a few seconds.
    void stopsWithinSecondsWhateverClientsDo() {
        QTemporaryDir donnees;
        QProcess programme;
        demarrer(programme, donnees, {"--connections-per-address", "0"});
        QVERIFY(programme.waitForStarted(10000));
        QString sortie;
        const int port = portAnnonce(programme, sortie);
        QVERIFY2(port > 0, qPrintable(sortie));
        std::vector<clienthttp::Connexion> clients;
        for (int i = 0; i < 60; ++i) {
            clients.emplace_back(port);
            if (i < 10)
                clients.back().envoyer("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: 1\r\n");
        }
        QCOMPARE(clienthttp::demander(port, "/healthz", {}, "GET", 1).statut, 200);

        QElapsedTimer montre;
        montre.start();
        ::kill(static_cast<pid_t>(programme.processId()), SIGTERM);
        for (int i = 0; i < 10 && programme.state() != QProcess::NotRunning; ++i) {
            clients[static_cast<std::size_t>(i)].envoyer("X-More: 1\r\n");
            programme.waitForFinished(300);
        }
        QVERIFY(programme.state() == QProcess::NotRunning || programme.waitForFinished(5000));
        QVERIFY2(montre.elapsed() < 5000, qPrintable(QString::number(montre.elapsed())));
        QCOMPARE(programme.exitCode(), 0);
    }

    void wrongCommandLineIsRefused_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("listen without a port")
            << QStringList{"--listen", "127.0.0.1"} << 2 << "--listen wants HOST:PORT";
        QTest::newRow("port out of range")
            << QStringList{"--listen", "127.0.0.1:70000"} << 2 << "--listen wants HOST:PORT";
        QTest::newRow("unknown option") << QStringList{"--verbose"} << 2 << "unknown option";
        QTest::newRow("option without its value")
            << QStringList{"--database"} << 2 << "needs a value";
        QTest::newRow("negative connection share")
            << QStringList{"--connections-per-address", "-1"} << 2 << "--connections-per-address";
        QTest::newRow("negative rate limit")
            << QStringList{"--rate-limit", "-1"} << 2 << "--rate-limit";
        QTest::newRow("unknown database")
            << QStringList{"--database", "mysql://x"} << 1 << "sqlite:PATH or postgresql://";
        QTest::newRow("PostgreSQL not answering, password hidden")
            << QStringList{"--database", "postgresql://board:hunter2@127.0.0.1:1/scores"} << 1
            << "PostgreSQL";
    }

    void wrongCommandLineIsRefused() {
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        QFETCH(QString, message);
        QTemporaryDir donnees;
        QProcess programme;
        demarrer(programme, donnees, arguments);
        QVERIFY(programme.waitForFinished(30000));
        const QString sortie = QString::fromUtf8(programme.readAllStandardError());
        QCOMPARE(programme.exitCode(), code);
        QVERIFY2(sortie.contains(message), qPrintable(sortie));
        QVERIFY2(!sortie.contains("hunter2"), "a password reached the log");
    }

    void portAlreadyTakenIsAClearError() {
        const int prise = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in adresse{};
        adresse.sin_family = AF_INET;
        adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t taille = sizeof adresse;
        QVERIFY(::bind(prise, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) == 0);
        QVERIFY(::listen(prise, 1) == 0);
        QVERIFY(::getsockname(prise, reinterpret_cast<sockaddr*>(&adresse), &taille) == 0);
        QTemporaryDir donnees;
        QProcess programme;
        programme.start(GLOMERIX_SCOREBOARD,
                        {"--listen", QString("127.0.0.1:%1").arg(ntohs(adresse.sin_port)),
                         "--database", "sqlite:" + donnees.filePath("s.sqlite")});
        QVERIFY(programme.waitForFinished(30000));
        ::close(prise);
        QCOMPARE(programme.exitCode(), 1);
        QVERIFY(QString::fromUtf8(programme.readAllStandardError()).contains("cannot listen"));
    }
};

QTEST_GUILESS_MAIN(TestProgramme)
#include "tst_programme.moc"
