// Verified submissions a second on the SQLite engine: finished games of 10x10 and 30x30, each sent
// as the game sends it (adresseEnvoiVerifie) to a glomerix-scoreboard this program starts on a
// free port of 127.0.0.1, from a few client threads with kept-alive connections. Every phase is
// bounded in games and in time. Beside it, the floor: the same games checked and played again in
// this process alone (no HTTP, no store). Prints figures; asserts nothing.
//
//   bench_verifie [--games N] [--threads N] [--seconds S]
#include "EnvoiVerifie.h"
#include "Grille.h"
#include "NouvellesPartie.h"
#include "Partie.h"
#include "SoumissionVerifiee.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using Horloge = std::chrono::steady_clock;

// Defaults for the three command-line options; main raises each given value to at least 1, so no
// phase runs with zero games, threads or seconds.
struct Reglages {
    int parties = 2000; // games per board size
    int fils = 4;
    double secondes = 30;
};

// A finished game played by a greedy-ish simple player: the first group found, from a random
// cell on, until the end. The address the game would open for it.
std::string partieFinie(const OptionsJeu& options, std::uint64_t graine) {
    // The game reports its news to a sink that is given to Partie.
    NouvellesMuettes muettes;
    Partie p(muettes);
    p.nouvellePartie(options, graine);
    // The player's random source uses the game's seed, so each seed always yields the same game
    // and the same address.
    std::mt19937_64 alea(graine);
    const int n = p.cote();
    while (!p.terminee()) {
        // A random starting cell; the loop below wraps from it over all n*n cells, so every cell
        // is tried once before giving up.
        const int depart = static_cast<int>(alea() % static_cast<unsigned>(n * n));
        bool joue = false;
        for (int k = 0; k < n * n && !joue; ++k) {
            const int c = (depart + k) % (n * n);
            // Cells are numbered row by row from 0 and coordinates start at 1: with n = 10, cell
            // 23 is x = 4, y = 3.
            const int x = c % n + 1, y = c / n + 1;
            if (p.grille()
                    .getSelection(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), false)
                    .count() >= 2) {
                p.jouer(x, y);
                p.jouer(x, y);
                joue = true;
            }
        }
        // The game is not over, but no group of two or more cells was found: the caller skips this
        // seed.
        if (!joue)
            return {};
    }
    const Rejeu r{options, graine, p.evenements(), p.score()};
    const std::string a = adresseEnvoiVerifie(r, {U"Bench", U"load"}, "127.0.0.1");
    // Keeps only the path and query from "/verified" on, the part sent in the request line.
    return a.substr(a.find("/verified"));
}

// One kept-alive HTTP/1.1 connection to 127.0.0.1; answers read by Content-Length.
class Connexion {
public:
    explicit Connexion(int port) : port_(port) {}
    ~Connexion() { fermer(); }
    // The status, or -1 when the exchange failed.
    int get(const std::string& cible) {
        // Two attempts: if the server has closed a kept-alive connection, the first one fails and
        // the second reconnects.
        for (int essai = 0; essai < 2; ++essai) {
            if (prise_ < 0 && !ouvrir())
                return -1;
            const std::string demande = "GET " + cible + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
            // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a
            // SIGPIPE. A partial send counts as a failure.
            if (::send(prise_, demande.data(), demande.size(), MSG_NOSIGNAL) ==
                static_cast<ssize_t>(demande.size())) {
                const int statut = lireReponse();
                if (statut > 0)
                    return statut;
            }
            // Closing forces a new connection on the next attempt.
            fermer();
        }
        return -1;
    }

private:
    bool ouvrir() {
        prise_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<std::uint16_t>(port_));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const int un = 1;
        ::setsockopt(prise_, IPPROTO_TCP, TCP_NODELAY, &un, sizeof un);
        if (::connect(prise_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
            fermer();
            return false;
        }
        // Bytes left over from an earlier connection must not be read as part of this one's
        // answer.
        tampon_.clear();
        return true;
    }
    void fermer() {
        if (prise_ >= 0)
            ::close(prise_);
        prise_ = -1;
    }
    // False on end of stream or error, which makes the whole exchange fail.
    bool lirePlus() {
        char bloc[16384];
        const ssize_t n = ::recv(prise_, bloc, sizeof bloc, 0);
        if (n <= 0)
            return false;
        tampon_.append(bloc, static_cast<std::size_t>(n));
        return true;
    }
    int lireReponse() {
        std::size_t fin;
        while ((fin = tampon_.find("\r\n\r\n")) == std::string::npos)
            if (!lirePlus())
                return -1;
        const std::string tete = tampon_.substr(0, fin);
        int statut = -1;
        // "HTTP/1.1 200 OK" gives 200; if the status line does not match, the status stays -1.
        std::sscanf(tete.c_str(), "HTTP/1.%*d %d", &statut);
        std::size_t longueur = 0;
        // Only these two spellings are looked for; without a length the body is taken as empty.
        for (const char* cle : {"Content-Length:", "content-length:"})
            if (const auto p = tete.find(cle); p != std::string::npos)
                longueur = std::strtoul(tete.c_str() + p + std::strlen(cle), nullptr, 10);
        // A header ending at offset 100 with a 50-byte body needs 154 bytes buffered.
        while (tampon_.size() < fin + 4 + longueur)
            if (!lirePlus())
                return -1;
        // Only this answer is dropped; any bytes after it stay for the next read.
        tampon_.erase(0, fin + 4 + longueur);
        return statut;
    }

    int port_;
    int prise_ = -1;
    std::string tampon_;
};

// Counts of answers by kind, and the time the phase took. Each latency is in milliseconds, sorted
// once all threads are done.
struct Bilan {
    int envoyes = 0, acceptes = 0, refuses = 0, echoues = 0;
    double secondes = 0;
    std::vector<double> ms;
};

Bilan envoyer(int port, const std::vector<std::string>& cibles, const Reglages& r) {
    Bilan bilan;
    std::mutex verrou;
    // Each thread takes the next index, so each address is sent by one thread only.
    std::atomic<std::size_t> suivante{0};
    const auto debut = Horloge::now();
    const auto limite = debut + std::chrono::duration<double>(r.secondes);
    std::vector<std::thread> fils;
    for (int f = 0; f < r.fils; ++f)
        fils.emplace_back([&] {
            Connexion c(port);
            Bilan local;
            // Both the count and the deadline are checked before each request, so a request
            // started just before the limit still completes.
            for (std::size_t i; (i = suivante++) < cibles.size() && Horloge::now() < limite;) {
                const auto t0 = Horloge::now();
                const int statut = c.get(cibles[i]);
                local.ms.push_back(
                    std::chrono::duration<double, std::milli>(Horloge::now() - t0).count());
                ++local.envoyes;
                (statut == 200 ? local.acceptes : statut > 0 ? local.refuses : local.echoues)++;
            }
            // Each thread merges its own totals once, at its end, so the lock is not taken per
            // request.
            const std::lock_guard g(verrou);
            bilan.envoyes += local.envoyes;
            bilan.acceptes += local.acceptes;
            bilan.refuses += local.refuses;
            bilan.echoues += local.echoues;
            bilan.ms.insert(bilan.ms.end(), local.ms.begin(), local.ms.end());
        });
    for (auto& f : fils)
        f.join();
    bilan.secondes = std::chrono::duration<double>(Horloge::now() - debut).count();
    std::sort(bilan.ms.begin(), bilan.ms.end());
    return bilan;
}

// Nearest rank, without interpolation: with 200 values, q = 0.99 picks index 198 and q = 0.5 picks
// index 100. An empty list gives 0.
double centile(const std::vector<double>& v, double q) {
    return v.empty() ? 0
                     : v[std::min(v.size() - 1,
                                  static_cast<std::size_t>(q * static_cast<double>(v.size())))];
}

// Starts the server on a free port; its pid and port, or a pid of -1.
std::pair<pid_t, int> demarrerServeur(const std::filesystem::path& dossier) {
    const std::string journal = (dossier / "server.log").string();
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The child's stderr goes to the log, where the parent looks for the address the server
        // prints.
        std::freopen(journal.c_str(), "w", stderr);
        ::execl(GLOMERIX_SCOREBOARD, GLOMERIX_SCOREBOARD, "--listen", "127.0.0.1:0", "--database",
                ("sqlite:" + (dossier / "scores.sqlite").string()).c_str(), "--verified-rate-limit",
                "0", "--rate-limit", "0", static_cast<char*>(nullptr));
        // Reached only if execl fails. _Exit leaves the parent's copied stdio buffers unflushed.
        std::_Exit(127);
    }
    // Polls the log every 50 ms, for about five seconds in all.
    for (int essai = 0; essai < 100; ++essai) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::ifstream f(journal);
        const std::string texte((std::istreambuf_iterator<char>(f)), {});
        if (const auto p = texte.find("http://127.0.0.1:"); p != std::string::npos)
            return {pid, std::atoi(texte.c_str() + p + 17)};
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return {-1, 0};
}

} // namespace

int main(int argc, char** argv) {
    Reglages r;
    // Options are read as pairs; unknown names are ignored, and so is a last argument with no
    // value.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string o = argv[i];
        if (o == "--games")
            r.parties = std::max(1, std::atoi(argv[i + 1]));
        else if (o == "--threads")
            r.fils = std::max(1, std::atoi(argv[i + 1]));
        else if (o == "--seconds")
            r.secondes = std::max(1.0, std::atof(argv[i + 1]));
    }
    // One folder per process, holding the database and the server log; it is removed at the end.
    const auto dossier = std::filesystem::temp_directory_path() /
                         ("glomerix-bench-verifie-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dossier);
    const auto [pid, port] = demarrerServeur(dossier);
    if (pid < 0) {
        std::fprintf(stderr, "bench_verifie: the server did not start\n");
        return 1;
    }
    std::printf(
        "verified submissions on SQLite, %d client threads, loopback, shared 2-core machine\n",
        r.fils);
    std::printf("%-6s %7s %7s %7s %6s %8s %9s %8s %8s %9s %7s\n", "board", "events", "sent", "ok",
                "other", "seconds", "ok/s", "p50 ms", "p99 ms", "floor/s", "x floor");
    // The 30x30 phase uses a tenth of the games, and at least one.
    for (const auto& [taille, parties] :
         {std::pair{"10x10 (default)", r.parties},
          {"30x30 (rock'n roll !!)", std::max(1, r.parties / 10)}}) {
        OptionsJeu o;
        o.gridSizeChoice = taille;
        o.megaShift =
            0; // games that end; Mega Shift and extra bubbles may go on for thousands of moves
        std::vector<std::string> cibles;
        std::size_t evenements = 0;
        // Seeds are multiples of 7919, and at most 99999 are tried, so fewer games than asked for
        // may be collected.
        for (std::uint64_t g = 1; static_cast<int>(cibles.size()) < parties && g < 100000; ++g)
            if (auto c = partieFinie(o, g * 7919); !c.empty())
                cibles.push_back(std::move(c));
        // The floor: the same checks and replays in this process, one thread, bounded likewise.
        const auto t0 = Horloge::now();
        std::size_t plancher = 0;
        evenements = 0;
        for (const std::string& c : cibles) {
            // The text after '?' is the query string of the address.
            const VerdictVerifie v =
                verifierPartie(c.substr(c.find('?') + 1), std::chrono::sys_days{});
            // Events are counted only for games that passed the check.
            evenements += v.partie ? v.partie->rejeu.evenements.size() : 0;
            ++plancher;
            // The time bound is checked after each game, so at least one game is checked.
            if (Horloge::now() - t0 > std::chrono::duration<double>(r.secondes))
                break;
        }
        // Rate of games checked, whether or not each passed.
        const double parSecondePlancher =
            static_cast<double>(plancher) /
            std::chrono::duration<double>(Horloge::now() - t0).count();
        const Bilan b = envoyer(port, cibles, r);
        // Only accepted submissions count toward the rate.
        const double parSeconde = b.acceptes / b.secondes;
        // The %-6.5s format cuts the size label to five characters, such as "10x10". The events
        // column is the average per checked game, and the last column compares the HTTP rate with
        // the floor.
        std::printf("%-6.5s %7zu %7d %7d %6d %8.2f %9.0f %8.2f %8.2f %9.0f %7.2f\n", taille,
                    evenements / std::max<std::size_t>(plancher, 1), b.envoyes, b.acceptes,
                    b.refuses + b.echoues, b.secondes, parSeconde, centile(b.ms, 0.5),
                    centile(b.ms, 0.99), parSecondePlancher, parSeconde / parSecondePlancher);
    }
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
    // Removes the database and log; the server was stopped and waited for just before.
    std::filesystem::remove_all(dossier);
    return 0;
}
