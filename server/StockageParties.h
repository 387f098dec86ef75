// Where the board keeps its verified games: one narrow interface, an SQLite and a PostgreSQL
// engine.
#pragma once

#include "SoumissionVerifiee.h"
#include "Stockage.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// One line of a verified board, as it is published.
struct LignePartie {
    std::int64_t numero = 0; // the stored game's number, which names its replay file
    std::int64_t rang = 0;
    std::string nom;
    std::int32_t score = 0;
    std::string partie; // the game number, as the game writes it
    std::string recue;  // the day it was received, YYYY-MM-DD (UTC)
    std::string commentaires;
};

// What became of a verified game handed to the store.
struct EnregistrementPartie {
    Issue issue = Issue::ajoutee; // dejaLa: the same game with the same texts; conflit: the same
                                  // game sent before under another name or comments
    std::int64_t numero = 0;      // the stored game's number (also on dejaLa and conflit)
    std::int64_t rang = 0;        // its rank on its option set's board
    std::int32_t score = 0;       // the score its replay gave
};

// Games are ranked per option set by score, ties by order of arrival (the earlier first). A game
// is the same game when its options, number and events are; it is stored once. Every method may
// be called from several threads at once and is one transaction.
class StockageParties {
public:
    virtual ~StockageParties() = default;

    // `recue`: today, YYYY-MM-DD (UTC).
    virtual EnregistrementPartie enregistrer(const PartieVerifiee& partie,
                                             const std::string& recue) = 0;
    // The stored game of the same options, number and events, if any: dejaLa when it was sent
    // with these texts, conflit when with others.
    virtual std::optional<EnregistrementPartie> trouver(const Rejeu& rejeu, const std::string& nom,
                                                        const std::string& commentaires) = 0;
    virtual std::vector<LignePartie> meilleures(const OptionsJeu& options, int limite) = 0;
    // The best games of a day's game, YYYY-MM-DD.
    virtual std::vector<LignePartie> duJour(const std::string& jour, int limite) = 0;
    // A stored game as its replay file records it (score included).
    virtual std::optional<Rejeu> rejeu(std::int64_t numero) = 0;
};

// A stored game back as a record; throws ErreurStockage when the row is not one the board stores.
Rejeu rejeuStocke(int cote, int couleurs, int megaShift, int extra, const std::string& numero,
                  const std::string& evenements, std::int32_t score);

// The same database addresses as ouvrirStockage; the games' table is created when missing.
std::unique_ptr<StockageParties> ouvrirStockageParties(const std::string& adresse);
