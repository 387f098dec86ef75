// PostgreSQL engine: each pooled connection prepares the statements once; a broken connection
// is dropped and replaced by the next call.
#include "StockagePostgres.h"

#include <pqxx/pqxx>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

// Held by the transaction that creates or migrates the schema, so that two servers starting
// on one database do not both create it.
constexpr int verrouSchema = 0x676c6d78;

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

// Version 2: the ranks and the limit on new entries move into the database, where every
// server on it sees the same ones.
//
// rank_counts counts the entries per block of scores at four levels: level L holds, per
// value of score >> 8L, how many entries have it. The entries above a score are then the sum
// of at most 255 blocks per level instead of a count over the entries themselves. Triggers
// keep it, so entries added or removed by hand count too. Each connection writes the rows of
// its own shard (its process number modulo 8): servers adding entries at once do not wait on
// each other's counters, and a reader adds the shards up.
//
// entries_edits counts the rows removed or changed (a truncation counts as removing them
// all), which with the number of entries tells that the board changed.
//
// removed_entries keeps what moderation took off the board: what was removed and when, and
// the identifiers that may not come back (a reload of the player's page would store it again).
constexpr const char* schemaV2 = R"(
CREATE TABLE rank_counts (
  level SMALLINT NOT NULL,
  block INTEGER NOT NULL,
  shard SMALLINT NOT NULL,
  n BIGINT NOT NULL,
  PRIMARY KEY (level, block, shard)
);
INSERT INTO rank_counts (level, block, shard, n)
  SELECT lv, score >> (8 * lv), 0, count(*) FROM entries, generate_series(0, 3) lv GROUP BY 1, 2;
CREATE TABLE entries_edits (n BIGINT NOT NULL);
INSERT INTO entries_edits VALUES (0);

CREATE FUNCTION glomerix_count_entries() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF TG_OP IN ('INSERT', 'UPDATE') THEN
    INSERT INTO rank_counts AS r (level, block, shard, n)
      SELECT lv, score >> (8 * lv), pg_backend_pid() % 8, count(*)
      FROM added, generate_series(0, 3) lv GROUP BY 1, 2 ORDER BY 1, 2
      ON CONFLICT (level, block, shard) DO UPDATE SET n = r.n + excluded.n;
  END IF;
  IF TG_OP IN ('DELETE', 'UPDATE') THEN
    INSERT INTO rank_counts AS r (level, block, shard, n)
      SELECT lv, score >> (8 * lv), pg_backend_pid() % 8, -count(*)
      FROM removed, generate_series(0, 3) lv GROUP BY 1, 2 ORDER BY 1, 2
      ON CONFLICT (level, block, shard) DO UPDATE SET n = r.n + excluded.n;
    UPDATE entries_edits SET n = n + (SELECT count(*) FROM removed);
  END IF;
  RETURN NULL;
END $$;
CREATE TRIGGER entries_added AFTER INSERT ON entries REFERENCING NEW TABLE AS added
  FOR EACH STATEMENT EXECUTE FUNCTION glomerix_count_entries();
CREATE TRIGGER entries_removed AFTER DELETE ON entries REFERENCING OLD TABLE AS removed
  FOR EACH STATEMENT EXECUTE FUNCTION glomerix_count_entries();
CREATE TRIGGER entries_changed AFTER UPDATE ON entries
  REFERENCING OLD TABLE AS removed NEW TABLE AS added
  FOR EACH STATEMENT EXECUTE FUNCTION glomerix_count_entries();

CREATE FUNCTION glomerix_empty_counts() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  UPDATE entries_edits
    SET n = n + 1 + (SELECT coalesce(sum(n), 0) FROM rank_counts WHERE level = 3);
  DELETE FROM rank_counts;
  RETURN NULL;
END $$;
CREATE TRIGGER entries_emptied AFTER TRUNCATE ON entries
  FOR EACH STATEMENT EXECUTE FUNCTION glomerix_empty_counts();

CREATE TABLE submission_quota (
  address TEXT PRIMARY KEY,
  tokens DOUBLE PRECISION NOT NULL,
  refreshed TIMESTAMPTZ NOT NULL
);
CREATE INDEX submission_quota_refreshed ON submission_quota (refreshed);

CREATE TABLE removed_entries (
  LIKE entries,
  removed_at TIMESTAMPTZ NOT NULL DEFAULT now(),
  UNIQUE (id)
);
)";

// Each version's changes, applied in order from the database's own version.
constexpr std::array<const char*, 2> versions{schemaV1, schemaV2};

// How many entries have a score above `s` (with `niveau0` ">"), or at least `s` (">="): at each
// level, the blocks above its own within the block of the level over it.
std::string texteAuDessus(const std::string& s, const std::string& niveau0) {
    return "coalesce((SELECT sum(n) FROM rank_counts WHERE (level = 0 AND block " + niveau0 + " " +
           s + " AND block <= (" + s + " | 255)) OR (level = 1 AND block > (" + s +
           " >> 8) AND block <= ((" + s + " >> 8) | 255)) OR (level = 2 AND block > (" + s +
           " >> 16) AND block <= ((" + s + " >> 16) | 255)) OR (level = 3 AND block > (" + s +
           " >> 24))), 0)::bigint";
}

// The rank of a stored entry (score, seq): 1 + the entries above it + the equal scores that
// came earlier.
std::string texteRang(const std::string& s, const std::string& seq) {
    return "1 + " + texteAuDessus(s, ">") +
           " + (SELECT count(*) FROM entries e WHERE e.score = " + s + " AND e.seq < " + seq + ")";
}

void preparer(pqxx::connection& c) {
    // The rank comes with the insertion, in one statement. Its snapshot holds neither the new
    // entry nor its counts, and every entry it holds came earlier (one committed before the
    // statement began drew its seq before it): the rank is 1 + the entries of at least its
    // score, read from the counts alone, however many share its score.
    c.prepare("inserer", "WITH ins AS (INSERT INTO entries (id, cle, name, score, played_on, "
                         "location, email, comments, param1, param2) SELECT $1::text, $2::text, "
                         "$3::text, $4::integer, $5::date, $6::text, $7::text, $8::text, "
                         "$9::integer, $10::integer WHERE NOT EXISTS (SELECT 1 FROM "
                         "removed_entries WHERE id = $1::text) ON CONFLICT (id) DO NOTHING "
                         "RETURNING score) SELECT 1 + " +
                             texteAuDessus("ins.score", ">=") + " FROM ins");
    c.prepare("chercher", "SELECT seq, id, cle, name, score, to_char(played_on, 'YYYY-MM-DD'), "
                          "location, email, comments, param1, param2 FROM entries WHERE id = $1");
    c.prepare("retirer", R"(WITH gone AS (DELETE FROM entries WHERE id = $1 RETURNING *),
      kept AS (INSERT INTO removed_entries (seq, id, cle, name, score, played_on, location, email,
                                            comments, param1, param2, received_at)
        SELECT seq, id, cle, name, score, played_on, location, email, comments, param1, param2,
               received_at FROM gone
        ON CONFLICT (id) DO NOTHING)
      SELECT seq, id, cle, name, score, to_char(played_on, 'YYYY-MM-DD'), location, email,
             comments, param1, param2 FROM gone)");
    c.prepare("rang", "SELECT " + texteRang("$1::integer", "$2::bigint"));
    c.prepare("meilleurs", "SELECT name, score, to_char(played_on, 'YYYY-MM-DD'), location, "
                           "comments FROM entries ORDER BY score DESC, seq LIMIT $1");
    c.prepare("compter", "SELECT coalesce(sum(n), 0)::bigint FROM rank_counts WHERE level = 3");
    c.prepare("changements", "SELECT coalesce(sum(n), 0)::bigint + 2 * (SELECT n FROM "
                             "entries_edits) FROM rank_counts WHERE level = 3");
    // A token bucket per address, on the database's clock; no row comes back when the bucket
    // holds less than one entry. The row lock makes servers charging one address take turns.
    c.prepare("debiter", R"(INSERT INTO submission_quota AS q (address, tokens, refreshed)
      VALUES ($1, $2::float8 - 1, clock_timestamp())
      ON CONFLICT (address) DO UPDATE SET
        tokens = least($2::float8, q.tokens + extract(epoch FROM clock_timestamp() - q.refreshed)
                                              * $2::float8 / 60) - 1,
        refreshed = clock_timestamp()
      WHERE least($2::float8, q.tokens + extract(epoch FROM clock_timestamp() - q.refreshed)
                                         * $2::float8 / 60) >= 1
      RETURNING tokens)");
    // A bucket untouched for a minute is full again, the same as no bucket.
    c.prepare("oublier", "DELETE FROM submission_quota WHERE refreshed < clock_timestamp() - "
                         "interval '1 minute'");
}

void migrer(pqxx::connection& c) {
    pqxx::work t(c);
    t.exec_params("SELECT pg_advisory_xact_lock($1)", verrouSchema);
    t.exec("CREATE TABLE IF NOT EXISTS glomerix_schema (version INTEGER NOT NULL)");
    const pqxx::row r = t.exec1("SELECT coalesce(max(version), 0) FROM glomerix_schema");
    const int actuelle = r[0].as<int>();
    if (actuelle > static_cast<int>(versions.size()))
        throw ErreurStockage("the database was made by a newer glomerix-scoreboard (schema " +
                             std::to_string(actuelle) + ")");
    for (int v = actuelle + 1; v <= static_cast<int>(versions.size()); ++v) {
        t.exec(versions[static_cast<std::size_t>(v - 1)]);
        t.exec_params("INSERT INTO glomerix_schema (version) VALUES ($1)", v);
    }
    t.commit();
}

std::int64_t rang(pqxx::transaction_base& t, std::int32_t score, std::int64_t numero) {
    return t.exec_prepared1("rang", score, numero)[0].as<std::int64_t>();
}

// The fields of an entry, from a row that starts with seq and follows the order of "chercher".
Entree entreeDe(const pqxx::row& l) {
    Entree e;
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
    return e;
}

std::optional<EntreeClassee> trouverDans(pqxx::transaction_base& t, const std::string& id) {
    const pqxx::result r = t.exec_prepared("chercher", id);
    if (r.empty())
        return std::nullopt;
    EntreeClassee trouvee{entreeDe(r[0]), 0};
    trouvee.rang = rang(t, trouvee.entree.score, r[0][0].as<std::int64_t>());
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

    // Runs `travail` on a lent connection; turns every database error into ErreurStockage
    // and drops a connection that broke.
    template <typename Travail> auto avecConnexion(Travail travail) {
        auto c = emprunter();
        try {
            auto resultat = travail(*c);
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

    // Runs `travail` in one transaction, committed when it returns.
    template <typename Travail> auto avec(Travail travail) {
        return avecConnexion([&](pqxx::connection& c) {
            pqxx::work t(c);
            auto resultat = travail(t);
            t.commit();
            return resultat;
        });
    }

    // Counts the charges, to clear the buckets that refilled now and then.
    std::atomic<unsigned> debits = 0;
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

namespace {

// Without a limit, one statement outside any transaction block: one round trip.
template <typename Transaction>
Enregistrement ajouter(pqxx::connection& c, const Entree& entree, const Quota& quota) {
    Transaction t(c);
    const pqxx::result r = t.exec_prepared("inserer", entree.id, entree.cle, entree.nom,
                                           entree.score, entree.date, entree.lieu, entree.email,
                                           entree.commentaires, entree.param1, entree.param2);
    Enregistrement resultat{Issue::conflit, 0};
    if (r.empty()) {
        // Already there: a copy that lost the race, or a reload; it costs nothing.
        const auto deja = trouverDans(t, entree.id);
        if (deja && deja->entree == entree)
            resultat = {Issue::dejaLa, deja->rang};
    } else if (quota.parMinute > 0 &&
               t.exec_prepared("debiter", titulaireQuota(quota.adresse), quota.parMinute).empty()) {
        t.abort(); // the entry goes with the refused charge
        return {Issue::limite, 0};
    } else {
        resultat = {Issue::ajoutee, r[0][0].as<std::int64_t>()};
    }
    t.commit();
    return resultat;
}

} // namespace

Enregistrement StockagePostgres::enregistrer(const Entree& entree, const Quota& quota) {
    const auto fait = reserve_->avecConnexion([&](pqxx::connection& c) {
        return quota.parMinute > 0 ? ajouter<pqxx::work>(c, entree, quota)
                                   : ajouter<pqxx::nontransaction>(c, entree, quota);
    });
    if (fait.issue == Issue::ajoutee && quota.parMinute > 0 && ++reserve_->debits % 256 == 0) {
        // The entry is stored whatever becomes of the tidying: the next one tries again.
        try {
            reserve_->avec(
                [](pqxx::work& t) { return t.exec_prepared0("oublier").affected_rows(); });
        } catch (const ErreurStockage&) {
        }
    }
    return fait;
}

std::optional<EntreeClassee> StockagePostgres::trouver(const std::string& id) {
    return reserve_->avec([&](pqxx::work& t) { return trouverDans(t, id); });
}

std::optional<Entree> StockagePostgres::retirer(const std::string& id) {
    return reserve_->avec([&](pqxx::work& t) -> std::optional<Entree> {
        const pqxx::result r = t.exec_prepared("retirer", id);
        if (r.empty())
            return std::nullopt;
        return entreeDe(r[0]);
    });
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

std::int64_t StockagePostgres::changements() {
    return reserve_->avec(
        [](pqxx::work& t) { return t.exec_prepared1("changements")[0].as<std::int64_t>(); });
}

void StockagePostgres::sonder() {
    reserve_->avec([](pqxx::work& t) { return t.exec1("SELECT 1")[0].as<int>(); });
}
