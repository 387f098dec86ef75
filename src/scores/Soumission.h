// Online submission of the 10x10 record: text cleaning, query encoding, check values, the address.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A local date and time, as the clock gives it and as the identifier is stamped with.
struct Horodatage {
    int annee = 2000;
    int mois = 1;
    int jour = 1;
    int heure = 0;
    int minute = 0;
    int seconde = 0;
};

// The local date and time now.
Horodatage maintenant();

// Keeps the characters of the score board's alphabet, turns every other character into a
// space, trims, then keeps at most `maximum` characters (0 or less: no limit) and trims again.
std::u32string filtrerTexte(const std::u32string& texte, std::int16_t maximum);

// Query-string form: a space becomes "+", ASCII letters and digits pass, every other character
// becomes "%" and its Windows-1252 code in two uppercase hex digits. A character that code page
// lacks travels as "%3F", the "?" Windows puts in its place.
std::string encoderUrl(const std::u32string& texte);

// Flags by Windows-1252 code: set for the ASCII digits and letters, which travel unencoded.
// Built on first use and kept for the rest of the run.
const std::array<bool, 256>& caracteresSurs();

// Sum of the decimal digits of the text (anything else in it counts for nothing).
std::int32_t sommeChiffres(std::string_view chiffres);
// The digit sum, summed again until it is at most 9 (or 99). The first sum is always taken.
std::int32_t reduireChiffres9(std::string_view chiffres);
std::int32_t reduireChiffres99(std::string_view chiffres);

// 22 digits: the date and time as YYYYMMDDhhmmss, then 8 drawn digits chosen so that the
// digital root of the whole is 5.
std::string genererId(const Horodatage& quand);
std::string genererId();
// How many 8-digit values from 19999999 to 99999999 make the digits of id, score and the value
// reduce to 12. None when the digits of id and score add up to less than 57.
std::int64_t clesPossibles(const std::string& id, const std::string& scoreEncode);
// 8 drawn digits such that the digits of id, score and this value reduce to 12; empty when no
// value can (clesPossibles is 0), where drawing would never end.
std::string genererCle(const std::string& id, const std::string& scoreEncode);

// "MM-DD-YYYY", the date as the score board expects it.
std::string dateSoumission(const Horodatage& quand);

// A score the submission can carry: one or more decimal digits and nothing else.
bool scoreSoumettable(const std::u32string& score);

// What the player's window holds when the submission is asked for.
struct FicheSoumission {
    std::u32string nom;
    std::u32string score;
    std::u32string localisation;
    std::u32string email;
    std::u32string commentaires;
};

// The whole submission address on `hote`, with fresh identifier, check value and two random
// parameters; nothing when the score cannot be submitted (no record, or a damaged one).
std::optional<std::string> adresseSoumission(const FicheSoumission& fiche, const Horodatage& quand,
                                             std::string_view hote);
