// Submission checks: each parameter in the order of the address, then the rules across them.
#include "Verification.h"

#include "AlphabetSoumission.h"
#include "Windows1252.h"

#include <algorithm>
#include <array>
#include <map>

namespace {

using namespace std::chrono;

// Only a non-empty run of ASCII digits passes, so an empty parameter fails here just as a letter
// would.
bool chiffres(std::string_view s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A decimal number without a leading zero, within [minimum, maximum].
bool nombreDans(std::string_view s, std::int64_t minimum, std::int64_t maximum) {
    // Ten digits at most keeps n far inside int64 (9999999999 at most); a leading zero rejects
    // "0123" but lets "0" itself through to the range test.
    if (!chiffres(s) || s.size() > 10 || (s.size() > 1 && s[0] == '0'))
        return false;
    std::int64_t n = 0;
    for (const char c : s)
        n = n * 10 + (c - '0');
    return n >= minimum && n <= maximum;
}

// Trusts its caller to have checked for digits already, since any other character would be folded
// in as a wrong number.
int nombre(std::string_view s) {
    int n = 0;
    for (const char c : s)
        n = n * 10 + (c - '0');
    return n;
}

// ok() turns down impossible days, so month 13, day 0 or February 30 give nullopt, and February 29
// passes only in a leap year.
std::optional<year_month_day> jourReel(int annee, int mois, int jour) {
    const year_month_day ymd{year{annee}, month{static_cast<unsigned>(mois)},
                             day{static_cast<unsigned>(jour)}};
    if (!ymd.ok())
        return std::nullopt;
    return ymd;
}

// The identifier's stamp YYYYMMDDhhmmss as a time point, reading the local time as if UTC.
std::optional<sys_seconds> horodatage(std::string_view id) {
    // The caller has already made sure the identifier is 22 digits, so only its first 14 are read,
    // in the order year, month, day, hour, minute, second.
    const auto ymd =
        jourReel(nombre(id.substr(0, 4)), nombre(id.substr(4, 2)), nombre(id.substr(6, 2)));
    const int h = nombre(id.substr(8, 2)), m = nombre(id.substr(10, 2)),
              s = nombre(id.substr(12, 2));
    // Hour 24, minute 60 and second 60 are refused, so no leap second is taken.
    if (!ymd || h > 23 || m > 59 || s > 59)
        return std::nullopt;
    return sys_days{*ymd} + hours{h} + minutes{m} + seconds{s};
}

// "MM-DD-YYYY" as a day.
std::optional<sys_days> datePartie(std::string_view d) {
    // The shape is checked before any digit is read, so nombre only ever sees digits; the fields
    // are then passed on as year, month, day.
    if (d.size() != 10 || d[2] != '-' || d[5] != '-' || !chiffres(d.substr(0, 2)) ||
        !chiffres(d.substr(3, 2)) || !chiffres(d.substr(6, 4)))
        return std::nullopt;
    const auto ymd =
        jourReel(nombre(d.substr(6, 4)), nombre(d.substr(0, 2)), nombre(d.substr(3, 2)));
    if (!ymd)
        return std::nullopt;
    return sys_days{*ymd};
}

std::string iso(sys_days jour) {
    const year_month_day ymd{jour};
    // Two digits with a leading zero: 7 gives "07" and 12 gives "12".
    const auto deux = [](unsigned n) {
        return std::string{static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
    };
    // Four digits for every year the address can carry (0000 to 9999), so a stored date is
    // always YYYY-MM-DD.
    std::string annee = std::to_string(static_cast<int>(ymd.year()));
    // Year 5 gives "5", which has three zeros put in front to make "0005"; years of four digits
    // are left as they are.
    annee.insert(0, annee.size() < 4 ? 4 - annee.size() : 0, '0');
    return annee + "-" + deux(static_cast<unsigned>(ymd.month())) + "-" +
           deux(static_cast<unsigned>(ymd.day()));
}

// The only keys a submission may carry, and every one of them has to be there.
const std::array<std::string_view, 11> clesAttendues{
    "act", "id", "cle", "user", "score", "d", "location", "email", "comments", "param1", "param2"};

Verdict refuser(std::string champ, std::string raison) {
    return {std::nullopt, Refus{std::move(champ), std::move(raison)}};
}

} // namespace

// Length is counted in bytes before the Windows-1252 decoding, where each byte is one character;
// an empty text passes all three tests.
std::optional<std::string> raisonTexte(const std::string& octets, std::size_t maximum) {
    if (octets.size() > maximum)
        return "is longer than " + std::to_string(maximum) + " characters";
    const auto& permis = octetsAlphabetSoumission();
    if (!std::all_of(octets.begin(), octets.end(),
                     [&](char c) { return permis[static_cast<unsigned char>(c)]; }))
        return std::string("holds a character the game never sends");
    if (!octets.empty() && (octets.front() == ' ' || octets.back() == ' '))
        return std::string("starts or ends with a space");
    return std::nullopt;
}

// Sums the digits, then keeps summing the digits of that sum while it is above plafond. With
// plafond 9, "99" gives 18 and then 9; with plafond 99, a sum of 87 is kept as it is.
int reduireChiffres(std::string_view texte, int plafond) {
    int v = 0;
    for (const char c : texte)
        v += c - '0';
    while (v > plafond) {
        int somme = 0;
        for (int reste = v; reste > 0; reste /= 10)
            somme += reste % 10;
        v = somme;
    }
    return v;
}

Verdict verifierSoumission(std::string_view requete) {
    Decodage decodage = decoderRequete(requete);
    if (decodage.refus)
        return {std::nullopt, decodage.refus};
    std::map<std::string, std::string, std::less<>> valeurs;
    for (Parametre& p : decodage.parametres) {
        if (std::find(clesAttendues.begin(), clesAttendues.end(), p.cle) == clesAttendues.end())
            return refuser(cleAffichable(p.cle), "is not a parameter of a submission");
        // emplace leaves an existing key untouched, so when a key is repeated its first value is
        // the one kept.
        valeurs.emplace(p.cle, std::move(p.octets));
    }
    for (const std::string_view cle : clesAttendues)
        if (valeurs.find(cle) == valeurs.end())
            return refuser(std::string(cle), "is missing");

    // operator[] cannot add a key from here on, because the loop above has checked that every
    // expected key is present.
    if (valeurs["act"] != "insert")
        return refuser("act", "is not insert");

    const std::string& id = valeurs["id"];
    if (id.size() != 22 || !chiffres(id))
        return refuser("id", "is not 22 digits");
    const auto stamp = horodatage(id);
    if (!stamp)
        return refuser("id", "does not start with a real date and time");
    // Index 14 is the first digit after the 14-digit stamp.
    if (id[14] != '9')
        return refuser("id", "does not end with a number drawn from 90000000");
    if (reduireChiffres(id, 9) != 5)
        return refuser("id", "does not have the digital root 5");

    const std::string& cle = valeurs["cle"];
    // The length test turns down 9-digit values that would otherwise fall inside the range.
    if (cle.size() != 8 || !nombreDans(cle, 19999999, 99999999))
        return refuser("cle", "is not 8 digits from 19999999");

    const std::string& user = valeurs["user"];
    if (auto raison = raisonTexte(user, 50))
        return refuser("user", *raison);

    const std::string& score = valeurs["score"];
    if (!nombreDans(score, 1, 2147483647))
        return refuser("score", "is not a whole number from 1 to 2147483647");

    const auto jour = datePartie(valeurs["d"]);
    if (!jour)
        return refuser("d", "is not a real date written MM-DD-YYYY");
    // The day part of the stamp; d may equal it or the day just before.
    const sys_days jourId = floor<days>(*stamp);
    if (*jour != jourId && *jour != jourId - days{1})
        return refuser("d", "is neither the identifier's day nor the day before");

    for (const auto& [cleTexte, maximum] :
         {std::pair<const char*, std::size_t>{"location", 50}, {"email", 60}, {"comments", 150}})
        if (auto raison = raisonTexte(valeurs[cleTexte], maximum))
            return refuser(cleTexte, *raison);

    for (const char* cleParam : {"param1", "param2"})
        if (!nombreDans(valeurs[cleParam], 2, 9999999))
            return refuser(cleParam, "is not a whole number from 2 to 9999999");

    // The concatenation crosses the id, score and cle; it only runs after each of the three has
    // been checked for digits.
    if (reduireChiffres(id + score + cle, 99) != 12)
        return refuser("cle", "does not match the identifier and the score");

    Entree entree;
    entree.id = id;
    entree.cle = cle;
    entree.nom = depuisWindows1252(user);
    // nombreDans has capped score at 2147483647, so the int conversion cannot overflow.
    entree.score = nombre(score);
    entree.date = iso(*jour);
    entree.lieu = depuisWindows1252(valeurs["location"]);
    entree.email = depuisWindows1252(valeurs["email"]);
    entree.commentaires = depuisWindows1252(valeurs["comments"]);
    entree.param1 = nombre(valeurs["param1"]);
    entree.param2 = nombre(valeurs["param2"]);
    return {std::move(entree), std::nullopt};
}

std::optional<Refus> verifierHorloge(std::string_view id, system_clock::time_point maintenant) {
    // The length and digit test comes first, because horodatage relies on it; the clock bounds
    // avanceMax and retardMax are measured from the server time, truncated to seconds.
    const auto stamp = id.size() == 22 && chiffres(id) ? horodatage(id) : std::nullopt;
    if (!stamp)
        return Refus{"id", "does not start with a real date and time"};
    // In seconds: a stamp of year 9999 does not fit the clock's nanoseconds.
    const sys_seconds horloge = floor<seconds>(maintenant);
    if (*stamp > horloge + avanceMax || *stamp < horloge - retardMax)
        return Refus{"id", "is not within a day of the server's clock"};
    return std::nullopt;
}
