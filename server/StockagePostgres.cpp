// PostgreSQL engine: each pooled connection prepares the statements once; a broken connection
// is dropped and replaced by the next call.
#include "StockagePostgres.h"

#include <pqxx/pqxx>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

// Held by the transaction that creates or migrates the schema, so that two servers starting
// on one database do not both create it.
constexpr int verrouSchema = 0x676c6d78;
constexpr int versionSchema = 1;

constexpr const char* schemaV1 = R"(
CREATE TABLE entries (
  seq BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  id TEXT NOT NULL UNIQUE,
  cle TEXT NOT NULL,
  name TEXT NOT NULL,
  score INTEGER NOT NULL,
  played_on DATE NOT NULL,
  location TEXT NOT NULL,
  email TEXT NOT NULL,
  comments TEXT NOT NULL,
  param1 INTEGER NOT NULL,
  param2 INTEGER NOT NULL,
  received_at TIMESTAMPTZ NOT NULL DEFAULT now()
);
CREATE INDEX entries_ranking ON entries (score DESC, seq);
)";

void preparer(pqxx::connection& c) {
    c.prepare("inserer", "INSERT INTO entries (id, cle, name, score, played_on, location, email, "
                         "comments, param1, param2) VALUES ($1, $2, $3, $4, $5::date, $6, $7, $8, "
                         "$9, $10) ON CONFLICT (id) DO NOTHING RETURNING seq");
    c.prepare("chercher", "SELECT seq, id, cle, name, score, to_char(played_on, 'YYYY-MM-DD'), "
                          "location, email, comments, param1, param2 FROM entries WHERE id = $1");
    c.prepare("rang", "SELECT 1 + (SELECT count(*) FROM entries WHERE score > $1) + (SELECT "
                      "count(*) FROM entries WHERE score = $1 AND seq < $2)");
    c.prepare("meilleurs", "SELECT name, score, to_char(played_on, 'YYYY-MM-DD'), location, "
                           "comments FROM entries ORDER BY score DESC, seq LIMIT $1");
    c.prepare("compter", "SELECT count(*) FROM entries");
}

void migrer(pqxx::connection& c) {
    pqxx::work t(c);
    t.exec_params("SELECT pg_advisory_xact_lock($1)", verrouSchema);
    t.exec("CREATE TABLE IF NOT EXISTS glomerix_schema (version INTEGER NOT NULL)");
    const pqxx::row r = t.exec1("SELECT coalesce(max(version), 0) FROM glomerix_schema");
    const int actuelle = r[0].as<int>();
    if (actuelle > versionSchema)
        throw ErreurStockage("the database was made by a newer glomerix-scoreboard (schema " +
                             std::to_string(actuelle) + ")");
    if (actuelle < 1) {
        t.exec(schemaV1);
        t.exec_params("INSERT INTO glomerix_schema (version) VALUES ($1)", 1);
    }
    t.commit();
}

std::int64_t rang(pqxx::transaction_base& t, std::int32_t score, std::int64_t numero) {
    return t.exec_prepared1("rang", score, numero)[0].as<std::int64_t>();
}

std::optional<EntreeClassee> trouverDans(pqxx::transaction_base& t, const std::string& id) {
    const pqxx::result r = t.exec_prepared("chercher", id);
    if (r.empty())
        return std::nullopt;
    const pqxx::row l = r[0];
    EntreeClassee trouvee;
    Entree& e = trouvee.entree;
    e.id = l[1].as<std::string>();
    e.cle = l[2].as<std::string>();
    e.nom = l[3].as<std::string>();
    e.score = l[4].as<std::int32_t>();
    e.date = l[5].as<std::string>();
    e.lieu = l[6].as<std::string>();
    e.email = l[7].as<std::string>();
    e.commentaires = l[8].as<std::string>();
    e.param1 = l[9].as<std::int32_t>();
    e.param2 = l[10].as<std::int32_t>();
    trouvee.rang = rang(t, e.score, l[0].as<std::int64_t>());
    return trouvee;
}

} // namespace

struct StockagePostgres::Reserve {
    std::string adresse;
    int maximum = 4;
    std::mutex verrou;
    std::condition_variable rendue;
    std::vector<std::unique_ptr<pqxx::connection>> libres;
    int ouvertes = 0;

    std::unique_ptr<pqxx::connection> ouvrir() {
        auto c = std::make_unique<pqxx::connection>(adresse);
        preparer(*c);
        return c;
    }

    // Lends a connection: a free one, a new one while under the maximum, or the next one
    // given back (waiting at most ten seconds).
    std::unique_ptr<pqxx::connection> emprunter() {
        std::unique_lock garde(verrou);
        if (!rendue.wait_for(garde, std::chrono::seconds(10),
                             [&] { return !libres.empty() || ouvertes < maximum; }))
            throw ErreurStockage("PostgreSQL: every connection stayed busy for ten seconds");
        if (!libres.empty()) {
            auto c = std::move(libres.back());
            libres.pop_back();
            return c;
        }
        ++ouvertes;
        garde.unlock();
        try {
            return ouvrir();
        } catch (...) {
            const std::lock_guard regarde(verrou);
            --ouvertes;
            rendue.notify_one();
            throw;
        }
    }

    void rendre(std::unique_ptr<pqxx::connection> c) {
        const std::lock_guard garde(verrou);
        if (c && c->is_open())
            libres.push_back(std::move(c));
        else
            --ouvertes;
        rendue.notify_one();
    }

    // Runs `travail` in one transaction on a lent connection; turns every database error into
    // ErreurStockage and drops a connection that broke.
    template <typename Travail> auto avec(Travail travail) {
        auto c = emprunter();
        try {
            pqxx::work t(*c);
            auto resultat = travail(t);
            t.commit();
            rendre(std::move(c));
            return resultat;
        } catch (const pqxx::broken_connection& e) {
            rendre(nullptr);
            throw ErreurStockage(std::string("PostgreSQL: ") + e.what());
        } catch (const std::exception& e) {
            rendre(std::move(c));
            throw ErreurStockage(std::string("PostgreSQL: ") + e.what());
        }
    }
};

StockagePostgres::StockagePostgres(const std::string& adresse, int connexions)
    : reserve_(std::make_unique<Reserve>()) {
    reserve_->adresse = adresse;
    reserve_->maximum = connexions < 1 ? 1 : connexions;
    try {
        auto c = std::make_unique<pqxx::connection>(adresse);
        migrer(*c);
        preparer(*c);
        reserve_->ouvertes = 1;
        reserve_->libres.push_back(std::move(c));
    } catch (const ErreurStockage&) {
        throw;
    } catch (const std::exception& e) {
        throw ErreurStockage(std::string("PostgreSQL: ") + e.what());
    }
}

StockagePostgres::~StockagePostgres() = default;

Enregistrement StockagePostgres::enregistrer(const Entree& entree) {
    return reserve_->avec([&](pqxx::work& t) {
        const pqxx::result r = t.exec_prepared("inserer", entree.id, entree.cle, entree.nom,
                                               entree.score, entree.date, entree.lieu, entree.email,
                                               entree.commentaires, entree.param1, entree.param2);
        if (!r.empty())
            return Enregistrement{Issue::ajoutee,
                                  rang(t, entree.score, r[0][0].as<std::int64_t>())};
        const auto deja = trouverDans(t, entree.id);
        if (deja && deja->entree == entree)
            return Enregistrement{Issue::dejaLa, deja->rang};
        return Enregistrement{Issue::conflit, 0};
    });
}

std::optional<EntreeClassee> StockagePostgres::trouver(const std::string& id) {
    return reserve_->avec([&](pqxx::work& t) { return trouverDans(t, id); });
}

std::vector<LigneTableau> StockagePostgres::meilleurs(int limite) {
    return reserve_->avec([&](pqxx::work& t) {
        std::vector<LigneTableau> lignes;
        for (const pqxx::row& l : t.exec_prepared("meilleurs", limite)) {
            LigneTableau ligne;
            ligne.rang = static_cast<std::int64_t>(lignes.size()) + 1;
            ligne.nom = l[0].as<std::string>();
            ligne.score = l[1].as<std::int32_t>();
            ligne.date = l[2].as<std::string>();
            ligne.lieu = l[3].as<std::string>();
            ligne.commentaires = l[4].as<std::string>();
            lignes.push_back(std::move(ligne));
        }
        return lignes;
    });
}

std::int64_t StockagePostgres::nombre() {
    return reserve_->avec(
        [](pqxx::work& t) { return t.exec_prepared1("compter")[0].as<std::int64_t>(); });
}

void StockagePostgres::sonder() {
    reserve_->avec([](pqxx::work& t) { return t.exec1("SELECT 1")[0].as<int>(); });
}
