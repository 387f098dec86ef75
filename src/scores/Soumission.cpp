// Online submission: the pure routines behind the submission window.
#include "Soumission.h"

#include "Aleatoire.h"
#include "AlphabetSoumission.h"
#include "Windows1252.h"

#include <algorithm>
#include <array>
#include <ctime>

namespace {

// A character the code page lacks travels as the "?" Windows puts in its place.
int codeAnsi(char32_t c) {
    // octetWindows1252 answers a negative value for a character the code page has no byte for, and
    // any other value is used as the byte itself, which encoderUrl then uses to index its
    // 256-entry table.
    const int octet = octetWindows1252(c);
    return octet < 0 ? '?' : octet;
}

std::u32string sansEspacesAuxBords(const std::u32string& s) {
    // Only U' ' is trimmed, since filtrerTexte has already turned every character outside the
    // alphabet into a space; an empty or all-space text finds npos and gives the empty string.
    const auto debut = s.find_first_not_of(U' ');
    if (debut == std::u32string::npos)
        return {};
    // The length is last minus first plus one: for U"  ab " debut is 2 and the last non-space is
    // 3, so substr(2, 2) gives U"ab".
    return s.substr(debut, s.find_last_not_of(U' ') - debut + 1);
}

// The first sum is always taken, then summed again while above plafond: "99999" gives 45, then 9
// with plafond 9; with plafond 99 it stays 45.
std::int32_t reduire(std::string_view chiffres, std::int32_t plafond) {
    std::int32_t v = sommeChiffres(chiffres);
    while (v > plafond)
        v = sommeChiffres(std::to_string(v));
    return v;
}

// Month, day, hour, minute or second in two digits.
std::string deuxChiffres(int n) {
    // The tens digit is taken modulo 10, so only the last two digits of n show: 3 gives "03".
    return {static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)};
}

} // namespace

Horodatage maintenant() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    // tm_year counts from 1900 and tm_mon from 0, which is why both are shifted before they are
    // returned.
    localtime_r(&t, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

std::u32string filtrerTexte(const std::u32string& texte, std::int16_t maximum) {
    std::u32string propre = texte;
    for (char32_t& c : propre)
        if (!dansAlphabetSoumission(c))
            c = U' ';
    // Trimming before the cut keeps leading spaces from using up the limit; the cut can end on
    // spaces, so the result is trimmed again: U"ab  cd" with maximum 3 becomes U"ab " and then
    // U"ab".
    propre = sansEspacesAuxBords(propre);
    // The positive test comes before the cast, so a zero or negative maximum means no limit and
    // never turns into a huge size.
    if (maximum > 0 && propre.size() > static_cast<std::size_t>(maximum))
        propre = sansEspacesAuxBords(propre.substr(0, static_cast<std::size_t>(maximum)));
    return propre;
}

const std::array<bool, 256>& caracteresSurs() {
    static const std::array<bool, 256> table = [] {
        std::array<bool, 256> t{};
        // Only 0-9, A-Z and a-z are set; every other code, '-', '.' and '_' included, is
        // percent-encoded.
        for (int c = 0; c < 256; ++c)
            t[static_cast<std::size_t>(c)] =
                (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        return t;
    }();
    return table;
}

std::string encoderUrl(const std::u32string& texte) {
    static constexpr char hex[] = "0123456789ABCDEF";
    const auto& surs = caracteresSurs();
    std::string code;
    // Three bytes per character is the longest form, "%XX".
    code.reserve(texte.size() * 3);
    for (const char32_t c : texte) {
        const int ansi = codeAnsi(c);
        // The space is tested first: its table entry is false and it would otherwise travel as
        // "%20".
        if (ansi == ' ') {
            code += '+';
        } else if (surs[static_cast<std::size_t>(ansi)]) {
            code += static_cast<char>(ansi);
        } else {
            code += '%';
            // The high nibble and then the low one: '?' (63) gives "%3F", '@' (64) gives "%40".
            code += hex[ansi >> 4];
            code += hex[ansi & 0xF];
        }
    }
    return code;
}

std::int32_t sommeChiffres(std::string_view chiffres) {
    std::int32_t somme = 0;
    // Non-digits add nothing, so "12-05" gives 8 and an empty text 0.
    for (const char c : chiffres)
        if (c >= '0' && c <= '9')
            somme += c - '0';
    return somme;
}

std::int32_t reduireChiffres9(std::string_view chiffres) {
    return reduire(chiffres, 9);
}

std::int32_t reduireChiffres99(std::string_view chiffres) {
    return reduire(chiffres, 99);
}

std::string genererId(const Horodatage& quand) {
    // Only the year is not padded; with a four-digit year the stamp is 14 characters, and 8 drawn
    // digits follow.
    const std::string horodatage = std::to_string(quand.annee) + deuxChiffres(quand.mois) +
                                   deuxChiffres(quand.jour) + deuxChiffres(quand.heure) +
                                   deuxChiffres(quand.minute) + deuxChiffres(quand.seconde);
    std::string candidat;
    do {
        candidat = horodatage + std::to_string(nombreAleatoire(90000000, 99999999));
    } while (reduireChiffres9(candidat) != 5);
    return candidat;
}

std::string genererId() {
    return genererId(maintenant());
}

namespace {
// How many of the values genererCle draws from (19999999 to 99999999) have each digit sum.
const std::array<std::int64_t, 73>& clesParSomme() {
    static const std::array<std::int64_t, 73> table = [] {
        // septChiffres[s] is how many 7-digit strings, leading zeros allowed, have digit sum s;
        // seven digits of at most 9 reach 63 at most.
        std::array<std::int64_t, 64> septChiffres{}; // 0000000 to 9999999 by digit sum
        septChiffres[0] = 1;
        // Each pass adds one digit; going down through the sums means somme - d is read before
        // this pass updates it, and digit 0 is the count already there.
        for (int chiffre = 0; chiffre < 7; ++chiffre)
            for (int somme = 63; somme >= 0; --somme)
                for (int d = 1; d <= 9 && d <= somme; ++d)
                    septChiffres[somme] += septChiffres[somme - d];
        std::array<std::int64_t, 73> parSomme{};
        // A leading digit from 2 to 9 followed by any 7 digits covers 20000000 to 99999999; 9 + 63
        // = 72 is the highest sum, hence 73 entries.
        for (int tete = 2; tete <= 9; ++tete) // 20000000 to 99999999
            for (int somme = 0; somme <= 63; ++somme)
                parSomme[tete + somme] += septChiffres[somme];
        // 19999999 is the one value of the range below 20000000; its digit sum is 64.
        parSomme[sommeChiffres("19999999")] += 1;
        return parSomme;
    }();
    return table;
}
} // namespace

std::int64_t clesPossibles(const std::string& id, const std::string& scoreEncode) {
    // A digit sum adds up over joined texts, so the sum of id + score + drawn value is debut plus
    // the drawn value's own sum.
    const std::int32_t debut = sommeChiffres(id) + sommeChiffres(scoreEncode);
    std::int64_t nombre = 0;
    for (std::int32_t tirage = 0; tirage < 73; ++tirage) {
        // The digit sum of the whole text is the first sum the check takes.
        const std::int32_t total = debut + tirage;
        // Mirrors reduireChiffres99(id + score + r) without building the text: a total up to 99
        // must be 12 itself, while 129 reduces to 12 and counts.
        if ((total <= 99 ? total : reduireChiffres99(std::to_string(total))) == 12)
            nombre += clesParSomme()[static_cast<std::size_t>(tirage)];
    }
    return nombre;
}

std::string genererCle(const std::string& id, const std::string& scoreEncode) {
    // With no value meeting the check, the loop below would never end.
    if (clesPossibles(id, scoreEncode) == 0)
        return {};
    const std::string debut = id + scoreEncode;
    std::string r;
    do {
        r = std::to_string(nombreAleatoire(19999999, 99999999));
    } while (reduireChiffres99(debut + r) != 12);
    return r;
}

std::string dateSoumission(const Horodatage& quand) {
    return deuxChiffres(quand.mois) + "-" + deuxChiffres(quand.jour) + "-" +
           std::to_string(quand.annee);
}

bool scoreSoumettable(const std::u32string& score) {
    // An empty score is refused; only ASCII digits pass, leading zeros included.
    return !score.empty() && std::all_of(score.begin(), score.end(),
                                         [](char32_t c) { return c >= U'0' && c <= U'9'; });
}

std::optional<std::string> adresseSoumission(const FicheSoumission& fiche, const Horodatage& quand,
                                             std::string_view hote) {
    // Tested first, so no identifier is drawn for a score that cannot travel.
    if (!scoreSoumettable(fiche.score))
        return std::nullopt;
    // The free texts are cleaned and capped at 50, 50, 60 and 150 characters; the score is not
    // filtered, as scoreSoumettable has kept it to digits.
    const std::string user = encoderUrl(filtrerTexte(fiche.nom, 50));
    const std::string score = encoderUrl(fiche.score);
    const std::string date = dateSoumission(quand);
    // The date is widened character by character; its '-' is not in the table and travels as
    // "%2D".
    const std::string d = encoderUrl(std::u32string(date.begin(), date.end()));
    const std::string location = encoderUrl(filtrerTexte(fiche.localisation, 50));
    const std::string email = encoderUrl(filtrerTexte(fiche.email, 60));
    const std::string comments = encoderUrl(filtrerTexte(fiche.commentaires, 150));
    // An id whose digits add up to little (a night-time stamp, a small score) leaves few check
    // values or none, and drawing for one would take minutes or never end: draw another id until
    // about one value in 10,000 meets the check.
    std::string id;
    do
        id = genererId(quand);
    while (clesPossibles(id, score) < 8000);
    // The loop above has left at least 8000 values meeting the check, so cle is never empty here.
    const std::string cle = genererCle(id, score);
    std::string adresse = "http://" + std::string(hote) + "/hs/hs.php?act=insert";
    adresse += "&id=" + id;
    adresse += "&cle=" + cle;
    adresse += "&user=" + user;
    adresse += "&score=" + score;
    adresse += "&d=" + d;
    adresse += "&location=" + location;
    adresse += "&email=" + email;
    adresse += "&comments=" + comments;
    // These two carry nothing from the form.
    adresse += "&param1=" + std::to_string(nombreAleatoire(2, 9999999));
    adresse += "&param2=" + std::to_string(nombreAleatoire(2, 9999999));
    return adresse;
}
