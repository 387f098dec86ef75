// glomerix-scoreboard: the score board server. Reads its command line, opens the database,
// serves until SIGTERM or SIGINT, then stops cleanly.
#include "Options.h"
#include "Serveur.h"
#include "Stockage.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <thread>

#include <pthread.h>

namespace {

void dire(const std::string& ligne) {
    std::fputs(("glomerix-scoreboard: " + ligne + "\n").c_str(), stderr);
}

// The SQLite file's folder is made when missing, as the default one is on a first start.
void preparerDossier(const std::string& base) {
    if (base.rfind("sqlite:", 0) != 0)
        return;
    const std::filesystem::path dossier = std::filesystem::path(base.substr(7)).parent_path();
    std::error_code erreur;
    if (!dossier.empty())
        std::filesystem::create_directories(dossier, erreur);
}

} // namespace

int main(int argc, char** argv) {
    const LectureOptions lecture = lireOptions({argv + 1, argv + argc});
    if (!lecture.options) {
        dire(lecture.erreur);
        std::fputs(texteAide, stderr);
        return 2;
    }
    Options options = *lecture.options;
    if (options.aide) {
        std::fputs(texteAide, stdout);
        return 0;
    }
    if (options.version) {
        std::puts("glomerix-scoreboard " GLOMERIX_VERSION);
        return 0;
    }
    if (options.base.empty())
        options.base = baseParDefaut(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));

    // The signals are taken by one thread with sigwait; every other thread inherits the mask.
    sigset_t signaux;
    sigemptyset(&signaux);
    sigaddset(&signaux, SIGTERM);
    sigaddset(&signaux, SIGINT);
    pthread_sigmask(SIG_BLOCK, &signaux, nullptr);

    std::unique_ptr<Stockage> stockage;
    try {
        preparerDossier(options.base);
        stockage = ouvrirStockage(options.base);
    } catch (const std::exception& e) {
        dire(e.what());
        return 1;
    }

    ConfigurationServeur configuration;
    configuration.insertionsParMinute = options.insertionsParMinute;
    configuration.fils = options.fils;
    configuration.derriereProxy = options.derriereProxy;
    configuration.connexionsParAdresse = options.connexionsParAdresse;
    Serveur serveur(*stockage, configuration);
    const int port = serveur.lier(options.hote, options.port);
    const std::string hote =
        options.hote.find(':') != std::string::npos ? "[" + options.hote + "]" : options.hote;
    if (port < 0) {
        dire("cannot listen on " + hote + ":" + std::to_string(options.port));
        return 1;
    }
    dire("listening on http://" + hote + ":" + std::to_string(port) + "/ (database " +
         adresseAffichable(options.base) + ")");

    std::atomic<bool> fini = false;
    std::thread gardien([&] {
        const timespec attente{0, 200'000'000};
        while (!fini) {
            const int signal = sigtimedwait(&signaux, nullptr, &attente);
            if (signal != SIGTERM && signal != SIGINT)
                continue;
            dire(std::string("stopping on ") + (signal == SIGTERM ? "SIGTERM" : "SIGINT"));
            // Also stops a server whose ecouter() has not begun yet: it will return at once.
            serveur.arreter();
            return;
        }
    });
    const bool servi = serveur.ecouter();
    fini = true;
    gardien.join();
    if (!servi) {
        dire("the server stopped on an error");
        return 1;
    }
    dire("stopped");
    return 0;
}
