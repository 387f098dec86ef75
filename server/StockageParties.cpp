// Opening the verified games' store, and reading a stored row back as a record.
#include "StockageParties.h"

#include "CodageEvenements.h"
#include "NumeroPartie.h"
#include "StockagePartiesPostgres.h"
#include "StockagePartiesSqlite.h"

// Every stored field is checked before any is copied. The side must map to a grid choice, the
// number text must parse as a seed, and the events must decode against that side within the
// verified games' cap. Any failure throws ErreurStockage, so a partial replay is never returned.
Rejeu rejeuStocke(int cote, int couleurs, int megaShift, int extra, const std::string& numero,
                  const std::string& evenements, std::int32_t score) {
    Rejeu r;
    const auto choix = choixDeTaille(cote);
    const auto graine = lireNumero(numero);
    auto decode = decoderEvenements(evenements, cote, evenementsMaxVerifies);
    if (!choix || !graine || !decode.evenements)
        throw ErreurStockage("a stored verified game is damaged");
    r.options.gridSizeChoice = *choix;
    r.options.nbColors = static_cast<std::int16_t>(couleurs);
    r.options.megaShift = static_cast<std::int16_t>(megaShift);
    r.options.extraBalls = static_cast<std::int16_t>(extra);
    r.graine = *graine;
    r.evenements = std::move(*decode.evenements);
    r.score = score;
    return r;
}

// The engine is chosen by prefix. "sqlite:board.db" opens the file "board.db" once the 7-character
// prefix is stripped. A bare "sqlite:" fails the size test and reaches the error. PostgreSQL
// addresses go to libpqxx whole.
std::unique_ptr<StockageParties> ouvrirStockageParties(const std::string& adresse) {
    if (adresse.rfind("sqlite:", 0) == 0 && adresse.size() > 7)
        return std::make_unique<StockagePartiesSqlite>(adresse.substr(7));
    if (adresse.rfind("postgresql://", 0) == 0 || adresse.rfind("postgres://", 0) == 0)
        return std::make_unique<StockagePartiesPostgres>(adresse);
    throw ErreurStockage("the database must be sqlite:PATH or postgresql://..., not " +
                         adresseAffichable(adresse));
}
