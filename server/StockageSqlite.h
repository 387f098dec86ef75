// The embedded engine: one SQLite file in WAL mode, one connection shared under a lock. Ranks
// and limits live in the file, so several processes may share it.
#pragma once

#include "BaseSqlite.h"
#include "Stockage.h"

#include <memory>
#include <mutex>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

class StockageSqlite : public Stockage {
public:
    // Opens or creates the file and brings its schema up to date.
    explicit StockageSqlite(const std::string& chemin);
    ~StockageSqlite() override;

    using Stockage::enregistrer;
    Enregistrement enregistrer(const Entree& entree, const Quota& quota) override;
    std::optional<EntreeClassee> trouver(const std::string& id) override;
    std::optional<Entree> retirer(const std::string& id) override;
    std::vector<LigneTableau> meilleurs(int limite) override;
    std::int64_t nombre() override;
    std::int64_t changements() override;
    void sonder() override;

private:
    using Instruction = std::unique_ptr<sqlite3_stmt, FermetureSqlite>;

    Instruction preparer(const char* sql);
    void executer(const char* sql);
    void migrer();
    // One step of a statement; throws on an error. SQLITE_ROW or SQLITE_DONE.
    int pas(sqlite3_stmt* instruction);
    // Runs a statement that returns nothing, and resets it.
    void pasSeul(sqlite3_stmt* instruction);
    // Runs `travail(bool& valider)` in a write transaction, committed unless it set `valider`
    // to false or threw.
    template <typename Travail> auto transaction(Travail travail);
    // Takes one entry from the sender's bucket, when it holds one.
    bool debiter(const Quota& quota);
    std::int64_t rang(std::int32_t score, std::int64_t numero);
    std::int64_t rangNouvelle(std::int32_t score);
    static Entree entreeDe(sqlite3_stmt* ligne);
    std::optional<EntreeClassee> trouverSansVerrou(const std::string& id);
    // The first column of the one row a statement gives.
    std::int64_t valeur(sqlite3_stmt* instruction);

    std::mutex verrou_;
    BaseSqlite base_;
    Instruction debut_, valider_, annuler_, inserer_, chercher_, garder_, retirer_, rang_,
        rangNouvelle_, debiter_, oublier_, meilleurs_, compter_, changements_, sonder_;
    unsigned debits_ = 0; // charges so far, to clear the buckets that refilled now and then
};
