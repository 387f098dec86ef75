// The verified boards' pages and JSON, and the answers to a verified submission.
#pragma once

#include "Requete.h"
#include "StockageParties.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// "10x10, 5 colours, Mega Shift on, Extra-bubbles on".
std::string texteOptions(const OptionsJeu& options);
// "/verified?size=10&colours=5&mega-shift=1&extra-bubbles=1": the board of an option set.
std::string adresseTableauVerifie(const OptionsJeu& options);
// The option set a board's query names: the default options for an empty query, nothing for a
// query that is not exactly size, colours, mega-shift and extra-bubbles as the game writes them.
std::optional<OptionsJeu> optionsDeRequete(std::string_view requete);

// The board of an option set: rank, name, score, game number, date, comments and a link to each
// game's replay file; links to today's board and to the unverified board.
std::string pageTableauVerifie(const OptionsJeu& options, const std::vector<LignePartie>& lignes);
// The board of a day's game.
std::string pageDuJour(const std::string& jour, const std::string& numero,
                       const std::vector<LignePartie>& lignes);
// {"board": "verified", "options": {...}, "games": [{"rank", "name", "score", "number", "date",
// "comments", "replay"}…]} and the same with {"board": "today", "day", "number"}.
std::string jsonTableauVerifie(const OptionsJeu& options, const std::vector<LignePartie>& lignes);
std::string jsonDuJour(const std::string& jour, const std::string& numero,
                       const std::vector<LignePartie>& lignes);

// The answer to a stored game (now or before): its score, as the replay gave it, and its rank.
std::string pageMerciVerifiee(const OptionsJeu& options, std::int32_t score, std::int64_t rang);
// The answer to a refused game, naming the parameter, or the first event that does not play.
std::string pageRefusVerifiee(const Refus& refus);
// "/verified/replay/N.glomerix"
std::string adresseRejeu(std::int64_t numero);
