// The verified boards' side of the server, apart from any HTTP library: a path and a query in,
// a whole answer out.
#pragma once

#include "StockageParties.h"

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

struct ReponseVerifiee {
    int statut = 200;
    std::string type;
    std::string corps;
    std::vector<std::pair<std::string, std::string>> entetes;
};

class ServiceVerifie {
public:
    // `rejeuxParMinute`: games a client address may have played again a minute (0: no limit).
    ServiceVerifie(StockageParties& stockage, int rejeuxParMinute);

    // Answers /verified, /verified/today, /verified/submit, /verified/replay/N.glomerix,
    // /api/verified and /api/verified/today; nothing for any other path. `requete` is what
    // follows "?", as sent. Throws ErreurStockage when the database fails.
    std::optional<ReponseVerifiee> repondre(std::string_view chemin, std::string_view requete,
                                            const std::string& client,
                                            std::chrono::system_clock::time_point maintenant);

private:
    ReponseVerifiee soumettre(std::string_view requete, const std::string& client,
                              std::chrono::sys_days aujourdhui,
                              std::chrono::system_clock::time_point maintenant);
    // Takes one replay from the client's share of this minute; false when it is used up.
    bool prendreRejeu(const std::string& client, std::int64_t minute);

    StockageParties& stockage_;
    int rejeuxParMinute_;
    std::mutex verrou_;
    std::unordered_map<std::string, std::pair<std::int64_t, int>> rejeux_; // minute, count
};
