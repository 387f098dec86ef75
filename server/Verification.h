// The checks of a submission: every parameter against the closed rule the game's address obeys.
#pragma once

#include "Requete.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A submission that passed every check; texts in UTF-8.
struct Entree {
    std::string id;
    std::string cle;
    std::string nom;
    std::int32_t score = 0;
    std::string date; // the player's date, YYYY-MM-DD
    std::string lieu;
    std::string email;
    std::string commentaires;
    std::int32_t param1 = 0;
    std::int32_t param2 = 0;

    bool operator==(const Entree&) const = default;
};

// Either the entry or the reason it is refused.
struct Verdict {
    std::optional<Entree> entree;
    std::optional<Refus> refus;
};

// Checks the query (what follows "?") of a submission address, everything but the clock:
// act=insert; id of 22 digits, a real date and time, a drawn part from 90000000, digital root
// 5; cle of 8 digits from 19999999 whose digits with id's and score's reduce to 12; score 1 to
// 2147483647; d a real MM-DD-YYYY date, the identifier's day or the day before; user, location
// (50), email (60), comments (150) within their lengths, made of the game's alphabet, trimmed;
// param1 and param2 from 2 to 9999999; no key missing, unknown or repeated.
Verdict verifierSoumission(std::string_view requete);

// How far the identifier's local time may lie from the server's clock: the farthest time zones
// (UTC+14, UTC-12), an hour of clock error, and up to a day for the page to be opened.
constexpr std::chrono::hours avanceMax{14 + 1};
constexpr std::chrono::hours retardMax{12 + 1 + 24};

// Refuses an identifier whose stamp lies outside that window around `maintenant`.
std::optional<Refus> verifierHorloge(std::string_view id,
                                     std::chrono::system_clock::time_point maintenant);

// What is wrong with a free text as the game sends it, if anything: at most `maximum`
// characters of the game's alphabet (Windows-1252 bytes, one a character), no space at either end.
std::optional<std::string> raisonTexte(const std::string& octets, std::size_t maximum);

// Repeated digit sum of a text of digits, down to `plafond` or less; the first sum is always
// taken.
int reduireChiffres(std::string_view chiffres, int plafond);
