// glomerix-scoreboard: the score board server. Reads its command line, opens the database,
// serves until SIGTERM or SIGINT, then stops cleanly; or, as "remove ID", takes an entry off.
#include "Options.h"
#include "Serveur.h"
#include "ServiceVerifie.h"
#include "Stockage.h"
#include "StockageParties.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <string_view>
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

std::string heureUtc() {
    const std::time_t t = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char texte[32];
    std::strftime(texte, sizeof texte, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return texte;
}

// A stored text as a log line may show it: no control byte, at most 160 bytes.
std::string lisible(std::string texte) {
    texte.resize(std::min<std::size_t>(texte.size(), 160));
    for (char& c : texte)
        if ((c >= 0 && c < ' ') || c == 0x7F)
            c = '?';
    return texte;
}

// "remove ID [--database URL]": takes one entry off the board, for good (a reload of the
// player's page does not bring it back), and logs what it took. 0 when removed, 1 when there
// was no such entry or the database failed, 2 on a wrong command line.
int retirer(const std::vector<std::string>& arguments) {
    std::vector<std::string> options;
    std::string id;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i].rfind("--", 0) == 0) {
            options.push_back(arguments[i]);
            if (i + 1 < arguments.size() && arguments[i + 1].rfind("--", 0) != 0)
                options.push_back(arguments[++i]);
        } else if (id.empty()) {
            id = arguments[i];
        } else {
            dire("remove takes one entry's id, got also " + lisible(arguments[i]));
            return 2;
        }
    }
    const LectureOptions lecture = lireOptions(options);
    if (id.empty() || !lecture.options) {
        dire(id.empty() ? "remove needs the id of the entry to take off" : lecture.erreur);
        std::fputs(texteAide, stderr);
        return 2;
    }
    std::string base = lecture.options->base;
    if (base.empty())
        base = baseParDefaut(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    try {
        const auto stockage = ouvrirStockage(base);
        const auto avant = stockage->trouver(id);
        const auto retiree = stockage->retirer(id);
        if (!retiree) {
            dire("no entry with id " + lisible(id) + " in " + adresseAffichable(base));
            return 1;
        }
        dire(heureUtc() + " removed entry " + lisible(id) + ": rank " +
             std::to_string(avant ? avant->rang : 0) + ", score " + std::to_string(retiree->score) +
             ", name \"" + lisible(retiree->nom) + "\", location \"" + lisible(retiree->lieu) +
             "\", date " + lisible(retiree->date) + ", comments \"" +
             lisible(retiree->commentaires) + "\"");
        return 0;
    } catch (const std::exception& e) {
        dire(e.what());
        return 1;
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "remove")
        return retirer({argv + 2, argv + argc});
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
    std::unique_ptr<StockageParties> parties;
    try {
        preparerDossier(options.base);
        stockage = ouvrirStockage(options.base);
        parties = ouvrirStockageParties(options.base);
    } catch (const std::exception& e) {
        dire(e.what());
        return 1;
    }

    ServiceVerifie verifie(*parties, options.rejeuxParMinute);
    ConfigurationServeur configuration;
    configuration.insertionsParMinute = options.insertionsParMinute;
    configuration.fils = options.fils;
    configuration.derriereProxy = options.derriereProxy;
    configuration.connexionsParAdresse = options.connexionsParAdresse;
    configuration.verifie = &verifie;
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
