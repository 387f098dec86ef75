// The score board behind a real nginx on loopback, configured with the repository's own proxy
// snippet: the client address the program logs and rate-limits is the one that connected to
// nginx, whatever X-Forwarded-For the client forged; the example site file passes nginx -t.
#include "Aleatoire.h"
#include "ClientHttp.h"
#include "Soumissions.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <ctime>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace soumissions;

namespace {

// initTestCase skips the whole case when this file is absent.
const QString nginx = "/usr/sbin/nginx";

int portLibre() {
    const int prise = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in adresse{};
    adresse.sin_family = AF_INET;
    adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t taille = sizeof adresse;
    int port = 0;
    if (::bind(prise, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) == 0 &&
        ::getsockname(prise, reinterpret_cast<sockaddr*>(&adresse), &taille) == 0)
        port = ntohs(adresse.sin_port);
    ::close(prise);
    return port;
}

QString lire(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Succeeds only when the file opens and every UTF-8 byte is written.
bool ecrire(const QString& chemin, const QString& texte) {
    QFile f(chemin);
    return f.open(QIODevice::WriteOnly) && f.write(texte.toUtf8()) == texte.toUtf8().size();
}

// The main nginx configuration around the repository's files, every path in `dossier`.
QString configurationPrincipale(const QDir& dossier, const QString& serveurs) {
    // "user root;" is added only when the test runs as root, so nginx does not switch its workers
    // to its default unprivileged user.
    QString texte = ::geteuid() == 0 ? "user root;\n" : "";
    texte += QString("worker_processes 1;\npid %1;\nerror_log %2 warn;\n"
                     "events { worker_connections 128; }\nhttp {\n  access_log off;\n")
                 .arg(dossier.filePath("nginx.pid"), dossier.filePath("error.log"));
    // Every temporary path lives in dossier, as do the pid and error log, so nginx writes nothing
    // outside the test's folder.
    for (const char* temp : {"client_body", "proxy", "fastcgi", "uwsgi", "scgi"})
        texte += QString("  %1_temp_path %2;\n").arg(temp, dossier.filePath(temp));
    // The server blocks go inside the http block, and the closing brace is added last.
    return texte + serveurs + "}\n";
}

// The player's clock now, as the game stamps its identifiers.
Horodatage maintenant() {
    // Uses local time, not UTC, because the game stamps identifiers with the player's clock. Each
    // call therefore gives a submission stamped at the moment it is sent.
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

std::string soumission() {
    return "/hs/hs.php?" + duJeu(ficheSimple(), maintenant());
}

} // namespace

// initTestCase starts one score board and one nginx in front of it, and all test slots share them.
// cleanupTestCase stops both.
class TestNginx : public QObject {
    Q_OBJECT

    QTemporaryDir dossier_;
    QProcess programme_;
    QProcess nginx_;
    // Collects standard error across calls, because readAllStandardError empties Qt's buffer each
    // time.
    QString sortie_;
    int portNginx_ = 0;

    QString snippet() const {
        return QString(GLOMERIX_SOURCES) + "/server/nginx/glomerix-scoreboard-proxy.conf";
    }

    // Everything the program wrote to standard error until now (waiting for it 200 ms at most).
    QString journal() {
        programme_.waitForReadyRead(200);
        sortie_ += QString::fromUtf8(programme_.readAllStandardError());
        return sortie_;
    }

private slots:
    void initTestCase() {
        if (!QFile::exists(nginx))
            QSKIP("nginx is not installed (Debian package nginx-light)");
        QVERIFY(dossier_.isValid());
        graineAleatoire(static_cast<unsigned>(std::time(nullptr)));
        const int portProgramme = portLibre();
        // --behind-proxy makes the program take the client address from the proxy. A limit of 2
        // means the third request from one address gets 429.
        programme_.start(GLOMERIX_SCOREBOARD,
                         {"--listen", QString("127.0.0.1:%1").arg(portProgramme), "--database",
                          "sqlite:" + dossier_.filePath("s.sqlite"), "--behind-proxy",
                          "--rate-limit", "2"});
        QVERIFY(programme_.waitForStarted(10000));
        // Waits up to about ten seconds for the program to announce that it is listening before
        // nginx is pointed at it.
        for (int essai = 0; essai < 100 && !journal().contains("listening on"); ++essai)
            programme_.waitForReadyRead(100);
        QVERIFY2(journal().contains("listening on"), qPrintable(journal()));

        // The repository's snippet, with the program's port in place of the usual one.
        QString proxy = lire(snippet());
        // Checks that the snippet still names port 8080 before the port is replaced, so a changed
        // snippet fails here instead of proxying to nothing.
        QVERIFY(proxy.contains("127.0.0.1:8080"));
        proxy.replace("127.0.0.1:8080", QString("127.0.0.1:%1").arg(portProgramme));
        QVERIFY(ecrire(dossier_.filePath("proxy.conf"), proxy));
        portNginx_ = portLibre();
        const QString serveur =
            QString("  server {\n    listen 127.0.0.1:%1;\n    include %2;\n  }\n")
                .arg(portNginx_)
                .arg(dossier_.filePath("proxy.conf"));
        QVERIFY(ecrire(dossier_.filePath("nginx.conf"),
                       configurationPrincipale(QDir(dossier_.path()), serveur)));
        nginx_.setProcessChannelMode(QProcess::MergedChannels);
        // -p roots relative paths at the temporary folder. "daemon off;" keeps nginx as the child
        // QProcess watches, so cleanupTestCase can stop it.
        nginx_.start(nginx, {"-p", dossier_.path(), "-c", dossier_.filePath("nginx.conf"), "-g",
                             "daemon off;"});
        QVERIFY(nginx_.waitForStarted(10000));
        bool pret = false;
        for (int essai = 0; essai < 100 && !pret; ++essai) {
            // Health checks go through nginx, so success means both nginx and the program answer.
            // Each failure waits 100 ms, for up to about ten seconds in all.
            pret = clienthttp::demander(portNginx_, "/healthz", {}, "GET", 1).statut == 200;
            if (!pret)
                QThread::msleep(100);
        }
        // On failure, prints nginx's own output together with its error log.
        QVERIFY2(pret, qPrintable(QString::fromUtf8(nginx_.readAll()) +
                                  lire(dossier_.filePath("error.log"))));
    }

    void cleanupTestCase() {
        // SIGTERM comes first so each process can shut down; kill follows only after ten seconds
        // without exit.
        for (QProcess* p : {&nginx_, &programme_})
            if (p->state() != QProcess::NotRunning) {
                ::kill(static_cast<pid_t>(p->processId()), SIGTERM);
                if (!p->waitForFinished(10000))
                    p->kill();
                p->waitForFinished(5000);
            }
    }

    // Each player counts from the address that connected to nginx; the forged header lines
    // before nginx's own change nothing, neither in the log nor in the limit.
    void clientAddressAndRateLimitThroughNginx() {
        const auto envoyer = [this](const char* source, const char* forge) {
            clienthttp::Connexion connexion(portNginx_, source);
            connexion.envoyer(clienthttp::requete(soumission(), {{"X-Forwarded-For", forge}}));
            return connexion.lire(10).statut;
        };
        QCOMPARE(envoyer("127.0.0.7", "203.0.113.5"), 200);
        QCOMPARE(envoyer("127.0.0.7", "198.51.100.1"), 200);
        // The first source address reaches the limit of 2 on its third request, even though each
        // request forged a different header value.
        QCOMPARE(envoyer("127.0.0.7", "192.0.2.9"), 429);
        // A second source address starts its own count, even when it forges the same header value
        // as an earlier request.
        QCOMPARE(envoyer("127.0.0.8", "203.0.113.5"), 200);
        QString texte;
        // The second address's line comes from the last request sent, so the test waits for it
        // before counting the rest.
        for (int essai = 0; essai < 25 && !texte.contains(" 127.0.0.8 GET /hs/hs.php"); ++essai)
            texte = journal();
        QVERIFY2(texte.count(QRegularExpression(" 127\\.0\\.0\\.7 GET /hs/hs\\.php 200 ")) == 2,
                 qPrintable(texte));
        QVERIFY2(texte.contains(" 127.0.0.7 GET /hs/hs.php 429 "), qPrintable(texte));
        QVERIFY2(texte.contains(" 127.0.0.8 GET /hs/hs.php 200 "), qPrintable(texte));
        // No forged value may appear anywhere in the program's log.
        for (const char* forgee : {"203.0.113.5", "198.51.100.1", "192.0.2.9"})
            QVERIFY2(!texte.contains(forgee), qPrintable(texte));
    }

    // The proxy serves pages whole and frameless, and refuses what is not GET or HEAD.
    void pagesThroughNginx() {
        const auto page = clienthttp::demander(portNginx_, "/");
        QCOMPARE(page.statut, 200);
        QCOMPARE(page.entete("X-Frame-Options"), std::string("DENY"));
        // A one-byte Range request still gets a 200 and a body as long as the full page.
        const auto plage = clienthttp::demander(portNginx_, "/", {{"Range", "bytes=0-0"}});
        QCOMPARE(plage.statut, 200);
        QCOMPARE(plage.corps.size(), page.corps.size());
        clienthttp::Connexion connexion(portNginx_);
        connexion.envoyer("POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n");
        // A POST to the page is refused with 403.
        QCOMPARE(connexion.lire(10).statut, 403);
    }

    // The example site file, with a throw-away certificate and free ports, is one nginx takes.
    void siteExampleIsValid() {
        const QDir dossier(dossier_.path());
        QProcess openssl;
        openssl.setProcessChannelMode(QProcess::MergedChannels);
        // A self-signed certificate valid for one day is enough for nginx -t, which checks that
        // the key and certificate can be loaded.
        openssl.start("openssl",
                      {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj",
                       "/CN=scores.example.org", "-keyout", dossier.filePath("cle.pem"), "-out",
                       dossier.filePath("cert.pem")});
        if (!openssl.waitForStarted(10000))
            QSKIP("openssl is not installed");
        QVERIFY(openssl.waitForFinished(60000));
        QCOMPARE(openssl.exitCode(), 0);

        QString site = lire(QString(GLOMERIX_SOURCES) + "/server/nginx/glomerix-scoreboard.conf");
        site.replace(QRegularExpression("ssl_certificate \\S+;"),
                     "ssl_certificate " + dossier.filePath("cert.pem") + ";");
        site.replace(QRegularExpression("ssl_certificate_key \\S+;"),
                     "ssl_certificate_key " + dossier.filePath("cle.pem") + ";");
        // The example's include of the installed snippet is pointed at the repository's own file.
        site.replace("snippets/glomerix-scoreboard-proxy.conf", snippet());
        // Both listens move to free loopback ports, and every IPv6 listen is then dropped.
        site.replace("listen 80;", QString("listen 127.0.0.1:%1;").arg(portLibre()));
        site.replace("listen 443 ssl", QString("listen 127.0.0.1:%1 ssl").arg(portLibre()));
        site.remove(QRegularExpression("\\s*listen \\[::\\][^;]*;"));
        QVERIFY(ecrire(dossier.filePath("site.conf"), configurationPrincipale(dossier, site)));
        QProcess verification;
        verification.setProcessChannelMode(QProcess::MergedChannels);
        // -t only tests the configuration; nothing is started.
        verification.start(nginx,
                           {"-t", "-p", dossier.path(), "-c", dossier.filePath("site.conf")});
        QVERIFY(verification.waitForFinished(30000));
        QVERIFY2(verification.exitCode() == 0, verification.readAll().constData());
    }
};

// Runs without a GUI, because only processes and sockets are used.
QTEST_GUILESS_MAIN(TestNginx)
#include "tst_nginx.moc"
