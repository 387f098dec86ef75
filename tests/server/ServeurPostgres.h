// A throw-away PostgreSQL 15 server for the tests: initdb and pg_ctl in a temporary folder,
// listening on 127.0.0.1 on a free port, run as the "postgres" user when the tests run as root.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

// The constructor does all the setup. On the first failure it returns with demarre_ false and
// raison_ explaining why, so callers check demarre() before anything else. Copying is deleted
// because one object owns the data folder and the running server.
class ServeurPostgres {
public:
    ServeurPostgres() {
        // GLOMERIX_POSTGRES_BIN, when set, replaces the default binary folder.
        bin_ = qEnvironmentVariable("GLOMERIX_POSTGRES_BIN", "/usr/lib/postgresql/15/bin");
        if (!QFile::exists(bin_ + "/initdb") || !QFile::exists(bin_ + "/pg_ctl")) {
            raison_ = "PostgreSQL 15 is not installed (no initdb in " + bin_ +
                      "); scripts/deps installs it";
            return;
        }
        if (!dossier_.isValid()) {
            raison_ = "no temporary folder";
            return;
        }
        if (::geteuid() == 0) {
            // The server refuses to run as root: it runs as the system's postgres user.
            const passwd* utilisateur = ::getpwnam("postgres");
            if (!utilisateur) {
                raison_ = "running as root and there is no postgres user to run PostgreSQL as";
                return;
            }
            commeRoot_ = true;
            // Only the top folder is handed over. initdb, run as postgres, creates the data folder
            // inside it, and the server writes its log and socket there.
            if (::chown(dossier_.path().toLocal8Bit().constData(), utilisateur->pw_uid,
                        utilisateur->pw_gid) != 0) {
                raison_ = "cannot hand the temporary folder to the postgres user";
                return;
            }
        }
        port_ = portLibre();
        const QString donnees = dossier_.filePath("data");
        // Trust authentication and a superuser named glomerix let psql and the addresses from
        // adresse() connect with no password. The timeout is in milliseconds, two minutes here.
        if (!lancer(true, bin_ + "/initdb",
                    {"-D", donnees, "-U", "glomerix", "-A", "trust", "-E", "UTF8", "--locale=C",
                     "--no-sync"},
                    120000))
            return;
        // -w makes pg_ctl return only once the server accepts connections, or fail after 60 s. -k
        // puts the server's Unix socket in the temporary folder.
        if (!lancer(true, bin_ + "/pg_ctl",
                    {"-D", donnees, "-l", dossier_.filePath("postgres.log"), "-w", "-t", "60", "-o",
                     QString("-p %1 -k %2 -c listen_addresses=127.0.0.1 -c fsync=off")
                         .arg(port_)
                         .arg(dossier_.path()),
                     "start"},
                    90000))
            return;
        // Set only when both initdb and pg_ctl succeeded. The destructor uses it to decide whether
        // there is anything to stop.
        demarre_ = true;
    }

    ~ServeurPostgres() {
        if (demarre_)
            lancer(true, bin_ + "/pg_ctl",
                   {"-D", dossier_.filePath("data"), "-m", "fast", "-w", "-t", "30", "stop"},
                   60000);
    }

    ServeurPostgres(const ServeurPostgres&) = delete;
    ServeurPostgres& operator=(const ServeurPostgres&) = delete;

    bool demarre() const { return demarre_; }
    QString raison() const { return raison_; }
    int port() const { return port_; }

    // A new, empty database on this server, as the address the score board takes.
    std::string nouvelleBase() {
        // The counter gives each call its own name: board1, board2, and so on. On failure the
        // result is an empty string and raison_ holds psql's output.
        const QString nom = QString("board%1").arg(++bases_);
        if (!lancer(false, bin_ + "/psql",
                    {"-h", "127.0.0.1", "-p", QString::number(port_), "-U", "glomerix", "-d",
                     "postgres", "-v", "ON_ERROR_STOP=1", "-c", "CREATE DATABASE " + nom},
                    60000))
            return {};
        return adresse(nom);
    }

    std::string adresse(const QString& base) const {
        return QString("postgresql://glomerix@127.0.0.1:%1/%2").arg(port_).arg(base).toStdString();
    }

    // Runs SQL on one database of the server (the tests' own changes behind the store's back).
    bool sql(const QString& base, const QString& commande) {
        return lancer(false, bin_ + "/psql",
                      {"-h", "127.0.0.1", "-p", QString::number(port_), "-U", "glomerix", "-d",
                       base, "-v", "ON_ERROR_STOP=1", "-c", commande},
                      60000);
    }

private:
    // Binding to port 0 lets the kernel choose a free loopback port, which is read back with
    // getsockname. The result is 0 when bind or getsockname fails.
    static int portLibre() {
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

    // Runs one program and waits up to delai milliseconds. When serveur is true under root, the
    // program runs as postgres through runuser. Any timeout, crash or non-zero exit kills the
    // process and keeps the last 2000 characters of its merged output in raison_.
    bool lancer(bool serveur, const QString& programme, const QStringList& arguments, int delai) {
        QProcess p;
        p.setWorkingDirectory(dossier_.path());
        p.setProcessChannelMode(QProcess::MergedChannels);
        if (serveur && commeRoot_)
            p.start("runuser", QStringList{"-u", "postgres", "--", programme} + arguments);
        else
            p.start(programme, arguments);
        if (!p.waitForFinished(delai) || p.exitStatus() != QProcess::NormalExit ||
            p.exitCode() != 0) {
            p.kill();
            p.waitForFinished(5000);
            raison_ = QFileInfo(programme).fileName() +
                      " failed: " + QString::fromLocal8Bit(p.readAll()).right(2000);
            return false;
        }
        return true;
    }

    // Holds the data folder, the log and the socket. The folder is removed when the object goes,
    // after the destructor body has stopped the server.
    QTemporaryDir dossier_;
    QString bin_;
    QString raison_;
    // True only under root and once a postgres user was found; from then on lancer switches server
    // commands to that user.
    bool commeRoot_ = false;
    bool demarre_ = false;
    int port_ = 0;
    int bases_ = 0;
};
