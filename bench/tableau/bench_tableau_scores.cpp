// Load on the score board: concurrent valid entries, then board page reads, /healthz while 200
// connections sit idle, the page and the JSON against a floor server (wrk), then entries again
// with the server killed (SIGKILL) half-way and started again; prints requests per second,
// latencies, ratios, and the accepted entries against those the database holds. Runs on SQLite,
// and on PostgreSQL when its server programs are installed (a throw-away cluster of its own).
// Every request goes to 127.0.0.1 (127.0.0.2... for the idle clients); every phase is bounded
// in requests and in seconds.
//
// Usage: bench_tableau_scores <glomerix-scoreboard> [--inserts N] [--reads N] [--threads N]
//                             [--seconds S] [--rate-seconds S] [--sqlite-only]
#include "GrappePostgres.h"
#include "Soumission.h"
#include "Stockage.h"
#include "Systeme.h"

#include "ChargeHttp.h"
#include "ClientHttp.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using Horloge = std::chrono::steady_clock;

namespace {

struct Reglages {
    std::string serveur;
    int insertions = 20000;
    int lectures = 50000;
    int fils = 4;
    double secondes = 30;  // per phase
    int secondesDebit = 3; // per wrk run of the floor comparison
    bool sqliteSeul = false;
    std::string plancher; // bench_plancher_http, beside this program
};

// What one phase measured.
struct Mesure {
    std::string nom;
    int envoyees = 0;
    int acceptees = 0;
    int refusees = 0; // an HTTP answer other than 200
    int echecs = 0;   // no answer at all
    double secondes = 0;
    std::vector<double> latencesMs;
    std::vector<std::string> idsAcceptes;
};

double centile(std::vector<double>& v, double p) {
    if (v.empty())
        return 0;
    const auto rang = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1));
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(rang), v.end());
    return v[rang];
}

void afficher(const std::string& moteur, Mesure& m) {
    const double debit = m.secondes > 0 ? m.acceptees / m.secondes : 0;
    std::printf("%-10s %-12s %8d %8d %7d %6d %8.2f %9.0f %8.2f %8.2f\n", moteur.c_str(),
                m.nom.c_str(), m.envoyees, m.acceptees, m.refusees, m.echecs, m.secondes, debit,
                centile(m.latencesMs, 0.50), centile(m.latencesMs, 0.99));
    std::fflush(stdout);
}

// Entries as the game builds them, each with an identifier of its own: the identifier's last
// digits are drawn, so two can meet within one second; the board would count a repeat once.
// The scores start with four nines: the game finds a check value only when the digits of the
// identifier and the score add up to enough, and draws for ever when they do not.
struct Envoi {
    std::string id;
    std::string chemin; // path and query
};

std::u32string large(const std::string& ascii) {
    return {ascii.begin(), ascii.end()};
}

std::vector<Envoi> entreesValides(int nombre, const std::string& hote) {
    std::vector<Envoi> entrees;
    std::set<std::string> vus;
    const std::string racine = "http://" + hote;
    for (int i = 0; static_cast<int>(entrees.size()) < nombre; ++i) {
        const FicheSoumission fiche{large("Bench " + std::to_string(i % 1000)),
                                    large(std::to_string(999900000 + (i * 7919) % 100000)),
                                    U"Loopback", U"bench@example", U"load test"};
        const auto adresse = adresseSoumission(fiche, maintenant(), hote);
        std::string id = adresse->substr(adresse->find("&id=") + 4, 22);
        if (vus.insert(id).second)
            entrees.push_back({std::move(id), adresse->substr(racine.size())});
    }
    return entrees;
}

// What another thread sees of a running phase, and how it ends it early.
struct Suivi {
    std::atomic<int> acceptees{0};
    std::atomic<bool> arreter{false};
};

// Sends requests from several threads until `total` are sent, the time is up or the phase is
// stopped. `chemin(i)` gives the i-th request's path.
template <typename Chemin>
Mesure charger(const std::string& nom, int port, int fils, int total, double secondes,
               Chemin chemin, const std::vector<Envoi>* entrees, Suivi& suivi) {
    Mesure m;
    m.nom = nom;
    std::atomic<int> suivant{0};
    std::mutex verrou;
    const auto debut = Horloge::now();
    const auto limite = debut + std::chrono::duration<double>(secondes);
    std::vector<std::thread> travailleurs;
    for (int f = 0; f < fils; ++f) {
        travailleurs.emplace_back([&] {
            // Kept alive, the game's encoding sent as it is; a new connection after a failure.
            auto client = std::make_unique<clienthttp::Connexion>(port);
            int servies = 0; // answers on this connection
            Mesure locale;
            int echecsDeSuite = 0;
            while (!suivi.arreter && Horloge::now() < limite && echecsDeSuite < 20) {
                const int i = suivant++;
                if (i >= total)
                    break;
                const auto t0 = Horloge::now();
                const std::string requete = clienthttp::requete(chemin(i));
                auto reponse = client->envoyer(requete) ? client->lire(5) : clienthttp::Reponse{};
                // A kept-alive connection the server closed between two requests is no failure:
                // the request goes again on a new one, as a browser sends it.
                if (reponse.statut == 0 && servies > 0 && client->restant().empty()) {
                    client = std::make_unique<clienthttp::Connexion>(port);
                    servies = 0;
                    reponse = client->envoyer(requete) ? client->lire(5) : clienthttp::Reponse{};
                }
                const auto t1 = Horloge::now();
                ++servies;
                ++locale.envoyees;
                if (reponse.statut == 0) {
                    ++locale.echecs;
                    ++echecsDeSuite;
                    client = std::make_unique<clienthttp::Connexion>(port);
                    servies = 0;
                    continue;
                }
                echecsDeSuite = 0;
                locale.latencesMs.push_back(
                    std::chrono::duration<double, std::milli>(t1 - t0).count());
                if (reponse.statut != 200) {
                    ++locale.refusees;
                    continue;
                }
                ++locale.acceptees;
                ++suivi.acceptees;
                if (entrees)
                    locale.idsAcceptes.push_back((*entrees)[static_cast<std::size_t>(i)].id);
            }
            const std::lock_guard garde(verrou);
            m.envoyees += locale.envoyees;
            m.acceptees += locale.acceptees;
            m.refusees += locale.refusees;
            m.echecs += locale.echecs;
            m.latencesMs.insert(m.latencesMs.end(), locale.latencesMs.begin(),
                                locale.latencesMs.end());
            m.idsAcceptes.insert(m.idsAcceptes.end(), locale.idsAcceptes.begin(),
                                 locale.idsAcceptes.end());
        });
    }
    for (auto& t : travailleurs)
        t.join();
    m.secondes = std::chrono::duration<double>(Horloge::now() - debut).count();
    return m;
}

// The board started on `base`; its log goes to a file of the work folder.
Processus demarrerTableau(const Reglages& r, const std::string& base, int port,
                          const fs::path& journal) {
    Processus p({r.serveur, "--listen", "127.0.0.1:" + std::to_string(port), "--database", base,
                 "--rate-limit", "0"},
                journal);
    if (!attendreReponse(port, "/healthz", 20))
        throw std::runtime_error("the score board did not answer /healthz within 20 s; see " +
                                 journal.string());
    return p;
}

// The board page and the JSON against the floor: a server on the same transport answering a
// fixed body of the page's size. Three rounds of floor, page, JSON, each measured by wrk with 8
// connections; the ratios of each round cancel the machine's other load, their median is kept.
void mesurerContrePlancher(const Reglages& r, const std::string& moteur, int port,
                           const fs::path& dossier) {
    const auto page = clienthttp::demander(port, "/");
    const int portPlancher = portLibre();
    Processus plancher(
        {r.plancher, std::to_string(portPlancher), std::to_string(page.corps.size())},
        dossier / "floor.log");
    if (!attendreReponse(portPlancher, "/", 10)) {
        std::printf("%-10s floor: not measured: %s did not answer\n", moteur.c_str(),
                    r.plancher.c_str());
        return;
    }
    const auto url = [](int p, const char* chemin) {
        return "http://127.0.0.1:" + std::to_string(p) + chemin;
    };
    std::vector<double> rapportsPage, rapportsApi;
    for (int tour = 1; tour <= 3; ++tour) {
        const auto sol = debitWrk(url(portPlancher, "/"), 8, r.secondesDebit);
        const auto tableau = debitWrk(url(port, "/"), 8, r.secondesDebit);
        const auto api = debitWrk(url(port, "/api/scores"), 8, r.secondesDebit);
        if (!sol || !tableau || !api) {
            std::printf("%-10s floor: not measured: wrk is not installed or failed\n",
                        moteur.c_str());
            return;
        }
        rapportsPage.push_back(*tableau / *sol);
        rapportsApi.push_back(*api / *sol);
        std::printf("%-10s round %d (%zu-byte page, wrk 8 connections): floor %.0f/s, / %.0f/s "
                    "(%.2f), /api/scores %.0f/s (%.2f)\n",
                    moteur.c_str(), tour, page.corps.size(), *sol, *tableau, rapportsPage.back(),
                    *api, rapportsApi.back());
    }
    std::printf("%-10s median ratio to the floor: / %.2f, /api/scores %.2f (goal >= 0.5)\n",
                moteur.c_str(), centile(rapportsPage, 0.5), centile(rapportsApi, 0.5));
}

// /healthz one request at a time while 200 connections from other loopback addresses sit idle.
void mesurerSousInactifs(const Reglages& r, const std::string& moteur, int port) {
    Mesure m;
    m.nom = "200 idle";
    const auto debut = Horloge::now();
    m.latencesMs = latencesSousInactifs(port, "/healthz", 200, 2000, r.secondes);
    m.secondes = std::chrono::duration<double>(Horloge::now() - debut).count();
    m.envoyees = static_cast<int>(m.latencesMs.size());
    for (const double ms : m.latencesMs)
        (ms >= 5000.0 ? m.echecs : m.acceptees) += 1;
    afficher(moteur, m);
}

// One engine: the three phases, then the accepted entries looked up in the database.
void mesurerMoteur(const Reglages& r, const std::string& moteur, const std::string& base,
                   const fs::path& dossier) {
    const int port = portLibre();
    const std::string hote = "127.0.0.1:" + std::to_string(port);
    const int aTuer = r.insertions / 2;
    const auto entrees = entreesValides(r.insertions + aTuer, hote);
    const std::vector<Envoi> premieres(entrees.begin(), entrees.begin() + r.insertions);
    const std::vector<Envoi> dernieres(entrees.begin() + r.insertions, entrees.end());
    const auto journal = dossier / (moteur + ".log");

    std::vector<std::string> acceptes;
    {
        Processus tableau = demarrerTableau(r, base, port, journal);
        Suivi libre;
        auto insertions = charger(
            "inserts", port, r.fils, r.insertions, r.secondes,
            [&](int i) { return premieres[static_cast<std::size_t>(i)].chemin; }, &premieres,
            libre);
        afficher(moteur, insertions);
        acceptes = insertions.idsAcceptes;

        auto lectures = charger(
            "board reads", port, r.fils, r.lectures, r.secondes,
            [](int) { return std::string("/"); }, nullptr, libre);
        afficher(moteur, lectures);
        auto api = charger(
            "api reads", port, r.fils, r.lectures / 5, r.secondes,
            [](int) { return std::string("/api/scores?limit=100"); }, nullptr, libre);
        afficher(moteur, api);
        mesurerSousInactifs(r, moteur, port);
        mesurerContrePlancher(r, moteur, port, dossier);

        // The same load again, with the server killed outright once half of it is answered:
        // requests are in flight at that moment, and their entries may or may not be stored.
        Suivi suivi;
        std::thread tueur([&] {
            const auto fin = Horloge::now() + std::chrono::duration<double>(r.secondes);
            while (Horloge::now() < fin && suivi.acceptees < aTuer / 2)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            tableau.tuer();
            suivi.arreter = true;
        });
        auto tuee = charger(
            "kill -9", port, r.fils, aTuer, r.secondes,
            [&](int i) { return dernieres[static_cast<std::size_t>(i)].chemin; }, &dernieres,
            suivi);
        tueur.join();
        afficher(moteur, tuee);
        acceptes.insert(acceptes.end(), tuee.idsAcceptes.begin(), tuee.idsAcceptes.end());
    }

    // Started again on the same database: it must come up, and hold every accepted entry.
    {
        Processus tableau = demarrerTableau(r, base, port, dossier / (moteur + "-restart.log"));
        const int statut = tableau.terminer();
        if (statut != 0)
            std::printf("%-10s the restarted board ended with status %d on SIGTERM\n",
                        moteur.c_str(), statut);
    }
    const auto stockage = ouvrirStockage(base);
    int perdues = 0;
    for (const auto& id : acceptes)
        if (!stockage->trouver(id))
            ++perdues;
    std::printf("%-10s after kill -9 and restart: %zu entries accepted, %lld rows stored, "
                "%d accepted entries lost\n",
                moteur.c_str(), acceptes.size(), static_cast<long long>(stockage->nombre()),
                perdues);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[]) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // each phase's line shows as it ends, even in a pipe
    Reglages r;
    std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const auto valeur = [&] { return i + 1 < args.size() ? std::stoi(args[++i]) : 0; };
        if (args[i] == "--inserts")
            r.insertions = std::clamp(valeur(), 10, 1000000);
        else if (args[i] == "--reads")
            r.lectures = std::clamp(valeur(), 10, 1000000);
        else if (args[i] == "--threads")
            r.fils = std::clamp(valeur(), 1, 64);
        else if (args[i] == "--seconds")
            r.secondes = std::clamp(valeur(), 1, 600);
        else if (args[i] == "--rate-seconds")
            r.secondesDebit = std::clamp(valeur(), 1, 60);
        else if (args[i] == "--sqlite-only")
            r.sqliteSeul = true;
        else if (r.serveur.empty())
            r.serveur = args[i];
        else {
            std::cerr << "bench_tableau_scores: unknown argument " << args[i] << '\n';
            return 2;
        }
    }
    if (r.serveur.empty()) {
        std::cerr << "usage: bench_tableau_scores <glomerix-scoreboard> [--inserts N] [--reads N] "
                     "[--threads N] [--seconds S] [--rate-seconds S] [--sqlite-only]\n";
        return 2;
    }
    r.plancher = (fs::absolute(argv[0]).parent_path() / "bench_plancher_http").string();

    DossierTemporaire dossier("glomerix-bench-scoreboard");
    std::printf("%d client threads, at most %.0f s a phase, server log one line per request\n",
                r.fils, r.secondes);
    std::printf("%-10s %-12s %8s %8s %7s %6s %8s %9s %8s %8s\n", "engine", "phase", "sent", "ok",
                "refused", "failed", "seconds", "ok/s", "p50 ms", "p99 ms");
    try {
        mesurerMoteur(r, "sqlite", "sqlite:" + (dossier.chemin() / "board.sqlite").string(),
                      dossier.chemin());
        if (r.sqliteSeul)
            return 0;
        GrappePostgres grappe;
        if (!grappe.prete()) {
            std::printf("postgresql: not measured: %s\n", grappe.raison().c_str());
            return 0;
        }
        mesurerMoteur(r, "postgresql", grappe.adresse(), dossier.chemin());
    } catch (const std::exception& e) {
        std::cerr << "bench_tableau_scores: " << e.what() << '\n';
        return 1;
    }
    std::printf("targets on 2 cores with SQLite: inserts >= 1000/s, board reads >= 5000/s, "
                "p99 < 50 ms, 0 lost\n");
    return 0;
}
