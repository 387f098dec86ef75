// The engine for a board that outgrows one machine: PostgreSQL through a small connection pool.
#pragma once

#include "Stockage.h"

#include <memory>
#include <string>

class StockagePostgres : public Stockage {
public:
    // Connects to `adresse` (a libpq "postgresql://" address) and brings the schema up to date;
    // later connections, up to `connexions`, open when the load asks for them.
    explicit StockagePostgres(const std::string& adresse, int connexions = 4);
    ~StockagePostgres() override;

    using Stockage::enregistrer;
    Enregistrement enregistrer(const Entree& entree, const Quota& quota) override;
    std::optional<EntreeClassee> trouver(const std::string& id) override;
    std::optional<Entree> retirer(const std::string& id) override;
    std::vector<LigneTableau> meilleurs(int limite) override;
    std::int64_t nombre() override;
    std::int64_t changements() override;
    void sonder() override;

private:
    struct Reserve;
    std::unique_ptr<Reserve> reserve_;
};
