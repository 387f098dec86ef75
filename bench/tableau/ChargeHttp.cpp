// wrk is run as a child process, its summary line read back.
#include "ChargeHttp.h"

#include "ClientHttp.h"
#include "Systeme.h"

#include <chrono>

std::optional<double> debitWrk(const std::string& url, int connexions, int secondes) {
    std::string sortie;
    // wrk runs with two threads and a 5 s request timeout; executer merges its standard output and
    // error into `sortie`, so the summary is searched in both.
    const int statut = executer({"wrk", "-t2", "-c" + std::to_string(connexions),
                                 "-d" + std::to_string(secondes) + "s", "--timeout", "5s", url},
                                &sortie);
    const std::size_t ligne = sortie.find("Requests/sec:");
    if (statut != 0 || ligne == std::string::npos)
        return std::nullopt;
    // 13 is the length of "Requests/sec:"; stod skips the spaces after it and stops at the end of
    // the number.
    return std::stod(sortie.substr(ligne + 13));
}

std::vector<double> latencesSousInactifs(int port, const std::string& chemin, int inactives,
                                         int requetes, double secondes) {
    std::vector<clienthttp::Connexion> oisifs;
    for (int i = 0; i < inactives; ++i) {
        const std::string source =
            "127.0." + std::to_string((i + 2) / 256) + "." + std::to_string((i + 2) % 256);
        oisifs.emplace_back(port, source.c_str());
    }
    std::vector<double> latences;
    const auto fin = clienthttp::echeance(secondes);
    auto connexion = std::make_unique<clienthttp::Connexion>(port);
    const std::string requete = clienthttp::requete(chemin);
    // The deadline is only checked before each request, so the last request can finish up to 5 s
    // past it.
    for (int i = 0; i < requetes && std::chrono::steady_clock::now() < fin; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        const bool envoyee = connexion->envoyer(requete);
        const int statut = envoyee ? connexion->lire(5).statut : 0;
        const auto t1 = std::chrono::steady_clock::now();
        // A request that was not sent or got no answer counts as 5,000 ms, the read's limit, so
        // callers can count values of 5,000 or more as failures.
        latences.push_back(
            statut == 0 ? 5000.0 : std::chrono::duration<double, std::milli>(t1 - t0).count());
        if (statut == 0)
            connexion = std::make_unique<clienthttp::Connexion>(port);
    }
    return latences;
}
