// Request handlers: parse, check, act through the store, answer; refusals name their reason.
#include "Serveur.h"

#include "Pages.h"

#include <httplib.h>
#include <sys/socket.h>

#include <cstdio>
#include <ctime>

namespace {

constexpr const char* typeHtml = "text/html; charset=utf-8";
constexpr int tailleTableau = 100;

void repondreHtml(httplib::Response& reponse, int statut, const std::string& html) {
    reponse.status = statut;
    reponse.set_content(html, typeHtml);
}

std::string heureUtc() {
    const std::time_t t = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char texte[32];
    std::strftime(texte, sizeof texte, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return texte;
}

std::string requeteDe(const httplib::Request& requete) {
    const std::size_t point = requete.target.find('?');
    return point == std::string::npos ? std::string() : requete.target.substr(point + 1);
}

// "limit" of /api/scores: 1 to 100, 100 when absent.
std::optional<int> limiteDemandee(const httplib::Request& requete) {
    if (!requete.has_param("limit"))
        return tailleTableau;
    const std::string texte = requete.get_param_value("limit");
    if (texte.empty() || texte.size() > 3 ||
        texte.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const int n = std::stoi(texte);
    if (n < 1 || n > tailleTableau)
        return std::nullopt;
    return n;
}

} // namespace

// The library's server, with a deeper queue of waiting connections than it asks for itself.
class Serveur::Http : public httplib::Server {
public:
    void approfondirFile() {
        const auto prise = svr_sock_.load();
        if (prise != INVALID_SOCKET)
            ::listen(prise, SOMAXCONN);
    }
};

Serveur::Serveur(Stockage& stockage, ConfigurationServeur configuration, Horloge horloge,
                 Journal journal)
    : stockage_(stockage), configuration_(configuration), horloge_(std::move(horloge)),
      journal_(std::move(journal)), http_(std::make_unique<Http>()) {
    if (!horloge_)
        horloge_ = [] { return std::chrono::system_clock::now(); };
    if (!journal_)
        journal_ = [](const std::string& ligne) { std::fputs((ligne + "\n").c_str(), stderr); };
    const int fils = std::max(configuration_.fils, 1);
    // The library takes ownership of the queue it is handed.
    http_->new_task_queue = [fils] { return new httplib::ThreadPool(static_cast<size_t>(fils)); };
    http_->set_payload_max_length(4096);
    http_->set_keep_alive_max_count(100);
    // Headers and body leave in separate writes: without this, on a kept-alive connection the
    // body waits for the client's delayed acknowledgement, some 40 ms per answer.
    http_->set_tcp_nodelay(true);
    http_->set_default_headers(
        {{"X-Content-Type-Options", "nosniff"},
         {"Content-Security-Policy", "default-src 'none'; style-src 'unsafe-inline'"},
         {"Referrer-Policy", "no-referrer"}});

    using httplib::Request, httplib::Response;
    http_->Get("/hs/hs.php", [this](const Request& q, Response& r) { soumettre(q, r); });
    http_->Get("/", [this](const Request& q, Response& r) { tableau(q, r); });
    http_->Get("/api/scores", [this](const Request& q, Response& r) { api(q, r); });
    http_->Get("/healthz", [this](const Request& q, Response& r) { sante(q, r); });
    http_->set_error_handler(httplib::Server::HandlerWithResponse([](const Request&, Response& r) {
        if (!r.body.empty())
            return httplib::Server::HandlerResponse::Unhandled;
        const bool introuvable = r.status == 404;
        r.set_content(pageMessage(introuvable ? "Not found" : "Bad request",
                                  introuvable ? "There is no such page here."
                                              : "The request could not be understood."),
                      typeHtml);
        return httplib::Server::HandlerResponse::Handled;
    }));
    http_->set_exception_handler([](const Request&, Response& r, std::exception_ptr) {
        repondreHtml(r, 503, pageMessage("Service unavailable", "Please try again later."));
    });
    http_->set_logger([this](const Request& q, const Response& r) { journaliser(q, r); });
}

Serveur::~Serveur() = default;

int Serveur::lier(const std::string& hote, int port) {
    const bool lie =
        port == 0 ? (port = http_->bind_to_any_port(hote)) > 0 : http_->bind_to_port(hote, port);
    if (!lie)
        return -1;
    http_->approfondirFile();
    return port;
}

bool Serveur::ecouter() {
    return http_->listen_after_bind();
}

void Serveur::arreter() {
    http_->stop();
}

void Serveur::soumettre(const httplib::Request& requete, httplib::Response& reponse) {
    reponse.set_header("Cache-Control", "no-store");
    const Verdict verdict = verifierSoumission(requeteDe(requete));
    if (verdict.refus)
        return repondreHtml(reponse, 400, pageRefus(*verdict.refus));
    const Entree& entree = *verdict.entree;
    try {
        // A reload of the page answers as the first time, however late it comes.
        if (const auto deja = stockage_.trouver(entree.id)) {
            if (deja->entree == entree)
                return repondreHtml(reponse, 200, pageMerci(deja->rang));
            return repondreHtml(reponse, 400,
                                pageRefus({"id", "is already used by another entry"}));
        }
        if (const auto refus = verifierHorloge(entree.id, horloge_()))
            return repondreHtml(reponse, 400, pageRefus(*refus));
        const Enregistrement fait = stockage_.enregistrer(
            entree, {adresseClient(requete), configuration_.insertionsParMinute});
        if (fait.issue == Issue::limite) {
            reponse.set_header("Retry-After", "60");
            return repondreHtml(reponse, 429,
                                pageMessage("Too many submissions",
                                            "This address has sent too many scores in the last "
                                            "minute; please try again in a minute."));
        }
        if (fait.issue == Issue::conflit)
            return repondreHtml(reponse, 400,
                                pageRefus({"id", "is already used by another entry"}));
        repondreHtml(reponse, 200, pageMerci(fait.rang));
    } catch (const ErreurStockage& e) {
        journal_("glomerix-scoreboard: database error: " + std::string(e.what()));
        repondreHtml(reponse, 503,
                     pageMessage("Service unavailable",
                                 "The score could not be stored just now; please reload this page "
                                 "in a moment."));
    }
}

void Serveur::tableau(const httplib::Request&, httplib::Response& reponse) {
    try {
        repondreHtml(reponse, 200, pageTableau(stockage_.meilleurs(tailleTableau)));
    } catch (const ErreurStockage& e) {
        journal_("glomerix-scoreboard: database error: " + std::string(e.what()));
        repondreHtml(reponse, 503, pageMessage("Service unavailable", "Please try again later."));
    }
}

void Serveur::api(const httplib::Request& requete, httplib::Response& reponse) {
    const auto limite = limiteDemandee(requete);
    if (!limite) {
        reponse.status = 400;
        reponse.set_content("{\"error\":\"limit must be a whole number from 1 to 100\"}\n",
                            "application/json");
        return;
    }
    try {
        reponse.set_content(jsonTableau(stockage_.meilleurs(*limite)), "application/json");
    } catch (const ErreurStockage& e) {
        journal_("glomerix-scoreboard: database error: " + std::string(e.what()));
        reponse.status = 503;
        reponse.set_content("{\"error\":\"the database does not answer\"}\n", "application/json");
    }
}

void Serveur::sante(const httplib::Request&, httplib::Response& reponse) {
    try {
        stockage_.sonder();
        reponse.set_content("ok\n", "text/plain");
    } catch (const ErreurStockage& e) {
        reponse.status = 503;
        reponse.set_content("database unreachable\n", "text/plain");
    }
}

std::string Serveur::adresseClient(const httplib::Request& requete) const {
    if (!configuration_.derriereProxy || !requete.has_header("X-Forwarded-For"))
        return requete.remote_addr;
    // Only the last entry is the proxy's own word; the ones before it came from the client.
    const std::string chaine = requete.get_header_value("X-Forwarded-For");
    const std::size_t virgule = chaine.rfind(',');
    std::string derniere = chaine.substr(virgule == std::string::npos ? 0 : virgule + 1);
    const std::size_t debut = derniere.find_first_not_of(' ');
    const std::size_t fin = derniere.find_last_not_of(' ');
    if (debut == std::string::npos)
        return requete.remote_addr;
    return derniere.substr(debut, std::min<std::size_t>(fin - debut + 1, 64));
}

// The path only: the query carries the player's e-mail address, which is not logged. Bytes that
// could forge or break a line of the log are replaced.
void Serveur::journaliser(const httplib::Request& requete, const httplib::Response& reponse) {
    std::string chemin = requete.path.substr(0, 200);
    for (char& c : chemin)
        if (c == ' ')
            c = '?';
    std::string ligne = heureUtc() + " " + adresseClient(requete) + " " + requete.method + " " +
                        chemin + " " + std::to_string(reponse.status) + " " +
                        std::to_string(reponse.body.size());
    for (char& c : ligne)
        if ((c >= 0 && c < ' ') || c == 0x7F)
            c = '?';
    journal_(ligne);
}
