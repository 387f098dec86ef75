// SQLite engine: prepared statements made once, transactions that take the write lock up front.
#include "StockageSqlite.h"

#include <sqlite3.h>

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
PRAGMA user_version = 1;
)";
constexpr int versionSchema = 1;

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

void StockageSqlite::Fermeture::operator()(sqlite3* base) const {
    sqlite3_close_v2(base);
}

void StockageSqlite::Fermeture::operator()(sqlite3_stmt* instruction) const {
    sqlite3_finalize(instruction);
}

StockageSqlite::StockageSqlite(const std::string& chemin) {
    sqlite3* base = nullptr;
    const int rc =
        sqlite3_open_v2(chemin.c_str(), &base,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    base_.reset(base);
    if (rc != SQLITE_OK)
        throw ErreurStockage("cannot open " + chemin + ": " +
                             (base ? sqlite3_errmsg(base) : sqlite3_errstr(rc)));
    sqlite3_busy_timeout(base, 5000);
    // WAL lets readers of other processes work during a write; NORMAL syncs at checkpoints,
    // which keeps every committed entry through a crash of the process.
    executer("PRAGMA journal_mode = WAL");
    executer("PRAGMA synchronous = NORMAL");
    migrer();
    debut_ = preparer("BEGIN IMMEDIATE");
    valider_ = preparer("COMMIT");
    annuler_ = preparer("ROLLBACK");
    inserer_ = preparer("INSERT INTO entries (id, cle, name, score, played_on, location, email, "
                        "comments, param1, param2) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, "
                        "?10) ON CONFLICT (id) DO NOTHING");
    chercher_ = preparer("SELECT seq, id, cle, name, score, played_on, location, email, comments, "
                         "param1, param2 FROM entries WHERE id = ?1");
    meilleurs_ = preparer("SELECT name, score, played_on, location, comments FROM entries ORDER "
                          "BY score DESC, seq LIMIT ?1");
    compter_ = preparer("SELECT count(*) FROM entries");
    sonder_ = preparer("SELECT count(*) FROM (SELECT 1 FROM entries LIMIT 1)");
    chargerClassement();
}

void StockageSqlite::chargerClassement() {
    const Instruction tout = preparer("SELECT score, seq FROM entries");
    int rc = 0;
    while ((rc = sqlite3_step(tout.get())) == SQLITE_ROW)
        classement_.ajouter(sqlite3_column_int(tout.get(), 0), sqlite3_column_int64(tout.get(), 1));
    if (rc != SQLITE_DONE)
        throw ErreurStockage(std::string("SQLite: ") + sqlite3_errmsg(base_.get()));
}

StockageSqlite::~StockageSqlite() {
    // Statements go before the connection they belong to.
    debut_.reset();
    valider_.reset();
    annuler_.reset();
    inserer_.reset();
    chercher_.reset();
    meilleurs_.reset();
    compter_.reset();
    sonder_.reset();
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
    char* message = nullptr;
    if (sqlite3_exec(base_.get(), sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string raison = message ? message : "unknown error";
        sqlite3_free(message);
        throw ErreurStockage("SQLite: " + raison);
    }
}

void StockageSqlite::migrer() {
    executer("BEGIN IMMEDIATE");
    try {
        const Instruction version = preparer("PRAGMA user_version");
        sqlite3_step(version.get());
        const int actuelle = sqlite3_column_int(version.get(), 0);
        if (actuelle > versionSchema)
            throw ErreurStockage("the database was made by a newer glomerix-scoreboard (schema " +
                                 std::to_string(actuelle) + ")");
        if (actuelle < 1)
            executer(schemaV1);
        executer("COMMIT");
    } catch (...) {
        sqlite3_exec(base_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

Enregistrement StockageSqlite::enregistrer(const Entree& entree) {
    const std::lock_guard garde(verrou_);
    const auto pas = [&](sqlite3_stmt* instruction) {
        const int rc = sqlite3_step(instruction);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW)
            throw ErreurStockage(std::string("SQLite: ") + sqlite3_errmsg(base_.get()));
        return rc;
    };
    {
        const Remise remise(debut_.get());
        pas(debut_.get());
    }
    try {
        Enregistrement resultat;
        std::int64_t numero = 0;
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
        if (sqlite3_changes(base_.get()) == 1) {
            numero = sqlite3_last_insert_rowid(base_.get());
        } else {
            const auto deja = trouverSansVerrou(entree.id);
            if (deja && deja->entree == entree)
                resultat = {Issue::dejaLa, deja->rang};
            else
                resultat = {Issue::conflit, 0};
        }
        {
            const Remise remise(valider_.get());
            pas(valider_.get());
        }
        // Ranked once the entry is committed, so that the ranks never count a lost entry.
        if (numero != 0) {
            classement_.ajouter(entree.score, numero);
            resultat = {Issue::ajoutee, classement_.rang(entree.score, numero)};
        }
        return resultat;
    } catch (...) {
        const Remise remise(annuler_.get());
        sqlite3_step(annuler_.get());
        throw;
    }
}

std::optional<EntreeClassee> StockageSqlite::trouver(const std::string& id) {
    const std::lock_guard garde(verrou_);
    return trouverSansVerrou(id);
}

std::optional<EntreeClassee> StockageSqlite::trouverSansVerrou(const std::string& id) {
    sqlite3_stmt* ch = chercher_.get();
    std::int64_t numero = 0;
    EntreeClassee trouvee;
    {
        const Remise remise(ch);
        lierTexte(ch, 1, id);
        const int rc = sqlite3_step(ch);
        if (rc == SQLITE_DONE)
            return std::nullopt;
        if (rc != SQLITE_ROW)
            throw ErreurStockage(std::string("SQLite: ") + sqlite3_errmsg(base_.get()));
        numero = sqlite3_column_int64(ch, 0);
        Entree& e = trouvee.entree;
        e.id = texte(ch, 1);
        e.cle = texte(ch, 2);
        e.nom = texte(ch, 3);
        e.score = sqlite3_column_int(ch, 4);
        e.date = texte(ch, 5);
        e.lieu = texte(ch, 6);
        e.email = texte(ch, 7);
        e.commentaires = texte(ch, 8);
        e.param1 = sqlite3_column_int(ch, 9);
        e.param2 = sqlite3_column_int(ch, 10);
    }
    trouvee.rang = classement_.rang(trouvee.entree.score, numero);
    return trouvee;
}

std::vector<LigneTableau> StockageSqlite::meilleurs(int limite) {
    const std::lock_guard garde(verrou_);
    sqlite3_stmt* m = meilleurs_.get();
    const Remise remise(m);
    sqlite3_bind_int(m, 1, limite);
    std::vector<LigneTableau> lignes;
    int rc = 0;
    while ((rc = sqlite3_step(m)) == SQLITE_ROW) {
        LigneTableau ligne;
        ligne.rang = static_cast<std::int64_t>(lignes.size()) + 1;
        ligne.nom = texte(m, 0);
        ligne.score = sqlite3_column_int(m, 1);
        ligne.date = texte(m, 2);
        ligne.lieu = texte(m, 3);
        ligne.commentaires = texte(m, 4);
        lignes.push_back(std::move(ligne));
    }
    if (rc != SQLITE_DONE)
        throw ErreurStockage(std::string("SQLite: ") + sqlite3_errmsg(base_.get()));
    return lignes;
}

std::int64_t StockageSqlite::nombre() {
    const std::lock_guard garde(verrou_);
    const Remise remise(compter_.get());
    if (sqlite3_step(compter_.get()) != SQLITE_ROW)
        throw ErreurStockage(std::string("SQLite: ") + sqlite3_errmsg(base_.get()));
    return sqlite3_column_int64(compter_.get(), 0);
}

void StockageSqlite::sonder() {
    const std::lock_guard garde(verrou_);
    const Remise remise(sonder_.get());
    if (sqlite3_step(sonder_.get()) != SQLITE_ROW)
        throw ErreurStockage(std::string("SQLite: ") + sqlite3_errmsg(base_.get()));
}
