// HTTP/1.1 on GNU libmicrohttpd: a few threads each multiplex many connections, so that slow or
// idle clients hold a connection slot, never a thread; every connection has a memory cap, every
// request a deadline. The handler sees a parsed request and returns a whole answer.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using EntetesHttp = std::vector<std::pair<std::string, std::string>>;

// A request whose head has fully arrived (any body has been read and dropped).
struct RequeteHttp {
    std::string methode; // "GET" or "HEAD": the others are answered before the handler
    std::string chemin;  // the path as sent, without its query
    std::string requete; // what follows "?", as sent
    std::string adresse; // the client: the peer, or behind a proxy the address it appended
    EntetesHttp entetes;

    // The value of the query parameter `cle` as sent (not decoded; "" for a key without "=").
    std::optional<std::string> parametre(std::string_view cle) const;
};

// A whole answer. A HEAD request gets its status and headers, without the body.
struct ReponseHttp {
    int statut = 200;
    std::string type;
    std::string corps;
    EntetesHttp entetes;

    // The library's own form of a shared answer, built at its first use and reused by every
    // connection it is sent on (a rendered page kept for many requests).
    mutable std::once_flag preparation;
    mutable std::shared_ptr<void> preparee;
};

struct LimitesHttp {
    int fils = 8;                  // threads, each serving many connections
    int connexionsMax = 800;       // open connections in all (under the default 1,024 files)
    int connexionsParAdresse = 64; // per client address; 0: no limit (a proxy's are all one)
    std::chrono::seconds delaiRequete{10}; // from the end of the last answer to the next one
    // The request line and headers must fit in it (else 414 or 431).
    std::size_t memoireParConnexion = 32 * 1024;
    std::size_t corpsMax = 4096; // larger bodies: 413
    int entetesMax = 100;        // more header lines: 431
    bool derriereProxy = false;  // the client is the last address of X-Forwarded-For
};

class ServeurHttp {
public:
    using Gestionnaire = std::function<std::shared_ptr<const ReponseHttp>(const RequeteHttp&)>;
    using Journal = std::function<void(const std::string& ligne)>;

    // `journal` receives one line per request, and one per connection closed before it sent a
    // whole request: time, client address, method, path, status, body size.
    ServeurHttp(LimitesHttp limites, Gestionnaire gestionnaire, Journal journal);
    ~ServeurHttp();
    ServeurHttp(const ServeurHttp&) = delete;
    ServeurHttp& operator=(const ServeurHttp&) = delete;

    // Binds to `hote` (a name or an address, IPv6 without brackets) and `port` (0: any free
    // port). Returns the bound port, or -1 when it cannot bind.
    int lier(const std::string& hote, int port);
    // Serves until arreter(); false if it could not start.
    bool ecouter();
    // Safe from any thread, before, while or after ecouter() runs; open connections are closed.
    void arreter();

    class Moteur;

private:
    std::unique_ptr<Moteur> moteur_;
};

// Every byte outside printable ASCII, and the backslash, as \xHH; at most `longueur` bytes of the
// text are kept (then "..."). What reaches a log line can neither forge a line nor hide bytes.
std::string echapperJournal(std::string_view texte, std::size_t longueur);
