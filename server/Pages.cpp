// Pages: every stored text passes through echapperHtml; the e-mail address is never published.
#include "Pages.h"

#include <nlohmann/json.hpp>

// Only the title is escaped here. `corps` goes in as it stands, so each caller must escape the
// stored texts it puts into it.
std::string page(std::string_view titre, const std::string& corps) {
    std::string html = R"(<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>)";
    html += echapperHtml(titre);
    html += R"(</title>
<style>
body{font-family:sans-serif;margin:2em auto;max-width:60em;padding:0 1em;color:#222}
table{border-collapse:collapse;width:100%}th,td{padding:.3em .6em;text-align:left;border-bottom:1px solid #ddd}
td.score,th.score,td.rank,th.rank{text-align:right}tr:nth-child(even){background:#f6f6f6}
</style></head><body>
)";
    html += corps;
    html += "</body></html>\n";
    return html;
}

// Escapes the five characters that can open a tag, end an attribute value or start an entity:
// "a<b" becomes "a&lt;b". Every other byte, UTF-8 included, is copied as it is, and the reserve is
// only a lower bound.
std::string echapperHtml(std::string_view texte) {
    std::string sur;
    sur.reserve(texte.size());
    for (const char c : texte) {
        switch (c) {
        case '&':
            sur += "&amp;";
            break;
        case '<':
            sur += "&lt;";
            break;
        case '>':
            sur += "&gt;";
            break;
        case '"':
            sur += "&quot;";
            break;
        case '\'':
            sur += "&#39;";
            break;
        default:
            sur += c;
        }
    }
    return sur;
}

std::string pageTableau(const std::vector<LigneTableau>& lignes) {
    // The scores here are the players' word; the verified boards score the games themselves.
    std::string corps =
        "<h1>Glomerix: the 10x10 score board</h1>\n<p id=\"unverified\">Unverified: "
        "each score is as the player's game sent it. <a href=\"/verified\">The "
        "verified boards</a> play every game again and score it themselves.</p>\n";
    // An empty board shows a sentence rather than an empty table.
    if (lignes.empty()) {
        corps += "<p>No score yet: be the first.</p>\n";
        return page("Glomerix score board", corps);
    }
    corps += "<table id=\"scores\">\n<thead><tr><th class=\"rank\">Rank</th><th>Name</th>"
             "<th class=\"score\">Score</th><th>Date</th><th>Location</th><th>Comments</th>"
             "</tr></thead>\n<tbody>\n";
    // Rank and score are numbers and need no escaping. Every text field goes through echapperHtml,
    // and a row carries no e-mail address.
    for (const LigneTableau& l : lignes) {
        corps += "<tr><td class=\"rank\">" + std::to_string(l.rang) + "</td><td class=\"name\">" +
                 echapperHtml(l.nom) + "</td><td class=\"score\">" + std::to_string(l.score) +
                 "</td><td class=\"date\">" + echapperHtml(l.date) +
                 "</td><td class=\"location\">" + echapperHtml(l.lieu) +
                 "</td><td class=\"comments\">" + echapperHtml(l.commentaires) + "</td></tr>\n";
    }
    corps += "</tbody>\n</table>\n";
    return page("Glomerix score board", corps);
}

// Only a number is put into the body, so nothing here needs escaping.
std::string pageMerci(std::int64_t rang) {
    return page("Thank you",
                "<h1>Thank you</h1>\n<p>Your score is number <strong id=\"rank\">" +
                    std::to_string(rang) +
                    "</strong> on the 10x10 board.</p>\n<p><a href=\"/\">See the score "
                    "board</a></p>\n");
}

// Both the field name and the reason are escaped, whatever the checks put in them.
std::string pageRefus(const Refus& refus) {
    return page("Score refused",
                "<h1>Score refused</h1>\n<p>The submission was not stored: the parameter <code "
                "id=\"field\">" +
                    echapperHtml(refus.champ) + "</code> " + echapperHtml(refus.raison) +
                    ".</p>\n<p><a href=\"/\">See the score board</a></p>\n");
}

std::string pageMessage(std::string_view titre, std::string_view texte) {
    return page(titre, "<h1>" + echapperHtml(titre) + "</h1>\n<p>" + echapperHtml(texte) +
                           "</p>\n<p><a href=\"/\">See the score board</a></p>\n");
}

// ordered_json keeps the keys in the order they are written. The "replace" handler puts U+FFFD in
// place of invalid UTF-8 instead of throwing during dump. The output is compact, and the false
// argument leaves non-ASCII characters unescaped.
std::string jsonTableau(const std::vector<LigneTableau>& lignes) {
    nlohmann::ordered_json scores = nlohmann::ordered_json::array();
    for (const LigneTableau& l : lignes)
        scores.push_back({{"rank", l.rang},
                          {"name", l.nom},
                          {"score", l.score},
                          {"date", l.date},
                          {"location", l.lieu},
                          {"comments", l.commentaires}});
    const nlohmann::ordered_json tableau{{"board", "10x10"}, {"scores", scores}};
    return tableau.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}
