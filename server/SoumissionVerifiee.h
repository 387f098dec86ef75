// The checks of a verified submission: the address's parameters, then the game itself, played
// again on its deal with the game's own rules, which give the score.
#pragma once

#include "Rejeu.h"
#include "Requete.h"

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Limits on the work one address may ask for: a 30 x 30 game of 6,000 events takes 10,000
// characters of code and a few tens of milliseconds to play again.
constexpr std::size_t evenementsMaxVerifies = 6000;
constexpr std::size_t longueurRequeteVerifieeMax = 12 * 1024;

// A game that passed: its record, the events' code as it came, the score its replay gave,
// whether it was the day's game (its UTC date, "YYYY-MM-DD"), and the texts in UTF-8.
struct PartieVerifiee {
    Rejeu rejeu;
    std::string codeEvenements;
    std::int32_t score = 0;
    std::optional<std::string> jourDuJeu;
    std::string nom;
    std::string commentaires;
};

struct VerdictVerifie {
    std::optional<PartieVerifiee> partie;
    std::optional<Refus> refus;
};

// The query (what follows "?") of "/verified/submit": v=1; size one of the option table's
// sides; colours 2 to 8; mega-shift and extra-bubbles 0 or 1; number a game number as the game
// writes it; events their code for that size, at most evenementsMaxVerifies; user (50) and
// comments (150) as the record's submission checks them; no key missing, unknown or repeated.
// Then every event must play and the last must end the game; a refusal names the first event
// that does not play, and why. `aujourdhui` (UTC) tells the day's game: a number of the day or
// of the day before, with the default options.
VerdictVerifie verifierPartie(std::string_view requete, std::chrono::sys_days aujourdhui);

// "YYYY-MM-DD".
std::string jourIso(std::chrono::sys_days jour);

// The two halves of verifierPartie: the parameters alone (the score left at 0), then the play.
VerdictVerifie lirePartie(std::string_view requete, std::chrono::sys_days aujourdhui);
std::optional<Refus> jouerPartie(PartieVerifiee& partie);
