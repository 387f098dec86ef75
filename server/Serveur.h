// The score board over HTTP: the submission address, the board page, its JSON and a health check.
#pragma once

#include "Stockage.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

struct ConfigurationServeur {
    int insertionsParMinute = 6; // new entries per client address, kept in the store; 0: none
    int fils = 8;                // threads answering requests
    // A reverse proxy forwards every request: the client is the last address it appended to
    // X-Forwarded-For, not the proxy's own.
    bool derriereProxy = false;
};

class Serveur {
public:
    using Horloge = std::function<std::chrono::system_clock::time_point()>;
    using Journal = std::function<void(const std::string& ligne)>;

    // Serves the entries of `stockage`, which must outlive the server. The clock checks the
    // identifiers' stamps; the journal receives one line per request (standard error by
    // default).
    Serveur(Stockage& stockage, ConfigurationServeur configuration, Horloge horloge = {},
            Journal journal = {});
    ~Serveur();
    Serveur(const Serveur&) = delete;
    Serveur& operator=(const Serveur&) = delete;

    // Binds to `hote` (a name or an address, IPv6 without brackets) and `port` (0: any free
    // port). Returns the bound port, or -1 when it cannot bind.
    int lier(const std::string& hote, int port);
    // Answers requests until arreter(); false if it could not run.
    bool ecouter();
    // Safe from any thread, before or while ecouter() runs.
    void arreter();

private:
    void soumettre(const httplib::Request& requete, httplib::Response& reponse);
    void tableau(const httplib::Request& requete, httplib::Response& reponse);
    void api(const httplib::Request& requete, httplib::Response& reponse);
    void sante(const httplib::Request& requete, httplib::Response& reponse);
    void journaliser(const httplib::Request& requete, const httplib::Response& reponse);
    std::string adresseClient(const httplib::Request& requete) const;

    class Http;
    Stockage& stockage_;
    ConfigurationServeur configuration_;
    Horloge horloge_;
    Journal journal_;
    std::unique_ptr<Http> http_;
};
