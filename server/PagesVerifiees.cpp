// Verified boards: every stored text passes through echapperHtml.
#include "PagesVerifiees.h"

#include "Pages.h"

#include <nlohmann/json.hpp>

namespace {

// The same paragraph appears on every verified board and on the day's board.
const char* const ceQuiEstVerifie =
    "<p id=\"meaning\">Verified: the server played each game again from its number with the "
    "game's own rules; its plays are legal for that deal and give that score. It does not tell "
    "who or what chose the plays.</p>\n";

// Returns only the table, or the empty-board sentence. The callers wrap it in page.
std::string tableau(const std::vector<LignePartie>& lignes) {
    if (lignes.empty())
        return "<p>No verified game yet: be the first.</p>\n";
    std::string t = "<table id=\"games\">\n<thead><tr><th class=\"rank\">Rank</th><th>Name</th>"
                    "<th class=\"score\">Score</th><th>Game</th><th>Date</th><th>Comments</th>"
                    "<th>Replay</th></tr></thead>\n<tbody>\n";
    for (const LignePartie& l : lignes) {
        // The replay link is built from an integer alone, so it has no character that needs
        // escaping. The text fields are escaped.
        t += "<tr><td class=\"rank\">" + std::to_string(l.rang) + "</td><td class=\"name\">" +
             echapperHtml(l.nom) + "</td><td class=\"score\">" + std::to_string(l.score) +
             "</td><td class=\"number\">" + echapperHtml(l.partie) + "</td><td class=\"date\">" +
             echapperHtml(l.recue) + "</td><td class=\"comments\">" + echapperHtml(l.commentaires) +
             "</td><td class=\"replay\"><a href=\"" + adresseRejeu(l.numero) +
             "\">replay</a></td></tr>\n";
    }
    return t + "</tbody>\n</table>\n";
}

nlohmann::ordered_json parties(const std::vector<LignePartie>& lignes) {
    nlohmann::ordered_json v = nlohmann::ordered_json::array();
    for (const LignePartie& l : lignes)
        v.push_back({{"rank", l.rang},
                     {"name", l.nom},
                     {"score", l.score},
                     {"number", l.partie},
                     {"date", l.recue},
                     {"comments", l.commentaires},
                     {"replay", adresseRejeu(l.numero)}});
    return v;
}

// The same serialization as the unverified board's JSON: compact, with invalid UTF-8 replaced
// rather than thrown on.
std::string texteJson(const nlohmann::ordered_json& j) {
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

const char* const liens =
    "<p><a href=\"/verified/today\">Today's game</a> · <a href=\"/verified\">"
    "The verified 10x10 board</a> · <a href=\"/\">The unverified board</a></p>\n";

} // namespace

// The side comes from tailleGrille. A flag reads "on" only when it is exactly 1, and any other
// value reads "off".
std::string texteOptions(const OptionsJeu& o) {
    const int cote = tailleGrille(o.gridSizeChoice);
    return std::to_string(cote) + "x" + std::to_string(cote) + ", " + std::to_string(o.nbColors) +
           " colours, Mega Shift " + (o.megaShift == 1 ? "on" : "off") + ", Extra-bubbles " +
           (o.extraBalls == 1 ? "on" : "off");
}

// The parameter order here is fixed, and optionsDeRequete depends on it, since it compares queries
// against this exact text.
std::string adresseTableauVerifie(const OptionsJeu& o) {
    return "/verified?size=" + std::to_string(tailleGrille(o.gridSizeChoice)) +
           "&colours=" + std::to_string(o.nbColors) + "&mega-shift=" + std::to_string(o.megaShift) +
           "&extra-bubbles=" + std::to_string(o.extraBalls);
}

// Builds the address of each of the 224 option sets (8 sides, 7 colour counts, 2 by 2 flags) and
// compares the part after the 10-character "/verified?". Only
// "size=10&colours=5&mega-shift=1&extra-bubbles=1" in exactly that form matches, so reordered,
// added or zero-padded parameters are refused.
std::optional<OptionsJeu> optionsDeRequete(std::string_view requete) {
    if (requete.empty())
        return OptionsJeu{};
    for (const int cote : {5, 6, 7, 10, 15, 20, 25, 30})
        for (std::int16_t couleurs = 2; couleurs <= 8; ++couleurs)
            for (std::int16_t mega = 0; mega <= 1; ++mega)
                for (std::int16_t extra = 0; extra <= 1; ++extra) {
                    const OptionsJeu o{*choixDeTaille(cote), couleurs, mega, extra};
                    if (adresseTableauVerifie(o).substr(10) == requete)
                        return o;
                }
    return std::nullopt;
}

std::string pageTableauVerifie(const OptionsJeu& options, const std::vector<LignePartie>& lignes) {
    // The title is escaped even though it is built from numbers, since every text passes through
    // echapperHtml.
    std::string corps =
        "<h1>Glomerix: verified board, " + echapperHtml(texteOptions(options)) + "</h1>\n";
    corps += ceQuiEstVerifie;
    corps += liens;
    corps += tableau(lignes);
    return page("Glomerix verified board", corps);
}

// The day and the number come from the caller, so both are escaped before they go into the page.
std::string pageDuJour(const std::string& jour, const std::string& numero,
                       const std::vector<LignePartie>& lignes) {
    std::string corps = "<h1>Glomerix: today's game, " + echapperHtml(jour) + "</h1>\n";
    corps += "<p>Game <strong id=\"today-number\">" + echapperHtml(numero) +
             "</strong>, 10x10, 5 colours, Mega Shift and Extra-bubbles on: Extras › Today's game "
             "in Glomerix.</p>\n";
    corps += ceQuiEstVerifie;
    corps += liens;
    corps += tableau(lignes);
    return page("Glomerix: today's game", corps);
}

// The flags are written as booleans, true only for exactly 1, while the board's address carries
// the raw numbers.
std::string jsonTableauVerifie(const OptionsJeu& o, const std::vector<LignePartie>& lignes) {
    const nlohmann::ordered_json options{{"size", tailleGrille(o.gridSizeChoice)},
                                         {"colours", o.nbColors},
                                         {"mega-shift", o.megaShift == 1},
                                         {"extra-bubbles", o.extraBalls == 1}};
    return texteJson({{"board", "verified"}, {"options", options}, {"games", parties(lignes)}});
}

std::string jsonDuJour(const std::string& jour, const std::string& numero,
                       const std::vector<LignePartie>& lignes) {
    return texteJson(
        {{"board", "today"}, {"day", jour}, {"number", numero}, {"games", parties(lignes)}});
}

// The board's address holds '&', which becomes "&amp;" inside href. Browsers decode it back, so
// the link still points to the same board.
std::string pageMerciVerifiee(const OptionsJeu& options, std::int32_t score, std::int64_t rang) {
    return page(
        "Thank you",
        "<h1>Thank you</h1>\n<p>Your game was played again: it scores <strong id=\"score\">" +
            std::to_string(score) + "</strong>, number <strong id=\"rank\">" +
            std::to_string(rang) + "</strong> on the verified board of " +
            echapperHtml(texteOptions(options)) + ".</p>\n<p><a href=\"" +
            echapperHtml(adresseTableauVerifie(options)) + "\">See that board</a></p>\n");
}

// Unlike the unverified refusal, this page ends with the row of links to the verified boards.
std::string pageRefusVerifiee(const Refus& refus) {
    return page(
        "Game refused",
        "<h1>Game refused</h1>\n<p>The game was not stored: the parameter <code id=\"field\">" +
            echapperHtml(refus.champ) + "</code>: <span id=\"reason\">" +
            echapperHtml(refus.raison) + "</span>.</p>\n" + liens);
}

// For example, game 42 gives "/verified/replay/42.glomerix".
std::string adresseRejeu(std::int64_t numero) {
    return "/verified/replay/" + std::to_string(numero) + ".glomerix";
}
