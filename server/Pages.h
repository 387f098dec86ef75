// What the server answers: the HTML pages and the board as JSON.
#pragma once

#include "Requete.h"
#include "Stockage.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Text made safe for HTML content and attribute values.
std::string echapperHtml(std::string_view texte);

// A whole page: the board's head and style around `corps` (HTML made by the caller).
std::string page(std::string_view titre, const std::string& corps);

// The board: rank, name, score, date, location and comments, readable without JavaScript.
std::string pageTableau(const std::vector<LigneTableau>& lignes);
// The answer to an accepted submission: thanks, the rank, a link to the board.
std::string pageMerci(std::int64_t rang);
// The answer to a refused submission, naming the parameter that failed.
std::string pageRefus(const Refus& refus);
// Any other answer: a title and one sentence.
std::string pageMessage(std::string_view titre, std::string_view texte);

// {"board": "10x10", "scores": [{"rank", "name", "score", "date", "location", "comments"}…]}
std::string jsonTableau(const std::vector<LigneTableau>& lignes);
