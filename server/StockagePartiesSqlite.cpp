// Verified games on SQLite: one table beside the entries', statements prepared per call.
#include "StockagePartiesSqlite.h"

#include "CodageEvenements.h"
#include "NumeroPartie.h"

#include <sqlite3.h>

namespace {

// The UNIQUE constraint covers the full events text, so a second insert of the same game would
// fail. enregistrer looks first under BEGIN IMMEDIATE and never reaches it. Dates are stored as
// TEXT and compared as text.
constexpr const char* schema = R"(
CREATE TABLE IF NOT EXISTS verified_games (
  seq INTEGER PRIMARY KEY AUTOINCREMENT,
  size INTEGER NOT NULL,
  colours INTEGER NOT NULL,
  mega_shift INTEGER NOT NULL,
  extra_bubbles INTEGER NOT NULL,
  number TEXT NOT NULL,
  events TEXT NOT NULL,
  score INTEGER NOT NULL,
  name TEXT NOT NULL,
  comments TEXT NOT NULL,
  day_game TEXT,
  received_on TEXT NOT NULL,
  UNIQUE (size, colours, mega_shift, extra_bubbles, number, events)
);
CREATE INDEX IF NOT EXISTS verified_ranking
  ON verified_games (size, colours, mega_shift, extra_bubbles, score DESC, seq);
CREATE INDEX IF NOT EXISTS verified_days ON verified_games (day_game, score DESC, seq);
)";

// Same positions as lignes reads. received_on is already stored as YYYY-MM-DD text, so no
// formatting is needed.
constexpr const char* colonnesLigne = "seq, name, score, number, received_on, comments";

} // namespace

// A statement made for one call and finalised at its end; binds by position from 1.
class StockagePartiesSqlite::Instruction {
public:
    // Length -1 makes SQLite read the SQL up to its terminating null. A failed prepare throws with
    // the connection's message.
    Instruction(sqlite3* base, const char* sql) : base_(base) {
        if (sqlite3_prepare_v2(base, sql, -1, &instruction_, nullptr) != SQLITE_OK)
            throw ErreurStockage(std::string("SQLite: ") + sqlite3_errmsg(base));
    }
    ~Instruction() { sqlite3_finalize(instruction_); }
    // Copying is deleted so each statement is finalised exactly once, by the one object that
    // prepared it.
    Instruction(const Instruction&) = delete;
    Instruction& operator=(const Instruction&) = delete;

    // The int and int16 option values widen into this overload, so one binder serves scores,
    // options, limits and seqs.
    Instruction& lier(int position, std::int64_t valeur) {
        sqlite3_bind_int64(instruction_, position, valeur);
        return *this;
    }
    Instruction& lier(int position, const std::string& valeur) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so a temporary such as formaterNumero(...)
        // can be bound and destroyed before the step. The explicit length keeps any embedded null
        // bytes.
        sqlite3_bind_text(instruction_, position, valeur.data(), static_cast<int>(valeur.size()),
                          SQLITE_TRANSIENT);
        return *this;
    }
    // Binds the four options at premier..premier+3, in the column order size, colours, mega_shift,
    // extra_bubbles. size is the side derived from gridSizeChoice.
    Instruction& lierOptions(int premier, const OptionsJeu& o) {
        return lier(premier, tailleGrille(o.gridSizeChoice))
            .lier(premier + 1, o.nbColors)
            .lier(premier + 2, o.megaShift)
            .lier(premier + 3, o.extraBalls);
    }
    // True while a row is there.
    bool ligne() {
        // Any code other than ROW or DONE throws, SQLITE_BUSY and constraint failures included.
        const int rc = sqlite3_step(instruction_);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            throw ErreurStockage(std::string("SQLite: ") + sqlite3_errmsg(base_));
        return rc == SQLITE_ROW;
    }
    std::int64_t entier(int colonne) { return sqlite3_column_int64(instruction_, colonne); }
    std::string texte(int colonne) {
        // A NULL column yields an empty string rather than a null pointer.
        const auto* octets = sqlite3_column_text(instruction_, colonne);
        return octets ? reinterpret_cast<const char*>(octets) : "";
    }

private:
    sqlite3* base_;
    sqlite3_stmt* instruction_ = nullptr;
};

StockagePartiesSqlite::StockagePartiesSqlite(const std::string& chemin)
    : base_(ouvrirBaseSqlite(chemin)) {
    executer(schema);
}

StockagePartiesSqlite::~StockagePartiesSqlite() = default;

void StockagePartiesSqlite::executer(const char* sql) {
    executerSqlite(base_.get(), sql);
}

std::int64_t StockagePartiesSqlite::rang(const OptionsJeu& options, std::int32_t score,
                                         std::int64_t numero) {
    // Same rule as the PostgreSQL engine: 1 plus the higher scores plus the equal scores with a
    // smaller seq.
    Instruction i(
        base_.get(),
        "SELECT 1 + count(*) FROM verified_games WHERE size = ?1 AND colours = ?2 AND "
        "mega_shift = ?3 AND extra_bubbles = ?4 AND (score > ?5 OR (score = ?5 AND seq < ?6))");
    i.lierOptions(1, options).lier(5, score).lier(6, numero);
    // A count always yields one row, so the step's result needs no test.
    i.ligne();
    return i.entier(0);
}

// `textes`: the name and comments, a line feed between them.
std::optional<EnregistrementPartie>
StockagePartiesSqlite::trouverSansVerrou(const Rejeu& r, const std::string& textes) {
    // Takes no lock. Callers must already hold verrou_, and enregistrer also holds its
    // transaction.
    Instruction i(
        base_.get(),
        "SELECT seq, score, name, comments FROM verified_games WHERE size = ?1 AND "
        "colours = ?2 AND mega_shift = ?3 AND extra_bubbles = ?4 AND number = ?5 AND events = ?6");
    i.lierOptions(1, r.options)
        .lier(5, formaterNumero(r.graine))
        .lier(6, coderEvenements(r.evenements, tailleGrille(r.options.gridSizeChoice)));
    if (!i.ligne())
        return std::nullopt;
    // conflit when either the name or the comments differ from the stored pair.
    const Issue issue = textes == i.texte(2) + '\n' + i.texte(3) ? Issue::dejaLa : Issue::conflit;
    const std::int64_t numero = i.entier(0);
    const auto score = static_cast<std::int32_t>(i.entier(1));
    return EnregistrementPartie{issue, numero, rang(r.options, score, numero), score};
}

EnregistrementPartie StockagePartiesSqlite::enregistrer(const PartieVerifiee& p,
                                                        const std::string& recue) {
    // BEGIN IMMEDIATE takes the file's write lock at once. No other connection can store the same
    // game between this lookup and the insert, which verrou_ alone cannot ensure.
    const std::lock_guard garde(verrou_);
    executer("BEGIN IMMEDIATE");
    try {
        // A game already stored is committed and returned without an insert, so the UNIQUE
        // constraint is never hit.
        if (const auto deja = trouverSansVerrou(p.rejeu, p.nom + '\n' + p.commentaires)) {
            executer("COMMIT");
            return *deja;
        }
        Instruction i(
            base_.get(),
            "INSERT INTO verified_games (size, colours, mega_shift, extra_bubbles, number, "
            "events, score, name, comments, day_game, received_on) VALUES "
            "(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)");
        i.lierOptions(1, p.rejeu.options)
            .lier(5, formaterNumero(p.rejeu.graine))
            .lier(6, p.codeEvenements)
            .lier(7, p.score)
            .lier(8, p.nom)
            .lier(9, p.commentaires)
            .lier(11, recue);
        // When there is no day, position 10 stays unbound, which SQLite stores as NULL.
        if (p.jourDuJeu)
            i.lier(10, *p.jourDuJeu);
        i.ligne();
        // seq is the table's INTEGER PRIMARY KEY, so the last rowid on this connection is the new
        // game's number. It is read under the lock before any other insert can run.
        const std::int64_t numero = sqlite3_last_insert_rowid(base_.get());
        // Read before COMMIT, inside the same transaction, so the count includes the new row.
        const std::int64_t r = rang(p.rejeu.options, p.score, numero);
        executer("COMMIT");
        return {Issue::ajoutee, numero, r, p.score};
    } catch (...) {
        // The rollback's own result is ignored, so the original exception is the one rethrown.
        sqlite3_exec(base_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

std::optional<EnregistrementPartie>
StockagePartiesSqlite::trouver(const Rejeu& rejeu, const std::string& nom,
                               const std::string& commentaires) {
    const std::lock_guard garde(verrou_);
    return trouverSansVerrou(rejeu, nom + '\n' + commentaires);
}

std::vector<LignePartie> StockagePartiesSqlite::lignes(Instruction& i) {
    std::vector<LignePartie> v;
    while (i.ligne()) {
        LignePartie l;
        l.numero = i.entier(0);
        // Rank is position plus one, right only for queries ordered by score DESC, seq from the
        // top.
        l.rang = static_cast<std::int64_t>(v.size()) + 1;
        l.nom = i.texte(1);
        l.score = static_cast<std::int32_t>(i.entier(2));
        l.partie = i.texte(3);
        l.recue = i.texte(4);
        l.commentaires = i.texte(5);
        v.push_back(std::move(l));
    }
    return v;
}

std::vector<LignePartie> StockagePartiesSqlite::meilleures(const OptionsJeu& options, int limite) {
    const std::lock_guard garde(verrou_);
    // The temporary string lives until the end of the full expression, which covers the
    // constructor's prepare call.
    Instruction i(base_.get(),
                  (std::string("SELECT ") + colonnesLigne +
                   " FROM verified_games WHERE size = ?1 AND colours = ?2 AND mega_shift = ?3 "
                   "AND extra_bubbles = ?4 ORDER BY score DESC, seq LIMIT ?5")
                      .c_str());
    i.lierOptions(1, options).lier(5, limite);
    return lignes(i);
}

std::vector<LignePartie> StockagePartiesSqlite::duJour(const std::string& jour, int limite) {
    const std::lock_guard garde(verrou_);
    Instruction i(base_.get(),
                  (std::string("SELECT ") + colonnesLigne +
                   " FROM verified_games WHERE day_game = ?1 ORDER BY score DESC, seq LIMIT ?2")
                      .c_str());
    // The day is compared as text, so it must be written exactly as stored, YYYY-MM-DD.
    i.lier(1, jour).lier(2, limite);
    return lignes(i);
}

std::optional<Rejeu> StockagePartiesSqlite::rejeu(std::int64_t numero) {
    const std::lock_guard garde(verrou_);
    Instruction i(base_.get(),
                  "SELECT size, colours, mega_shift, extra_bubbles, number, events, score "
                  "FROM verified_games WHERE seq = ?1");
    i.lier(1, numero);
    if (!i.ligne())
        return std::nullopt;
    // The integers are narrowed here; rejeuStocke then checks that the values make a valid replay.
    return rejeuStocke(static_cast<int>(i.entier(0)), static_cast<int>(i.entier(1)),
                       static_cast<int>(i.entier(2)), static_cast<int>(i.entier(3)), i.texte(4),
                       i.texte(5), static_cast<std::int32_t>(i.entier(6)));
}
