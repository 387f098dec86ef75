// A private PostgreSQL cluster for the benchmark.
#include "GrappePostgres.h"

#include <algorithm>
#include <filesystem>
#include <pwd.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The newest installed server's programs, e.g. /usr/lib/postgresql/15/bin.
std::string dossierProgrammes() {
    // With an error code, a missing /usr/lib/postgresql gives an empty loop instead of an
    // exception.
    std::vector<fs::path> trouves;
    std::error_code e;
    for (const auto& v : fs::directory_iterator("/usr/lib/postgresql", e))
        if (fs::exists(v.path() / "bin" / "initdb"))
            trouves.push_back(v.path() / "bin");
    // Picks the last folder in path order; none found gives an empty string.
    std::sort(trouves.begin(), trouves.end());
    return trouves.empty() ? std::string() : trouves.back().string();
}

} // namespace

GrappePostgres::GrappePostgres() : bin_(dossierProgrammes()) {
    // With no programs, dossier_ stays null and demarree_ stays false, so the destructor does
    // nothing.
    if (bin_.empty()) {
        raison_ = "no /usr/lib/postgresql/*/bin/initdb (Debian package postgresql)";
        return;
    }
    dossier_ = std::make_unique<DossierTemporaire>("glomerix-bench-pg");
    // As root, the cluster folder goes to the user "postgres" and every command is prefixed with
    // runuser.
    if (geteuid() == 0) {
        const passwd* utilisateur = getpwnam("postgres");
        if (!utilisateur) {
            raison_ = "running as root and there is no user \"postgres\" to run the server as";
            return;
        }
        if (chown(dossier_->chemin().c_str(), utilisateur->pw_uid, utilisateur->pw_gid) != 0) {
            raison_ = "cannot hand the cluster folder to the user \"postgres\"";
            return;
        }
        enTantQue_ = {"runuser", "-u", "postgres", "--"};
    }
    // The port is only free when chosen; the server binds it later, in pg_ctl start.
    port_ = portLibre();
    const std::string donnees = (dossier_->chemin() / "data").string();
    // Trust authentication is why adresse() carries no password; --no-sync skips initdb's own
    // flushes only. On failure commande has already filled raison_.
    if (commande("initdb",
                 {"-D", donnees, "-U", "postgres", "-A", "trust", "-E", "UTF8", "--no-sync"},
                 "initdb") != 0)
        return;
    // -k puts the server's socket in the private folder, and the server listens on loopback only.
    const std::string reglages = "-p " + std::to_string(port_) + " -k " +
                                 dossier_->chemin().string() + " -c listen_addresses=127.0.0.1";
    // -w makes pg_ctl wait for the server to accept connections, for 30 s at most.
    if (commande("pg_ctl",
                 {"-D", donnees, "-l", (dossier_->chemin() / "server.log").string(), "-w", "-t",
                  "30", "-o", reglages, "start"},
                 "pg_ctl start") != 0)
        return;
    // Set before createdb, so a started server is stopped even when createdb fails; that failure
    // still leaves raison_ set and prete() false.
    demarree_ = true;
    commande("createdb",
             {"-h", "127.0.0.1", "-p", std::to_string(port_), "-U", "postgres", "glomerix"},
             "createdb");
}

// dossier_ is declared first, so it is destroyed last, and the folder is removed only after the
// server has stopped.
GrappePostgres::~GrappePostgres() {
    if (demarree_)
        commande("pg_ctl",
                 {"-D", (dossier_->chemin() / "data").string(), "-m", "fast", "-w", "stop"},
                 "pg_ctl stop");
}

std::string GrappePostgres::adresse() const {
    return "postgresql://postgres@127.0.0.1:" + std::to_string(port_) + "/glomerix";
}

int GrappePostgres::commande(const std::string& programme, std::vector<std::string> arguments,
                             const std::string& etape) {
    std::vector<std::string> ligne = enTantQue_;
    ligne.push_back(bin_ + "/" + programme);
    ligne.insert(ligne.end(), arguments.begin(), arguments.end());
    std::string sortie;
    const int statut = executer(ligne, &sortie);
    // Only the first failing step is kept, with the program's merged output.
    if (statut != 0 && raison_.empty())
        raison_ = etape + " failed with status " + std::to_string(statut) + ": " + sortie;
    return statut;
}
