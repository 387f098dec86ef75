// Verified games in the board's PostgreSQL database, through a connection of their own.
#pragma once

#include "StockageParties.h"

#include <memory>
#include <mutex>
#include <string>

class StockagePartiesPostgres : public StockageParties {
public:
    explicit StockagePartiesPostgres(const std::string& adresse);
    ~StockagePartiesPostgres() override;

    EnregistrementPartie enregistrer(const PartieVerifiee& partie,
                                     const std::string& recue) override;
    std::optional<EnregistrementPartie> trouver(const Rejeu& rejeu, const std::string& nom,
                                                const std::string& commentaires) override;
    std::vector<LignePartie> meilleures(const OptionsJeu& options, int limite) override;
    std::vector<LignePartie> duJour(const std::string& jour, int limite) override;
    std::optional<Rejeu> rejeu(std::int64_t numero) override;

private:
    struct Connexion;
    // Runs `travail` on the connection, opening it again once if it was lost.
    template <class F> auto avecConnexion(F&& travail);

    std::string adresse_;
    std::mutex verrou_;
    std::unique_ptr<Connexion> connexion_;
};
