// The transport: libmicrohttpd's epoll loops in a small thread pool. The library reads each
// request by its Content-Length or chunks (a body is never taken for a request), answers pipelined
// requests in order, sends no body to HEAD and knows nothing of Range, so every page goes out
// whole. What it lacks is added here: a deadline per request, the client address behind a
// proxy, the header count cap and one bounded, escaped log line per request.
#include "ServeurHttp.h"

#include <microhttpd.h>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <ctime>
#include <set>
#include <thread>

namespace {

using Horloge = std::chrono::steady_clock;

// UTC to the second with a trailing Z. gmtime_r fills a local tm, since several pool threads may
// log at once.
std::string heureUtc() {
    const std::time_t t = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char texte[32];
    std::strftime(texte, sizeof texte, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return texte;
}

// An address of any family other than IPv4 or IPv6, or none at all, gives "?".
std::string texteAdresse(const sockaddr* adresse) {
    char texte[INET6_ADDRSTRLEN] = "?";
    if (!adresse)
        return texte;
    if (adresse->sa_family == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(adresse)->sin_addr, texte,
                  sizeof texte);
    else if (adresse->sa_family == AF_INET6)
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(adresse)->sin6_addr, texte,
                  sizeof texte);
    return texte;
}

// Accepts only a literal IPv4 or IPv6 address, never a host name, so a header cannot put arbitrary
// text into the client address.
bool estAdresseIp(const std::string& texte) {
    unsigned char octets[sizeof(in6_addr)];
    return inet_pton(AF_INET, texte.c_str(), octets) == 1 ||
           inet_pton(AF_INET6, texte.c_str(), octets) == 1;
}

// The last entry of the last X-Forwarded-For line: the one the trusted proxy appended. Entries
// before it are whatever the client wrote, and must not choose its address.
std::string derniereAdresseTransmise(const EntetesHttp& entetes) {
    // With several X-Forwarded-For lines the later one wins; the header name is matched without
    // regard to case.
    const std::string* valeur = nullptr;
    for (const auto& [nom, texte] : entetes)
        if (strcasecmp(nom.c_str(), "X-Forwarded-For") == 0)
            valeur = &texte;
    if (!valeur)
        return {};
    const std::size_t virgule = valeur->rfind(',');
    std::string derniere = valeur->substr(virgule == std::string::npos ? 0 : virgule + 1);
    const std::size_t debut = derniere.find_first_not_of(" \t");
    const std::size_t fin = derniere.find_last_not_of(" \t");
    if (debut == std::string::npos)
        return {};
    derniere = derniere.substr(debut, fin - debut + 1);
    return estAdresseIp(derniere) ? derniere : std::string();
}

// The suffix added to a request's log line. A completed request adds nothing, and read errors and
// client aborts share one label.
const char* raisonFin(MHD_RequestTerminationCode code) {
    switch (code) {
    case MHD_REQUEST_TERMINATED_COMPLETED_OK:
        return "";
    case MHD_REQUEST_TERMINATED_TIMEOUT_REACHED:
        return " timeout";
    case MHD_REQUEST_TERMINATED_DAEMON_SHUTDOWN:
        return " shutdown";
    case MHD_REQUEST_TERMINATED_READ_ERROR:
        return " client-gone";
    case MHD_REQUEST_TERMINATED_CLIENT_ABORT:
        return " client-gone";
    default:
        return " error";
    }
}

} // namespace

// Each byte outside printable ASCII, and each backslash, becomes \xHH. A newline gives "\x0A" and
// "\" gives "\x5C", so a literal "\x0A" in the input cannot pass for an escape and each entry
// stays on one line. At most longueur input bytes are kept, then "..." marks the cut.
std::string echapperJournal(std::string_view texte, std::size_t longueur) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string sur;
    for (std::size_t i = 0; i < texte.size() && i < longueur; ++i) {
        const auto c = static_cast<unsigned char>(texte[i]);
        if (c > ' ' && c < 0x7F && c != '\\') {
            sur += static_cast<char>(c);
        } else {
            sur += "\\x";
            sur += hex[c >> 4];
            sur += hex[c & 0xF];
        }
    }
    if (texte.size() > longueur)
        sur += "...";
    return sur;
}

// Returns the raw, undecoded value of the first piece whose key matches. "limit=5&limit=9" gives
// "5", "limit" alone gives an empty string, and an absent key gives nothing.
std::optional<std::string> RequeteHttp::parametre(std::string_view cle) const {
    std::size_t debut = 0;
    while (debut <= requete.size()) {
        const std::size_t fin = std::min(requete.find('&', debut), requete.size());
        const std::string_view morceau = std::string_view(requete).substr(debut, fin - debut);
        const std::size_t egal = morceau.find('=');
        if (morceau.substr(0, egal) == cle)
            return egal == std::string_view::npos ? std::string()
                                                  : std::string(morceau.substr(egal + 1));
        debut = fin + 1;
    }
    return std::nullopt;
}

// One open connection: its socket and when its current request began, for the deadline.
struct Connexion {
    // The client socket, which the deadline watch shuts down; -1 if the library gave no
    // descriptor.
    int prise = -1;
    std::string pair;
    // Reset by surFin after each answer. On a kept-alive connection, the idle time before the next
    // request counts toward that request's deadline; read and written under verrouConnexions_.
    Horloge::time_point debut = Horloge::now();
    // Set once the watch has shut the socket, so it is not shut again and its close is logged as a
    // deadline close.
    bool coupee = false;
    bool aServi = false; // at least one request was seen in full or logged
};

// One request from its first line to the end of its answer.
struct Echange {
    Connexion* connexion = nullptr;
    std::string uri;
    // "-" until the library reports a method, so a connection closed without a request still logs
    // a method field.
    std::string methode = "-";
    // The socket's peer at first; lire replaces it with the forwarded address behind a proxy.
    std::string adresse;
    std::size_t corpsRecu = 0;
    // The library calls the handler first with headers only, then once per body piece, then once
    // more; this flag singles out the first call.
    bool premierAppel = true;
    // 0 until an answer is queued through envoyer; if it is still 0, surFin asks the library for
    // the status it sent.
    int statut = 0;
    std::size_t taille = 0;
};

class ServeurHttp::Moteur {
public:
    Moteur(LimitesHttp limites, Gestionnaire gestionnaire, Journal journal)
        : limites_(limites), gestionnaire_(std::move(gestionnaire)), journal_(std::move(journal)) {
        // Behind a proxy every connection comes from the proxy's address, so the per-address cap
        // becomes 0, which the library takes as no cap.
        if (limites_.derriereProxy)
            limites_.connexionsParAdresse = 0;
    }

    ~Moteur() {
        arreter();
        // After the daemon has started, the library closes the listening socket itself; before
        // that, it is closed here.
        if (prise_ >= 0 && !demarre_)
            ::close(prise_);
    }

    int lier(const std::string& hote, int port);
    bool ecouter();
    void arreter() {
        const std::lock_guard garde(verrouArret_);
        arret_ = true;
        signalArret_.notify_all();
    }

private:
    // The library's callbacks, each sent on to the engine given as `cls`.
    static void* surUri(void* cls, const char* uri, MHD_Connection* c);
    static MHD_Result surRequete(void* cls, MHD_Connection* c, const char* url, const char* methode,
                                 const char* version, const char* corps, std::size_t* tailleCorps,
                                 void** contexte);
    static void surFin(void* cls, MHD_Connection* c, void** contexte,
                       MHD_RequestTerminationCode code);
    static void surConnexion(void* cls, MHD_Connection* c, void** contexte,
                             MHD_ConnectionNotificationCode code);

    MHD_Result traiter(MHD_Connection* c, Echange& echange, const char* methode,
                       std::size_t* tailleCorps);
    MHD_Result envoyer(MHD_Connection* c, Echange& echange, const ReponseHttp& reponse);
    MHD_Response* construire(const ReponseHttp& reponse) const;
    RequeteHttp lire(MHD_Connection* c, const Echange& echange, const char* methode) const;
    void journaliser(const Echange& echange, const char* suite) const;
    void surveillerDelais();

    LimitesHttp limites_;
    Gestionnaire gestionnaire_;
    Journal journal_;
    // The listening socket, -1 until lier binds one.
    int prise_ = -1;
    bool demarre_ = false;

    std::mutex verrouArret_;
    std::condition_variable signalArret_;
    bool arret_ = false;

    // Open connections, for the deadline watch; a connection leaves before its socket closes.
    std::mutex verrouConnexions_;
    // Raw pointers owned through the library's socket context; the set only lets the watch find
    // them.
    std::set<Connexion*> connexions_;
};

int ServeurHttp::Moteur::lier(const std::string& hote, int port) {
    // AF_UNSPEC lets the host resolve to IPv4 or IPv6 addresses; they are tried in order.
    addrinfo indices{};
    indices.ai_family = AF_UNSPEC;
    indices.ai_socktype = SOCK_STREAM;
    indices.ai_flags = AI_PASSIVE;
    addrinfo* trouvees = nullptr;
    if (getaddrinfo(hote.c_str(), std::to_string(port).c_str(), &indices, &trouvees) != 0)
        return -1;
    int lie = -1;
    // The loop stops at the first address that both binds and listens.
    for (addrinfo* a = trouvees; a && lie < 0; a = a->ai_next) {
        // Non-blocking: every thread of the pool waits on it, and only one wins each accept.
        const int prise =
            ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
        if (prise < 0)
            continue;
        const int oui = 1;
        // Lets a restarted server bind the port while the previous one's connections linger in
        // TIME_WAIT.
        setsockopt(prise, SOL_SOCKET, SO_REUSEADDR, &oui, sizeof oui);
        if (::bind(prise, a->ai_addr, a->ai_addrlen) == 0 && ::listen(prise, SOMAXCONN) == 0) {
            sockaddr_storage adresse{};
            socklen_t taille = sizeof adresse;
            // With port 0 the kernel chooses the port; getsockname reads it back so the caller
            // learns it.
            getsockname(prise, reinterpret_cast<sockaddr*>(&adresse), &taille);
            lie = ntohs(adresse.ss_family == AF_INET6
                            ? reinterpret_cast<sockaddr_in6*>(&adresse)->sin6_port
                            : reinterpret_cast<sockaddr_in*>(&adresse)->sin_port);
            prise_ = prise;
        } else {
            ::close(prise);
        }
    }
    freeaddrinfo(trouvees);
    return lie;
}

bool ServeurHttp::Moteur::ecouter() {
    {
        const std::lock_guard garde(verrouArret_);
        // An arreter() that came before ecouter() makes it return at once, as a success.
        if (arret_)
            return true;
    }
    if (prise_ < 0)
        return false;
    // The library's own inactivity timeout only backs up the deadline watch, which comes first.
    const unsigned delai = static_cast<unsigned>(limites_.delaiRequete.count()) + 2;
    // Each pool thread runs its own epoll loop on the shared listening socket, and every callback
    // receives this engine as cls.
    MHD_Daemon* demon = MHD_start_daemon(
        MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL | MHD_USE_ITC | MHD_USE_TURBO, 0, nullptr,
        nullptr, &Moteur::surRequete, this, MHD_OPTION_LISTEN_SOCKET, prise_,
        MHD_OPTION_THREAD_POOL_SIZE, static_cast<unsigned>(std::max(limites_.fils, 1)),
        MHD_OPTION_CONNECTION_LIMIT, static_cast<unsigned>(limites_.connexionsMax),
        MHD_OPTION_PER_IP_CONNECTION_LIMIT, static_cast<unsigned>(limites_.connexionsParAdresse),
        MHD_OPTION_CONNECTION_MEMORY_LIMIT, limites_.memoireParConnexion,
        MHD_OPTION_CONNECTION_TIMEOUT, delai, MHD_OPTION_URI_LOG_CALLBACK, &Moteur::surUri, this,
        MHD_OPTION_NOTIFY_COMPLETED, &Moteur::surFin, this, MHD_OPTION_NOTIFY_CONNECTION,
        &Moteur::surConnexion, this, MHD_OPTION_END);
    if (!demon)
        return false;
    demarre_ = true; // the library closes the listening socket when it stops
    // The watch waits on the same condition and flag as this thread, so arreter() ends both.
    std::thread veilleur([this] { surveillerDelais(); });
    {
        std::unique_lock verrou(verrouArret_);
        signalArret_.wait(verrou, [this] { return arret_; });
    }
    // The watch is joined before the daemon stops, so none of its shutdowns can overlap the
    // library's teardown.
    veilleur.join();
    MHD_stop_daemon(demon);
    return true;
}

// A client that trickles its request, or keeps a connection without finishing one, loses it at
// the deadline: the socket is shut down, and the library's loop closes the connection.
void ServeurHttp::Moteur::surveillerDelais() {
    const auto arrete = [this] { return arret_; };
    std::unique_lock verrou(verrouArret_);
    // wait_for releases verrouArret_ while it waits and returns true once arret_ is set, which
    // ends the loop; otherwise the connections are scanned every 250 ms. With a 10 s limit, a
    // request begun at t is cut between t+10 s and t+10.25 s.
    while (!signalArret_.wait_for(verrou, std::chrono::milliseconds(250), arrete)) {
        const auto limite = Horloge::now() - limites_.delaiRequete;
        // Taken inside verrouArret_; the other users of verrouConnexions_ in this engine take it
        // alone.
        const std::lock_guard garde(verrouConnexions_);
        for (Connexion* connexion : connexions_)
            if (!connexion->coupee && connexion->debut < limite) {
                ::shutdown(connexion->prise, SHUT_RDWR);
                connexion->coupee = true;
            }
    }
}

void ServeurHttp::Moteur::surConnexion(void* cls, MHD_Connection* c, void** contexte,
                                       MHD_ConnectionNotificationCode code) {
    auto* moteur = static_cast<Moteur*>(cls);
    // The Connexion created here is handed to the library as the socket context by raw pointer;
    // any other notification code is taken as the close, which reclaims it below.
    if (code == MHD_CONNECTION_NOTIFY_STARTED) {
        auto connexion = std::make_unique<Connexion>();
        const MHD_ConnectionInfo* fd =
            MHD_get_connection_info(c, MHD_CONNECTION_INFO_CONNECTION_FD);
        const MHD_ConnectionInfo* pair =
            MHD_get_connection_info(c, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
        connexion->prise = fd ? fd->connect_fd : -1;
        connexion->pair = texteAdresse(pair ? pair->client_addr : nullptr);
        // Each answer goes out in one write; no wait for the client's delayed acknowledgement.
        const int oui = 1;
        setsockopt(connexion->prise, IPPROTO_TCP, TCP_NODELAY, &oui, sizeof oui);
        const std::lock_guard garde(moteur->verrouConnexions_);
        moteur->connexions_.insert(connexion.get());
        *contexte = connexion.release();
        return;
    }
    // The unique_ptr takes ownership back from the context and frees the Connexion on return.
    std::unique_ptr<Connexion> connexion(static_cast<Connexion*>(*contexte));
    if (!connexion)
        return;
    {
        const std::lock_guard garde(moteur->verrouConnexions_);
        // Removed under the lock before it is freed, so the watch never reaches a freed Connexion.
        moteur->connexions_.erase(connexion.get());
    }
    // A connection that ended without a request still gets a log line with its peer and whether
    // the deadline cut it.
    if (!connexion->aServi) {
        Echange vide;
        vide.adresse = connexion->pair;
        moteur->journaliser(vide, connexion->coupee ? " closed at the deadline without a request"
                                                    : " closed without a request");
    }
}

// Called first for each request, with the raw URI. The Echange returned becomes that request's
// context, handed to surRequete and freed in surFin.
void* ServeurHttp::Moteur::surUri(void*, const char* uri, MHD_Connection* c) {
    auto echange = std::make_unique<Echange>();
    echange->uri = uri ? uri : "";
    const MHD_ConnectionInfo* info = MHD_get_connection_info(c, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
    echange->connexion = info ? static_cast<Connexion*>(info->socket_context) : nullptr;
    if (echange->connexion) {
        // Marks the connection as having seen a request, so its close adds no line of its own.
        echange->connexion->aServi = true;
        echange->adresse = echange->connexion->pair;
    }
    return echange.release();
}

MHD_Result ServeurHttp::Moteur::surRequete(void* cls, MHD_Connection* c, const char*,
                                           const char* methode, const char*, const char*,
                                           std::size_t* tailleCorps, void** contexte) {
    auto* echange = static_cast<Echange*>(*contexte);
    // MHD_NO tells the library to close the connection.
    if (!echange)
        return MHD_NO;
    return static_cast<Moteur*>(cls)->traiter(c, *echange, methode, tailleCorps);
}

void ServeurHttp::Moteur::surFin(void* cls, MHD_Connection* c, void** contexte,
                                 MHD_RequestTerminationCode code) {
    // Ownership comes back here, and clearing the context keeps the freed pointer from being
    // handed on.
    std::unique_ptr<Echange> echange(static_cast<Echange*>(*contexte));
    *contexte = nullptr;
    if (!echange)
        return;
    // Still 0 when no answer went through envoyer; the status the library sent is then read back
    // for the log.
    if (echange->statut == 0)
        if (const MHD_ConnectionInfo* info =
                MHD_get_connection_info(c, MHD_CONNECTION_INFO_HTTP_STATUS))
            echange->statut = static_cast<int>(info->http_status);
    auto* moteur = static_cast<Moteur*>(cls);
    if (echange->connexion) {
        const std::lock_guard garde(moteur->verrouConnexions_);
        echange->connexion->debut = Horloge::now(); // the next request's time starts now
    }
    moteur->journaliser(*echange, raisonFin(code));
}

MHD_Result ServeurHttp::Moteur::traiter(MHD_Connection* c, Echange& echange, const char* methode,
                                        std::size_t* tailleCorps) {
    // First call: only the method and headers are known, and each refusal is queued at once,
    // before any body arrives.
    if (echange.premierAppel) {
        echange.premierAppel = false;
        echange.methode = methode;
        ReponseHttp refus;
        refus.type = "text/plain; charset=utf-8";
        if (echange.methode != "GET" && echange.methode != "HEAD") {
            refus.statut = 405;
            refus.corps = "Only GET and HEAD are served here.\n";
            refus.entetes = {{"Allow", "GET, HEAD"}};
            return envoyer(c, echange, refus);
        }
        // With no iterator, MHD_get_connection_values returns the number of header lines.
        if (MHD_get_connection_values(c, MHD_HEADER_KIND, nullptr, nullptr) > limites_.entetesMax) {
            refus.statut = 431;
            refus.corps = "Too many header lines.\n";
            return envoyer(c, echange, refus);
        }
        const char* longueur =
            MHD_lookup_connection_value(c, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_LENGTH);
        // strtoull reads only the leading digits, so a value with none counts as 0 and passes.
        if (longueur && std::strtoull(longueur, nullptr, 10) > limites_.corpsMax) {
            refus.statut = 413;
            refus.corps = "A request here carries no body.\n";
            return envoyer(c, echange, refus);
        }
        return MHD_YES; // any body comes next, and is read and dropped
    }
    // Later calls carry body pieces. Each is counted and marked consumed by zeroing *tailleCorps,
    // and past corpsMax the connection is dropped with MHD_NO.
    if (*tailleCorps > 0) {
        echange.corpsRecu += *tailleCorps;
        *tailleCorps = 0;
        // A chunked body has no length to refuse up front: the connection is dropped instead.
        return echange.corpsRecu > limites_.corpsMax ? MHD_NO : MHD_YES;
    }
    // A call with no body data left means the request is complete; only then does the handler run.
    const RequeteHttp requete = lire(c, echange, methode);
    echange.adresse = requete.adresse;
    try {
        // The handler runs on a pool thread. Any std::exception it lets out becomes a plain 503
        // instead of a connection ended without an answer.
        const std::shared_ptr<const ReponseHttp> reponse = gestionnaire_(requete);
        return envoyer(c, echange, *reponse);
    } catch (const std::exception&) {
        ReponseHttp panne;
        panne.statut = 503;
        panne.type = "text/plain; charset=utf-8";
        panne.corps = "Service unavailable; please try again later.\n";
        return envoyer(c, echange, panne);
    }
}

RequeteHttp ServeurHttp::Moteur::lire(MHD_Connection* c, const Echange& echange,
                                      const char* methode) const {
    RequeteHttp requete;
    requete.methode = methode;
    // Only the first "?" splits path from query, so "/p?a=1?b" keeps "a=1?b" as the query; both
    // are taken from the URI as surUri received it.
    const std::size_t point = echange.uri.find('?');
    requete.chemin = echange.uri.substr(0, point);
    if (point != std::string::npos)
        requete.requete = echange.uri.substr(point + 1);
    // Headers are copied in the library's order, a repeated name once per line;
    // derniereAdresseTransmise relies on this to find the last X-Forwarded-For line.
    MHD_get_connection_values(
        c, MHD_HEADER_KIND,
        [](void* cls, MHD_ValueKind, const char* nom, const char* valeur) {
            static_cast<EntetesHttp*>(cls)->emplace_back(nom, valeur ? valeur : "");
            return MHD_YES;
        },
        &requete.entetes);
    requete.adresse = echange.adresse;
    // Without a usable forwarded address, the proxy's own address stays as the client.
    if (limites_.derriereProxy)
        if (std::string transmise = derniereAdresseTransmise(requete.entetes); !transmise.empty())
            requete.adresse = std::move(transmise);
    return requete;
}

MHD_Response* ServeurHttp::Moteur::construire(const ReponseHttp& reponse) const {
    MHD_Response* r = MHD_create_response_from_buffer(
        reponse.corps.size(), const_cast<char*>(reponse.corps.data()), MHD_RESPMEM_MUST_COPY);
    if (!r)
        return nullptr;
    if (!reponse.type.empty())
        MHD_add_response_header(r, MHD_HTTP_HEADER_CONTENT_TYPE, reponse.type.c_str());
    // No answer of this server may be shown inside another site's frame, nor sniffed.
    MHD_add_response_header(r, "X-Content-Type-Options", "nosniff");
    MHD_add_response_header(r, "X-Frame-Options", "DENY");
    MHD_add_response_header(
        r, "Content-Security-Policy",
        "default-src 'none'; style-src 'unsafe-inline'; frame-ancestors 'none'");
    MHD_add_response_header(r, "Referrer-Policy", "no-referrer");
    // The handler's headers come after the fixed ones and are added alongside them.
    for (const auto& [nom, valeur] : reponse.entetes)
        MHD_add_response_header(r, nom.c_str(), valeur.c_str());
    return r;
}

MHD_Result ServeurHttp::Moteur::envoyer(MHD_Connection* c, Echange& echange,
                                        const ReponseHttp& reponse) {
    echange.statut = reponse.statut;
    echange.taille = reponse.corps.size();
    // The built response is kept on the ReponseHttp itself and built once, even when several
    // threads send the same cached answer together; later sends queue that same object.
    std::call_once(reponse.preparation, [&] {
        if (MHD_Response* r = construire(reponse))
            reponse.preparee.reset(
                r, [](void* p) { MHD_destroy_response(static_cast<MHD_Response*>(p)); });
    });
    auto* r = static_cast<MHD_Response*>(reponse.preparee.get());
    // An answer whose response could not be built closes the connection instead of being sent.
    if (!r)
        return MHD_NO;
    return MHD_queue_response(c, static_cast<unsigned>(reponse.statut), r);
}

// The path as sent (never the query, which carries the player's e-mail address).
void ServeurHttp::Moteur::journaliser(const Echange& echange, const char* suite) const {
    const std::string chemin = echange.uri.substr(0, echange.uri.find('?'));
    std::string ligne = heureUtc() + " " + echapperJournal(echange.adresse, 64) + " " +
                        echapperJournal(echange.methode, 16);
    // A connection closed without a request has neither URI nor status, so its line ends after the
    // method.
    if (!echange.uri.empty() || echange.statut != 0)
        ligne += " " + echapperJournal(chemin.empty() ? "-" : chemin, 200) + " " +
                 (echange.statut ? std::to_string(echange.statut) : std::string("-")) + " " +
                 std::to_string(echange.taille);
    journal_(ligne + suite);
}

// Each ServeurHttp call goes straight on to this engine, built with the limits, the handler and
// the journal.
ServeurHttp::ServeurHttp(LimitesHttp limites, Gestionnaire gestionnaire, Journal journal)
    : moteur_(std::make_unique<Moteur>(limites, std::move(gestionnaire), std::move(journal))) {}

ServeurHttp::~ServeurHttp() = default;

int ServeurHttp::lier(const std::string& hote, int port) {
    return moteur_->lier(hote, port);
}

bool ServeurHttp::ecouter() {
    return moteur_->ecouter();
}

void ServeurHttp::arreter() {
    moteur_->arreter();
}
