// Verified games in the board's SQLite file, through a connection of their own.
#pragma once

#include "BaseSqlite.h"
#include "StockageParties.h"

#include <memory>
#include <mutex>
#include <string>

// Forward declaration, so the header names the connection type without including sqlite3.h.
struct sqlite3;

class StockagePartiesSqlite : public StockageParties {
public:
    explicit StockagePartiesSqlite(const std::string& chemin);
    ~StockagePartiesSqlite() override;

    EnregistrementPartie enregistrer(const PartieVerifiee& partie,
                                     const std::string& recue) override;
    std::optional<EnregistrementPartie> trouver(const Rejeu& rejeu, const std::string& nom,
                                                const std::string& commentaires) override;
    std::vector<LignePartie> meilleures(const OptionsJeu& options, int limite) override;
    std::vector<LignePartie> duJour(const std::string& jour, int limite) override;
    std::optional<Rejeu> rejeu(std::int64_t numero) override;

private:
    // Defined in the source file; lignes only takes it by reference.
    class Instruction;
    // The caller must already hold verrou_.
    std::optional<EnregistrementPartie> trouverSansVerrou(const Rejeu& rejeu,
                                                          const std::string& textes);
    std::int64_t rang(const OptionsJeu& options, std::int32_t score, std::int64_t numero);
    std::vector<LignePartie> lignes(Instruction& instruction);
    void executer(const char* sql);

    // Serialises every public method on the single connection, including the transaction in
    // enregistrer.
    std::mutex verrou_;
    // Owns the connection; get() yields the raw sqlite3 pointer used by each Instruction.
    BaseSqlite base_;
};
