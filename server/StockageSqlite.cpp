// SQLite engine: prepared statements made once, transactions that take the write lock up front.
#include "StockageSqlite.h"

#include <sqlite3.h>

#include <array>

namespace {

// Version 1: the entries and the index the board is read through.
constexpr const char* schemaV1 = R"(
CREATE TABLE entries (
  seq INTEGER PRIMARY KEY AUTOINCREMENT,
  id TEXT NOT NULL UNIQUE,
  cle TEXT NOT NULL,
  name TEXT NOT NULL,
  score INTEGER NOT NULL,
  played_on TEXT NOT NULL,
  location TEXT NOT NULL,
  email TEXT NOT NULL,
  comments TEXT NOT NULL,
  param1 INTEGER NOT NULL,
  param2 INTEGER NOT NULL,
  received_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%SZ', 'now'))
);
CREATE INDEX entries_ranking ON entries (score DESC, seq);
)";

// Version 2: the ranks and the limit on new entries live in the file, kept by triggers, so
// that entries removed, even by hand, leave no stale rank, and every process on the file sees
// the same ones. rank_counts counts the entries per block of scores at four levels (level L:
// per value of score >> 8L); the entries above a score are the sum of at most 255 blocks per
// level. entries_edits counts the rows removed or changed: with the number of entries, it
// tells that the board changed. removed_entries keeps what moderation took off the board, and
// the identifiers that may not come back (a reload of the player's page would store it again).
constexpr const char* schemaV2 = R"(
CREATE TABLE rank_counts (
  level INTEGER NOT NULL,
  block INTEGER NOT NULL,
  n INTEGER NOT NULL,
  PRIMARY KEY (level, block)
) WITHOUT ROWID;
INSERT INTO rank_counts (level, block, n)
  SELECT 0, score, count(*) FROM entries GROUP BY 2
  UNION ALL SELECT 1, score >> 8, count(*) FROM entries GROUP BY 2
  UNION ALL SELECT 2, score >> 16, count(*) FROM entries GROUP BY 2
  UNION ALL SELECT 3, score >> 24, count(*) FROM entries GROUP BY 2;
CREATE TABLE entries_edits (n INTEGER NOT NULL);
INSERT INTO entries_edits VALUES (0);
CREATE TRIGGER entries_added AFTER INSERT ON entries BEGIN
  INSERT INTO rank_counts (level, block, n) VALUES
    (0, NEW.score, 1), (1, NEW.score >> 8, 1), (2, NEW.score >> 16, 1), (3, NEW.score >> 24, 1)
    ON CONFLICT (level, block) DO UPDATE SET n = n + excluded.n;
END;
CREATE TRIGGER entries_removed AFTER DELETE ON entries BEGIN
  INSERT INTO rank_counts (level, block, n) VALUES
    (0, OLD.score, -1), (1, OLD.score >> 8, -1), (2, OLD.score >> 16, -1), (3, OLD.score >> 24, -1)
    ON CONFLICT (level, block) DO UPDATE SET n = n + excluded.n;
  UPDATE entries_edits SET n = n + 1;
END;
CREATE TRIGGER entries_changed AFTER UPDATE ON entries BEGIN
  INSERT INTO rank_counts (level, block, n) VALUES
    (0, OLD.score, -1), (1, OLD.score >> 8, -1), (2, OLD.score >> 16, -1), (3, OLD.score >> 24, -1)
    ON CONFLICT (level, block) DO UPDATE SET n = n + excluded.n;
  INSERT INTO rank_counts (level, block, n) VALUES
    (0, NEW.score, 1), (1, NEW.score >> 8, 1), (2, NEW.score >> 16, 1), (3, NEW.score >> 24, 1)
    ON CONFLICT (level, block) DO UPDATE SET n = n + excluded.n;
  UPDATE entries_edits SET n = n + 1;
END;
CREATE TABLE submission_quota (
  address TEXT PRIMARY KEY,
  tokens REAL NOT NULL,
  refreshed REAL NOT NULL -- julianday
);
CREATE INDEX submission_quota_refreshed ON submission_quota (refreshed);
CREATE TABLE removed_entries (
  seq INTEGER NOT NULL,
  id TEXT NOT NULL UNIQUE,
  cle TEXT NOT NULL,
  name TEXT NOT NULL,
  score INTEGER NOT NULL,
  played_on TEXT NOT NULL,
  location TEXT NOT NULL,
  email TEXT NOT NULL,
  comments TEXT NOT NULL,
  param1 INTEGER NOT NULL,
  param2 INTEGER NOT NULL,
  received_at TEXT NOT NULL,
  removed_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%SZ', 'now'))
);
)";

// Each version's changes, applied in order from the file's own version.
constexpr std::array<const char*, 2> versions{schemaV1, schemaV2};

// Above a score: at each level, the blocks above its own within the block of the level over
// it; then the equal scores that came earlier.
constexpr const char* sqlRang = R"(SELECT 1 + coalesce((SELECT sum(n) FROM (
    SELECT n FROM rank_counts WHERE level = 0 AND block > ?1 AND block <= (?1 | 255)
    UNION ALL SELECT n FROM rank_counts
      WHERE level = 1 AND block > (?1 >> 8) AND block <= ((?1 >> 8) | 255)
    UNION ALL SELECT n FROM rank_counts
      WHERE level = 2 AND block > (?1 >> 16) AND block <= ((?1 >> 16) | 255)
    UNION ALL SELECT n FROM rank_counts WHERE level = 3 AND block > (?1 >> 24))), 0)
  + (SELECT count(*) FROM entries WHERE score = ?1 AND seq < ?2))";

// The rank of an entry just added in the open write transaction: every other entry came
// earlier, so it is the number of entries of at least its score, itself counted, read from the
// counts alone however many share its score.
constexpr const char* sqlRangNouvelle = R"(SELECT coalesce(sum(n), 0) FROM (
    SELECT n FROM rank_counts WHERE level = 0 AND block >= ?1 AND block <= (?1 | 255)
    UNION ALL SELECT n FROM rank_counts
      WHERE level = 1 AND block > (?1 >> 8) AND block <= ((?1 >> 8) | 255)
    UNION ALL SELECT n FROM rank_counts
      WHERE level = 2 AND block > (?1 >> 16) AND block <= ((?1 >> 16) | 255)
    UNION ALL SELECT n FROM rank_counts WHERE level = 3 AND block > (?1 >> 24)))";

// A token bucket per address; nothing changes when it holds less than one entry.
constexpr const char* sqlDebiter = R"(INSERT INTO submission_quota (address, tokens, refreshed)
  VALUES (?1, ?2 - 1, julianday('now'))
  ON CONFLICT (address) DO UPDATE SET
    tokens = min(?2, tokens + (julianday('now') - refreshed) * 86400 * ?2 / 60) - 1,
    refreshed = julianday('now')
  WHERE min(?2, tokens + (julianday('now') - refreshed) * 86400 * ?2 / 60) >= 1)";

std::string texte(sqlite3_stmt* instruction, int colonne) {
    const auto* octets = sqlite3_column_text(instruction, colonne);
    return octets ? reinterpret_cast<const char*>(octets) : "";
}

void lierTexte(sqlite3_stmt* instruction, int position, const std::string& valeur) {
    sqlite3_bind_text(instruction, position, valeur.data(), static_cast<int>(valeur.size()),
                      SQLITE_TRANSIENT);
}

// Resets a statement on every way out of a call, so that it holds no lock afterwards.
class Remise {
public:
    explicit Remise(sqlite3_stmt* instruction) : instruction_(instruction) {}
    ~Remise() {
        sqlite3_reset(instruction_);
        sqlite3_clear_bindings(instruction_);
    }
    Remise(const Remise&) = delete;
    Remise& operator=(const Remise&) = delete;

private:
    sqlite3_stmt* instruction_;
};

} // namespace

StockageSqlite::StockageSqlite(const std::string& chemin) : base_(ouvrirBaseSqlite(chemin)) {
    migrer();
    debut_ = preparer("BEGIN IMMEDIATE");
    valider_ = preparer("COMMIT");
    annuler_ = preparer("ROLLBACK");
    inserer_ = preparer("INSERT INTO entries (id, cle, name, score, played_on, location, email, "
                        "comments, param1, param2) SELECT ?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10 "
                        "WHERE NOT EXISTS (SELECT 1 FROM removed_entries WHERE id = ?1) "
                        "ON CONFLICT (id) DO NOTHING");
    chercher_ = preparer("SELECT seq, id, cle, name, score, played_on, location, email, comments, "
                         "param1, param2 FROM entries WHERE id = ?1");
    garder_ = preparer("INSERT INTO removed_entries (seq, id, cle, name, score, played_on, "
                       "location, email, comments, param1, param2, received_at) SELECT seq, id, "
                       "cle, name, score, played_on, location, email, comments, param1, param2, "
                       "received_at FROM entries WHERE id = ?1 ON CONFLICT (id) DO NOTHING");
    retirer_ = preparer("DELETE FROM entries WHERE id = ?1 RETURNING seq, id, cle, name, score, "
                        "played_on, location, email, comments, param1, param2");
    rang_ = preparer(sqlRang);
    rangNouvelle_ = preparer(sqlRangNouvelle);
    debiter_ = preparer(sqlDebiter);
    // A bucket untouched for a minute is full again, the same as no bucket.
    oublier_ = preparer("DELETE FROM submission_quota WHERE refreshed < julianday('now') - 1.0 / "
                        "1440");
    meilleurs_ = preparer("SELECT name, score, played_on, location, comments FROM entries ORDER "
                          "BY score DESC, seq LIMIT ?1");
    compter_ = preparer("SELECT coalesce(sum(n), 0) FROM rank_counts WHERE level = 3");
    changements_ = preparer("SELECT coalesce(sum(n), 0) + 2 * (SELECT n FROM entries_edits) FROM "
                            "rank_counts WHERE level = 3");
    sonder_ = preparer("SELECT count(*) FROM (SELECT 1 FROM entries LIMIT 1)");
}

StockageSqlite::~StockageSqlite() {
    // Statements go before the connection they belong to.
    for (Instruction* i :
         {&debut_, &valider_, &annuler_, &inserer_, &chercher_, &garder_, &retirer_, &rang_,
          &rangNouvelle_, &debiter_, &oublier_, &meilleurs_, &compter_, &changements_, &sonder_})
        i->reset();
}

StockageSqlite::Instruction StockageSqlite::preparer(const char* sql) {
    sqlite3_stmt* instruction = nullptr;
    if (sqlite3_prepare_v3(base_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &instruction,
                           nullptr) != SQLITE_OK)
        throw ErreurStockage(std::string("cannot prepare a statement: ") +
                             sqlite3_errmsg(base_.get()));
    return Instruction(instruction);
}

void StockageSqlite::executer(const char* sql) {
    executerSqlite(base_.get(), sql);
}

void StockageSqlite::migrer() {
    executer("BEGIN IMMEDIATE");
    try {
        const Instruction version = preparer("PRAGMA user_version");
        sqlite3_step(version.get());
        const int actuelle = sqlite3_column_int(version.get(), 0);
        if (actuelle > static_cast<int>(versions.size()))
            throw ErreurStockage("the database was made by a newer glomerix-scoreboard (schema " +
                                 std::to_string(actuelle) + ")");
        for (int v = actuelle + 1; v <= static_cast<int>(versions.size()); ++v) {
            executer(versions[static_cast<std::size_t>(v - 1)]);
            executer(("PRAGMA user_version = " + std::to_string(v)).c_str());
        }
        executer("COMMIT");
    } catch (...) {
        sqlite3_exec(base_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

int StockageSqlite::pas(sqlite3_stmt* instruction) {
    const int rc = sqlite3_step(instruction);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw ErreurStockage(std::string("SQLite: ") + sqlite3_errmsg(base_.get()));
    return rc;
}

void StockageSqlite::pasSeul(sqlite3_stmt* instruction) {
    const Remise remise(instruction);
    pas(instruction);
}

template <typename Travail> auto StockageSqlite::transaction(Travail travail) {
    pasSeul(debut_.get());
    try {
        bool valider = true;
        auto resultat = travail(valider);
        pasSeul(valider ? valider_.get() : annuler_.get());
        return resultat;
    } catch (...) {
        const Remise remise(annuler_.get());
        sqlite3_step(annuler_.get());
        throw;
    }
}

Enregistrement StockageSqlite::enregistrer(const Entree& entree, const Quota& quota) {
    const std::lock_guard garde(verrou_);
    const Enregistrement fait = transaction([&](bool& valider) {
        {
            sqlite3_stmt* ins = inserer_.get();
            const Remise remise(ins);
            lierTexte(ins, 1, entree.id);
            lierTexte(ins, 2, entree.cle);
            lierTexte(ins, 3, entree.nom);
            sqlite3_bind_int(ins, 4, entree.score);
            lierTexte(ins, 5, entree.date);
            lierTexte(ins, 6, entree.lieu);
            lierTexte(ins, 7, entree.email);
            lierTexte(ins, 8, entree.commentaires);
            sqlite3_bind_int(ins, 9, entree.param1);
            sqlite3_bind_int(ins, 10, entree.param2);
            pas(ins);
        }
        if (sqlite3_changes(base_.get()) != 1) {
            // Already there: a reload, or another entry under this identifier; it costs nothing.
            const auto deja = trouverSansVerrou(entree.id);
            if (deja && deja->entree == entree)
                return Enregistrement{Issue::dejaLa, deja->rang};
            return Enregistrement{Issue::conflit, 0};
        }
        if (quota.parMinute > 0 && !debiter(quota)) {
            valider = false; // the entry goes with the refused charge
            return Enregistrement{Issue::limite, 0};
        }
        return Enregistrement{Issue::ajoutee, rangNouvelle(entree.score)};
    });
    if (fait.issue == Issue::ajoutee && quota.parMinute > 0 && ++debits_ % 256 == 0) {
        // The entry is stored whatever becomes of the tidying: the next one tries again.
        const Remise remise(oublier_.get());
        sqlite3_step(oublier_.get());
    }
    return fait;
}

bool StockageSqlite::debiter(const Quota& quota) {
    sqlite3_stmt* d = debiter_.get();
    const Remise remise(d);
    lierTexte(d, 1, titulaireQuota(quota.adresse));
    sqlite3_bind_double(d, 2, quota.parMinute);
    pas(d);
    return sqlite3_changes(base_.get()) == 1;
}

std::int64_t StockageSqlite::rang(std::int32_t score, std::int64_t numero) {
    sqlite3_stmt* r = rang_.get();
    const Remise remise(r);
    sqlite3_bind_int(r, 1, score);
    sqlite3_bind_int64(r, 2, numero);
    if (pas(r) != SQLITE_ROW)
        throw ErreurStockage("SQLite: no rank");
    return sqlite3_column_int64(r, 0);
}

std::int64_t StockageSqlite::rangNouvelle(std::int32_t score) {
    sqlite3_stmt* r = rangNouvelle_.get();
    const Remise remise(r);
    sqlite3_bind_int(r, 1, score);
    if (pas(r) != SQLITE_ROW)
        throw ErreurStockage("SQLite: no rank");
    return sqlite3_column_int64(r, 0);
}

std::optional<EntreeClassee> StockageSqlite::trouver(const std::string& id) {
    const std::lock_guard garde(verrou_);
    return trouverSansVerrou(id);
}

// The fields of an entry, from a row that starts with seq and follows the order of "chercher".
Entree StockageSqlite::entreeDe(sqlite3_stmt* l) {
    Entree e;
    e.id = texte(l, 1);
    e.cle = texte(l, 2);
    e.nom = texte(l, 3);
    e.score = sqlite3_column_int(l, 4);
    e.date = texte(l, 5);
    e.lieu = texte(l, 6);
    e.email = texte(l, 7);
    e.commentaires = texte(l, 8);
    e.param1 = sqlite3_column_int(l, 9);
    e.param2 = sqlite3_column_int(l, 10);
    return e;
}

std::optional<EntreeClassee> StockageSqlite::trouverSansVerrou(const std::string& id) {
    sqlite3_stmt* ch = chercher_.get();
    std::int64_t numero = 0;
    EntreeClassee trouvee;
    {
        const Remise remise(ch);
        lierTexte(ch, 1, id);
        if (pas(ch) == SQLITE_DONE)
            return std::nullopt;
        numero = sqlite3_column_int64(ch, 0);
        trouvee.entree = entreeDe(ch);
    }
    trouvee.rang = rang(trouvee.entree.score, numero);
    return trouvee;
}

std::optional<Entree> StockageSqlite::retirer(const std::string& id) {
    const std::lock_guard garde(verrou_);
    return transaction([&](bool&) -> std::optional<Entree> {
        {
            const Remise remise(garder_.get());
            lierTexte(garder_.get(), 1, id);
            pas(garder_.get());
        }
        sqlite3_stmt* r = retirer_.get();
        const Remise remise(r);
        lierTexte(r, 1, id);
        if (pas(r) == SQLITE_DONE)
            return std::nullopt;
        Entree retiree = entreeDe(r);
        // RETURNING hands its rows out before the deletion is done: step to the end.
        while (pas(r) == SQLITE_ROW) {
        }
        return retiree;
    });
}

std::vector<LigneTableau> StockageSqlite::meilleurs(int limite) {
    const std::lock_guard garde(verrou_);
    sqlite3_stmt* m = meilleurs_.get();
    const Remise remise(m);
    sqlite3_bind_int(m, 1, limite);
    std::vector<LigneTableau> lignes;
    while (pas(m) == SQLITE_ROW) {
        LigneTableau ligne;
        ligne.rang = static_cast<std::int64_t>(lignes.size()) + 1;
        ligne.nom = texte(m, 0);
        ligne.score = sqlite3_column_int(m, 1);
        ligne.date = texte(m, 2);
        ligne.lieu = texte(m, 3);
        ligne.commentaires = texte(m, 4);
        lignes.push_back(std::move(ligne));
    }
    return lignes;
}

std::int64_t StockageSqlite::valeur(sqlite3_stmt* instruction) {
    const std::lock_guard garde(verrou_);
    const Remise remise(instruction);
    if (pas(instruction) != SQLITE_ROW)
        throw ErreurStockage("SQLite: no value");
    return sqlite3_column_int64(instruction, 0);
}

std::int64_t StockageSqlite::nombre() {
    return valeur(compter_.get());
}

std::int64_t StockageSqlite::changements() {
    return valeur(changements_.get());
}

void StockageSqlite::sonder() {
    valeur(sonder_.get());
}
