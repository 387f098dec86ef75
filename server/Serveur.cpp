// Request handlers: parse, check, act through the store, answer; refusals name their reason.
#include "Serveur.h"

#include "Pages.h"
#include "ServiceVerifie.h"

#include <cstdio>

namespace {

constexpr const char* typeHtml = "text/html; charset=utf-8";
constexpr const char* typeJson = "application/json";
constexpr int tailleTableau = 100;

// Once built, an answer is only read and is shared by pointer, so one cached answer can go to many
// requests at once.
std::shared_ptr<const ReponseHttp> reponse(int statut, const char* type, std::string corps,
                                           EntetesHttp entetes = {}) {
    auto r = std::make_shared<ReponseHttp>();
    r->statut = statut;
    r->type = type;
    r->corps = std::move(corps);
    r->entetes = std::move(entetes);
    return r;
}

std::shared_ptr<const ReponseHttp> html(int statut, std::string corps) {
    return reponse(statut, typeHtml, std::move(corps));
}

// A submission's answer is never kept by a cache: each one reports what just happened.
std::shared_ptr<const ReponseHttp> verdictHtml(int statut, std::string corps,
                                               EntetesHttp entetes = {}) {
    entetes.emplace_back("Cache-Control", "no-store");
    return reponse(statut, typeHtml, std::move(corps), std::move(entetes));
}

// "limit" of /api/scores: 1 to 100, 100 when absent.
std::optional<int> limiteDemandee(const RequeteHttp& requete) {
    const std::optional<std::string> parametre = requete.parametre("limit");
    if (!parametre)
        return tailleTableau;
    const std::string& texte = *parametre;
    // At most three digits keep stoi within int. "007" reads as 7, while "0", "-1", "1e2" and an
    // empty value are refused.
    if (texte.empty() || texte.size() > 3 ||
        texte.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const int n = std::stoi(texte);
    if (n < 1 || n > tailleTableau)
        return std::nullopt;
    return n;
}

// Copies only these four settings; the other limits keep whatever LimitesHttp initialises them to.
LimitesHttp limitesDe(const ConfigurationServeur& configuration) {
    LimitesHttp limites;
    limites.fils = configuration.fils;
    limites.derriereProxy = configuration.derriereProxy;
    limites.connexionsParAdresse = configuration.connexionsParAdresse;
    limites.delaiRequete = configuration.delaiRequete;
    return limites;
}

} // namespace

Serveur::Serveur(Stockage& stockage, ConfigurationServeur configuration, Horloge horloge,
                 Journal journal)
    : stockage_(stockage), configuration_(configuration), horloge_(std::move(horloge)),
      journal_(std::move(journal)) {
    // An empty clock or journal is replaced here, so the handlers call both without checking them.
    if (!horloge_)
        horloge_ = [] { return std::chrono::system_clock::now(); };
    if (!journal_)
        journal_ = [](const std::string& ligne) { std::fputs((ligne + "\n").c_str(), stderr); };
    // Built after journal_ is set, because the engine receives that journal and calls back into
    // repondre through this. Declared as the last member, it is also destroyed first, before the
    // cache and configuration its callbacks reach.
    http_ = std::make_unique<ServeurHttp>(
        limitesDe(configuration_), [this](const RequeteHttp& r) { return repondre(r); }, journal_);
}

Serveur::~Serveur() = default;

int Serveur::lier(const std::string& hote, int port) {
    return http_->lier(hote, port);
}

bool Serveur::ecouter() {
    return http_->ecouter();
}

void Serveur::arreter() {
    http_->arreter();
}

void Serveur::invalider() {
    // Takes the lock that viderCache expects its caller to hold.
    const std::lock_guard garde(cache_.verrou);
    viderCache();
}

void Serveur::viderCache() {
    // A render that began under the old generation will not store its result (see enCache).
    ++cache_.generation;
    cache_.page.reset();
    // Index 0 stays unused, since limits run from 1 to 100.
    cache_.json.fill(nullptr);
}

// Another server on the database, `remove` or SQL by hand may change the entries: the store's
// count of changes says so. Read at most once per delaiVerification, outside the lock.
void Serveur::verifierCache() {
    const auto maintenant = std::chrono::steady_clock::now();
    {
        const std::lock_guard garde(cache_.verrou);
        // With delaiVerification at 100 ms, at most one caller per 100 ms goes on to the store and
        // the others return here. Stamping verifie before the read keeps concurrent callers from
        // all querying the store.
        if (maintenant - cache_.verifie < configuration_.delaiVerification)
            return;
        cache_.verifie = maintenant;
    }
    // The store is asked outside the lock, so a slow database does not hold up answers already
    // served from memory.
    const std::int64_t changements = stockage_.changements();
    const std::lock_guard garde(cache_.verrou);
    if (changements != cache_.changements) {
        cache_.changements = changements;
        viderCache();
    }
}

Serveur::Reponse Serveur::repondre(const RequeteHttp& requete) {
    // Paths are compared whole and without the query. Any other path goes to the verified boards
    // when configured; a null answer from them becomes a 404.
    if (requete.chemin == "/hs/hs.php")
        return soumettre(requete);
    if (requete.chemin == "/")
        return tableau();
    if (requete.chemin == "/api/scores")
        return api(requete);
    if (requete.chemin == "/healthz")
        return sante();
    if (configuration_.verifie)
        return verifie(requete);
    return html(404, pageMessage("Not found", "There is no such page here."));
}

// The verified boards' answers; none is kept by a cache (their pages are read from the store).
Serveur::Reponse Serveur::verifie(const RequeteHttp& requete) {
    try {
        // The current time from horloge_ is passed along with the path, query and client address.
        auto r = configuration_.verifie->repondre(requete.chemin, requete.requete, requete.adresse,
                                                  horloge_());
        if (!r)
            return html(404, pageMessage("Not found", "There is no such page here."));
        r->entetes.emplace_back("Cache-Control", "no-store");
        // The verified service's answer is copied into a new shared answer; its type passes
        // through c_str and is copied again.
        return reponse(r->statut, r->type.c_str(), std::move(r->corps), std::move(r->entetes));
    } catch (const ErreurStockage& e) {
        return panne(e, html(503, pageMessage("Service unavailable", "Please try again later.")));
    }
}

Serveur::Reponse Serveur::soumettre(const RequeteHttp& requete) {
    // The form checks need no store access, so a malformed address is refused even while the
    // database is down.
    const Verdict verdict = verifierSoumission(requete.requete);
    if (verdict.refus)
        return verdictHtml(400, pageRefus(*verdict.refus));
    const Entree& entree = *verdict.entree;
    try {
        // A reload of the page answers as the first time, however late it comes.
        if (const auto deja = stockage_.trouver(entree.id)) {
            if (deja->entree == entree)
                return verdictHtml(200, pageMerci(deja->rang));
            return verdictHtml(400, pageRefus({"id", "is already used by another entry"}));
        }
        // Only an id not yet stored reaches the check of its stamp against horloge_.
        if (const auto refus = verifierHorloge(entree.id, horloge_()))
            return verdictHtml(400, pageRefus(*refus));
        // A HEAD request (a link checker, a prefetch) must change nothing.
        if (requete.methode == "HEAD")
            return verdictHtml(200, pageMessage("Score not sent yet",
                                                "Open this address in a browser to send it."));
        return enregistrer(entree, requete.adresse);
    } catch (const ErreurStockage& e) {
        return panne(e, verdictHtml(503, pageMessage("Service unavailable",
                                                     "The score could not be stored just now; "
                                                     "please reload this page in a moment.")));
    }
}

// The limit lives in the store: only an entry actually added takes from the address's quota.
Serveur::Reponse Serveur::enregistrer(const Entree& entree, const std::string& adresse) {
    // The store applies the per-address quota and the insertion in one call, given the client
    // address and insertionsParMinute.
    const Enregistrement fait =
        stockage_.enregistrer(entree, {adresse, configuration_.insertionsParMinute});
    if (fait.issue == Issue::limite)
        return verdictHtml(429,
                           pageMessage("Too many submissions",
                                       "This address has sent too many scores in the last "
                                       "minute; please try again in a minute."),
                           {{"Retry-After", "60"}});
    if (fait.issue == Issue::conflit)
        return verdictHtml(400, pageRefus({"id", "is already used by another entry"}));
    // Only an added entry clears the cached board. Any outcome other than limite, conflit or
    // ajoutee also answers with the rank and leaves the cache as it is.
    if (fait.issue == Issue::ajoutee)
        invalider();
    return verdictHtml(200, pageMerci(fait.rang));
}

// place is one slot of cache_ (the page or one JSON limit) and is read and written only under
// cache_.verrou.
template <class Rendre> Serveur::Reponse Serveur::enCache(Reponse& place, Rendre rendre) {
    verifierCache();
    std::uint64_t generation = 0;
    {
        const std::lock_guard garde(cache_.verrou);
        if (place)
            return place;
        generation = cache_.generation;
    }
    // Rendering runs unlocked, so two requests that miss at once may both render; only the write
    // to the slot is serialised.
    Reponse rendue = rendre();
    const std::lock_guard garde(cache_.verrou);
    // If an entry was added during the render (generation 4 at the start, 5 now), the result may
    // predate it. It still answers this request but is not kept.
    if (generation == cache_.generation)
        place = rendue;
    return rendue;
}

Serveur::Reponse Serveur::tableau() {
    try {
        return enCache(cache_.page, [this] {
            // The page always renders the best tailleTableau (100) entries.
            return html(200, pageTableau(stockage_.meilleurs(tailleTableau)));
        });
    } catch (const ErreurStockage& e) {
        return panne(e, html(503, pageMessage("Service unavailable", "Please try again later.")));
    }
}

Serveur::Reponse Serveur::api(const RequeteHttp& requete) {
    const auto limite = limiteDemandee(requete);
    if (!limite)
        return reponse(400, typeJson,
                       "{\"error\":\"limit must be a whole number from 1 to 100\"}\n");
    try {
        // limite lies from 1 to 100 here, an index into the 101 slots, so each limit keeps its own
        // cached JSON.
        return enCache(cache_.json[static_cast<std::size_t>(*limite)], [this, limite] {
            return reponse(200, typeJson, jsonTableau(stockage_.meilleurs(*limite)));
        });
    } catch (const ErreurStockage& e) {
        return panne(e, reponse(503, typeJson, "{\"error\":\"the database does not answer\"}\n"));
    }
}

Serveur::Reponse Serveur::sante() {
    try {
        // Never cached: each health check probes the database.
        stockage_.sonder();
        return reponse(200, "text/plain; charset=utf-8", "ok\n");
    } catch (const ErreurStockage&) {
        return reponse(503, "text/plain; charset=utf-8", "database unreachable\n");
    }
}

Serveur::Reponse Serveur::panne(const ErreurStockage& erreur, Reponse reponse) {
    // The error text is escaped and cut to 300 bytes so it stays one log line; the prepared answer
    // is returned unchanged.
    journal_("glomerix-scoreboard: database error: " + echapperJournal(erreur.what(), 300));
    return reponse;
}
