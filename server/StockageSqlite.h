// The embedded engine: one SQLite file in WAL mode, one connection shared under a lock. The
// ranks are kept in memory, read from the file at opening: one server per file.
#pragma once

#include "Classement.h"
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

    Enregistrement enregistrer(const Entree& entree) override;
    std::optional<EntreeClassee> trouver(const std::string& id) override;
    std::vector<LigneTableau> meilleurs(int limite) override;
    std::int64_t nombre() override;
    void sonder() override;

private:
    struct Fermeture {
        void operator()(sqlite3* base) const;
        void operator()(sqlite3_stmt* instruction) const;
    };
    using Instruction = std::unique_ptr<sqlite3_stmt, Fermeture>;

    Instruction preparer(const char* sql);
    void executer(const char* sql);
    void migrer();
    std::optional<EntreeClassee> trouverSansVerrou(const std::string& id);
    void chargerClassement();

    std::mutex verrou_;
    std::unique_ptr<sqlite3, Fermeture> base_;
    Instruction debut_, valider_, annuler_, inserer_, chercher_, meilleurs_, compter_, sonder_;
    Classement classement_;
};
