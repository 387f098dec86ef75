// The cost of storing one entry, with its rank, on a large PostgreSQL board: the board is
// filled to 10,000, 100,000 and 1,000,000 entries (generate_series, in one statement per
// step), and at each size entries with low scores (the slowest to rank when ranks are counted)
// are stored one at a time, then from several stores at once as several servers on one
// database would, each charged to its sender's limit as a server does. The floor is a bare
// insert of the same row into a table without ranks, made after each entry on a connection of
// its own, so that it meets the same load; every row prints p50, p99, and p99 as a ratio to the
// floor's p99 of the same phase.
// Everything runs on a throw-away cluster on 127.0.0.1 (fsync on, as in production); every
// phase is bounded in entries and in seconds.
//
// Usage: bench_classement_postgres [--sizes 10000,100000,1000000] [--inserts N] [--servers N]
//                                  [--seconds S] [--no-sync]
#include "GrappePostgres.h"
#include "Stockage.h"

#include <pqxx/pqxx>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using Horloge = std::chrono::steady_clock;

namespace {

struct Reglages {
    std::vector<long> tailles{10000, 100000, 1000000};
    int insertions = 400; // measured entries per phase
    int serveurs = 4;     // stores inserting at once in the shared phase
    double secondes = 30; // per phase
    // Commits without waiting for the disk: what the ranks cost in processor time alone,
    // without the shared disk's noise.
    bool sansSync = false;
};

struct Mesure {
    std::vector<double> latencesMs;
    int echecs = 0;
};

double centile(std::vector<double> v, double p) {
    if (v.empty())
        return 0;
    const auto rang = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1));
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(rang), v.end());
    return v[rang];
}

// A phase's row: its latencies, and its p50 and p99 as ratios to the floor's of the phase.
void afficher(long taille, const char* phase, const Mesure& m, const Mesure& plancher) {
    const auto rapport = [](double a, double b) { return b > 0 ? a / b : 0; };
    const double p50 = centile(m.latencesMs, 0.50);
    const double p99 = centile(m.latencesMs, 0.99);
    std::printf("%9ld %-22s %7zu %6d %8.2f %8.2f %9.1f %9.1f\n", taille, phase, m.latencesMs.size(),
                m.echecs, p50, p99, rapport(p50, centile(plancher.latencesMs, 0.50)),
                rapport(p99, centile(plancher.latencesMs, 0.99)));
}

// A measured entry: a low score, so that nearly the whole board stands above it.
Entree entree(long numero, std::mt19937& hasard) {
    Entree e;
    e.id = "bench" + std::to_string(numero);
    e.cle = "29999999";
    e.nom = "Bench";
    e.score = std::uniform_int_distribution<std::int32_t>(1, 100)(hasard);
    e.date = "2026-06-15";
    e.lieu = "Loopback";
    e.email = "bench@example";
    e.commentaires = "load test";
    e.param1 = 2;
    e.param2 = 2;
    return e;
}

// Filler rows with scores spread over 1 to 100,000, as many games' scores would be.
void remplir(pqxx::connection& c, const char* table, long de, long a) {
    pqxx::work t(c);
    t.exec("SET LOCAL synchronous_commit = off");
    t.exec_params(
        std::string("INSERT INTO ") + table +
            " (id, cle, name, score, played_on, location, email, comments, param1, "
            "param2) SELECT 'fill' || g, '29999999', 'Filler', 1 + (g * 7919) % 100000, "
            "DATE '2026-06-15', 'Loopback', 'x', '', 2, 2 FROM generate_series($1::bigint, "
            "$2::bigint) g",
        de, a);
    t.commit();
    pqxx::nontransaction(c).exec(std::string("VACUUM ANALYZE ") + table);
}

// The floor: the same row inserted bare, one transaction each, into a copy of the table with
// its indexes and nothing else; what any store of the row pays at least.
class Plancher {
public:
    explicit Plancher(const std::string& adresse) : c_(adresse) {
        c_.prepare("plancher", "INSERT INTO floor_entries (id, cle, name, score, played_on, "
                               "location, email, comments, param1, param2) VALUES ($1, $2, $3, "
                               "$4, $5::date, $6, $7, $8, $9, $10)");
    }
    void inserer(const Entree& e) {
        pqxx::work t(c_);
        t.exec_prepared("plancher", e.id, e.cle, e.nom, e.score, e.date, e.lieu, e.email,
                        e.commentaires, e.param1, e.param2);
        t.commit();
    }

private:
    pqxx::connection c_;
};

struct Phase {
    Mesure stockees;
    Mesure plancher;
};

double millisecondesDepuis(Horloge::time_point t0) {
    return std::chrono::duration<double, std::milli>(Horloge::now() - t0).count();
}

// Entries stored from `fils` threads, each with its own store (its own connections, as a
// server of its own) and its own floor connection, one floor insert after each entry, so that
// both meet the same load; until `total` entries are stored or the time is up.
Phase stocker(const std::string& adresse, int fils, int total, double secondes,
              std::atomic<long>& numero) {
    Phase p;
    std::mutex verrou;
    std::atomic<int> suivant{0};
    const auto debut = Horloge::now();
    const auto limite = debut + std::chrono::duration<double>(secondes);
    std::vector<std::thread> groupe;
    for (int f = 0; f < fils; ++f)
        groupe.emplace_back([&, f] {
            std::mt19937 hasard(static_cast<unsigned>(f + 1));
            const auto stockage = ouvrirStockage(adresse);
            Plancher plancher(adresse);
            // As a server stores them: each entry charged to its sender's allowance (one that
            // never runs out here), in the transaction that adds it.
            const Quota quota{"198.51.100." + std::to_string(f + 1), 1000000};
            Phase locale;
            while (Horloge::now() < limite && suivant++ < total) {
                const Entree e = entree(numero++, hasard);
                auto t0 = Horloge::now();
                try {
                    stockage->enregistrer(e, quota);
                    locale.stockees.latencesMs.push_back(millisecondesDepuis(t0));
                } catch (const ErreurStockage&) {
                    ++locale.stockees.echecs;
                }
                t0 = Horloge::now();
                plancher.inserer(e);
                locale.plancher.latencesMs.push_back(millisecondesDepuis(t0));
            }
            const std::lock_guard garde(verrou);
            for (auto [de, vers] : {std::pair{&locale.stockees, &p.stockees},
                                    std::pair{&locale.plancher, &p.plancher}}) {
                vers->latencesMs.insert(vers->latencesMs.end(), de->latencesMs.begin(),
                                        de->latencesMs.end());
                vers->echecs += de->echecs;
            }
        });
    for (auto& t : groupe)
        t.join();
    return p;
}

std::vector<long> lireTailles(const std::string& texte) {
    std::vector<long> tailles;
    std::stringstream flux(texte);
    std::string morceau;
    while (std::getline(flux, morceau, ','))
        tailles.push_back(std::clamp(std::stol(morceau), 1L, 5000000L));
    std::sort(tailles.begin(), tailles.end());
    return tailles;
}

void mesurer(const Reglages& r, const std::string& adresse) {
    ouvrirStockage(adresse); // the store's own schema
    pqxx::connection c(adresse);
    pqxx::nontransaction(c).exec("CREATE TABLE floor_entries (LIKE entries INCLUDING DEFAULTS "
                                 "INCLUDING INDEXES INCLUDING IDENTITY)");
    std::atomic<long> numero{0};
    long rempli = 0;
    for (const long taille : r.tailles) {
        const auto t0 = Horloge::now();
        remplir(c, "entries", rempli + 1, taille);
        remplir(c, "floor_entries", rempli + 1, taille);
        rempli = taille;
        const double secondesRemplissage =
            std::chrono::duration<double>(Horloge::now() - t0).count();
        for (const int fils : {1, r.serveurs}) {
            const Phase p = stocker(adresse, fils, r.insertions, r.secondes, numero);
            const std::string n = std::to_string(fils);
            afficher(taille, ("floor, " + n + " at once").c_str(), p.plancher, p.plancher);
            afficher(taille, (n + (fils == 1 ? " server" : " servers at once")).c_str(), p.stockees,
                     p.plancher);
        }
        std::printf("%9ld (filled in %.1f s)\n", taille, secondesRemplissage);
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char* argv[]) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Reglages r;
    std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const auto valeur = [&] { return i + 1 < args.size() ? args[++i] : std::string("0"); };
        if (args[i] == "--sizes")
            r.tailles = lireTailles(valeur());
        else if (args[i] == "--inserts")
            r.insertions = std::clamp(std::stoi(valeur()), 10, 100000);
        else if (args[i] == "--servers")
            r.serveurs = std::clamp(std::stoi(valeur()), 1, 16);
        else if (args[i] == "--seconds")
            r.secondes = std::clamp(std::stoi(valeur()), 1, 600);
        else if (args[i] == "--no-sync")
            r.sansSync = true;
        else {
            std::cerr << "usage: bench_classement_postgres [--sizes N,N,...] [--inserts N] "
                         "[--servers N] [--seconds S] [--no-sync]\n";
            return 2;
        }
    }
    GrappePostgres grappe;
    if (!grappe.prete()) {
        std::printf("postgresql: not measured: %s\n", grappe.raison().c_str());
        return 0;
    }
    std::printf("%d entries a phase at most, %.0f s a phase at most, low scores (1 to 100), "
                "commits %s\n",
                r.insertions, r.secondes,
                r.sansSync ? "not waiting for the disk" : "waiting for the disk (fsync)");
    std::printf("%9s %-22s %7s %6s %8s %8s %9s %9s\n", "entries", "phase", "stored", "failed",
                "p50 ms", "p99 ms", "p50/floor", "p99/floor");
    try {
        mesurer(r, grappe.adresse() + (r.sansSync ? "?options=-csynchronous_commit%3Doff" : ""));
    } catch (const std::exception& e) {
        std::cerr << "bench_classement_postgres: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
