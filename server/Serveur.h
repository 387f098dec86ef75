// The score board over HTTP: the submission address, the board page, its JSON and a health check.
#pragma once

#include "ServeurHttp.h"
#include "Stockage.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

class ServiceVerifie;

struct ConfigurationServeur {
    int insertionsParMinute = 6; // new entries per client address, kept in the store; 0: none
    int fils = 8;                // threads, each serving many connections
    // A reverse proxy forwards every request: the client is the last address it appended to
    // X-Forwarded-For, not the proxy's own.
    bool derriereProxy = false;
    int connexionsParAdresse = 64; // open connections per client address (none behind a proxy)
    std::chrono::seconds delaiRequete{10}; // a request must arrive whole within it
    // How often the store's count of changes is read while the rendered board is served from
    // memory: an entry stored by this server shows at once, one stored or removed by another
    // process (another server, `remove`, SQL by hand) within this time.
    std::chrono::milliseconds delaiVerification{100};
    // The verified boards under /verified and /api/verified; none when null. Must outlive the
    // server.
    ServiceVerifie* verifie = nullptr;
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
    // Safe from any thread, before, while or after ecouter() runs: an ecouter() that has not
    // started yet returns at once.
    void arreter();
    // The board changed: the next reads render it afresh.
    void invalider();

private:
    using Reponse = std::shared_ptr<const ReponseHttp>;
    Reponse repondre(const RequeteHttp& requete);
    Reponse soumettre(const RequeteHttp& requete);
    Reponse enregistrer(const Entree& entree, const std::string& adresse);
    Reponse tableau();
    Reponse api(const RequeteHttp& requete);
    Reponse sante();
    Reponse verifie(const RequeteHttp& requete);
    Reponse panne(const ErreurStockage& erreur, Reponse reponse);

    // The last rendered board and JSON answers, until the entries change.
    struct Cache {
        std::mutex verrou;
        std::chrono::steady_clock::time_point verifie; // when changements() was last read
        std::int64_t changements = -1;                 // what it said then
        // Moves at each invalidation: a render begun before it is not kept.
        std::uint64_t generation = 0;
        Reponse page;
        std::array<Reponse, 101> json; // by limit
    };
    void verifierCache();
    void viderCache(); // with cache_.verrou held
    template <class Rendre> Reponse enCache(Reponse& place, Rendre rendre);

    Stockage& stockage_;
    ConfigurationServeur configuration_;
    Horloge horloge_;
    Journal journal_;
    Cache cache_;
    std::unique_ptr<ServeurHttp> http_;
};
