// Query decoding: strict on form, so that whatever passes is exactly what the game could send.
#include "Requete.h"

#include <algorithm>
#include <charconv>

namespace {

// Space and every control byte fall outside this range. So do DEL (0x7F) and any byte above it,
// which reads as negative where char is signed.
bool imprimableAscii(char c) {
    return c > ' ' && c < 0x7F;
}

} // namespace

std::optional<std::string> decoderValeur(std::string_view brute) {
    std::string octets;
    octets.reserve(brute.size());
    for (std::size_t i = 0; i < brute.size(); ++i) {
        const char c = brute[i];
        if (c == '+') {
            octets += ' ';
        } else if (c == '%') {
            // A "%" needs two more characters after it: for "ab%4" (size 4, i 2) 4 >= 4 refuses,
            // while for "ab%41" 4 >= 5 does not.
            if (i + 2 >= brute.size())
                return std::nullopt;
            unsigned octet = 0;
            const char* debut = brute.data() + i + 1;
            // Only the two characters are read: "%4g" stops after the "4", so the fin check
            // refuses it, while "%2B" gives 0x2B, a "+".
            const auto [fin, erreur] = std::from_chars(debut, debut + 2, octet, 16);
            if (erreur != std::errc() || fin != debut + 2)
                return std::nullopt;
            octets += static_cast<char>(octet);
            // Skips the two hex digits; the loop's ++i then moves past the last of them.
            i += 2;
        } else if (imprimableAscii(c)) {
            octets += c;
        } else {
            return std::nullopt;
        }
    }
    return octets;
}

// "a=1&b=x%20y" gives a="1" and b="x y". The first fault stops the scan and leaves the parameters
// read so far in resultat.parametres.
Decodage decoderRequete(std::string_view requete, std::size_t longueurMax) {
    Decodage resultat;
    if (requete.size() > longueurMax) {
        resultat.refus =
            Refus{"address", "is longer than " + std::to_string(longueurMax) + " bytes"};
        return resultat;
    }
    std::size_t debut = 0;
    // "<=" also examines the piece after a final "&" and the only piece of an empty query; both
    // have no name and are refused below. For "a=1&b=2" the pieces end at 3 and 7, then debut
    // becomes 8 and the loop ends.
    while (debut <= requete.size()) {
        const std::size_t fin = std::min(requete.find('&', debut), requete.size());
        const std::string_view morceau = requete.substr(debut, fin - debut);
        const std::size_t egal = morceau.find('=');
        const std::string cle(morceau.substr(0, egal));
        if (cle.empty()) {
            resultat.refus = Refus{"address", "holds a parameter without a name"};
            return resultat;
        }
        // A linear search over the keys kept so far; the comparison is exact, so "A" and "a" count
        // as two keys.
        const bool dejaVue = std::any_of(resultat.parametres.begin(), resultat.parametres.end(),
                                         [&](const Parametre& p) { return p.cle == cle; });
        if (dejaVue) {
            resultat.refus = Refus{cleAffichable(cle), "is given more than once"};
            return resultat;
        }
        if (egal == std::string_view::npos) {
            resultat.refus = Refus{cleAffichable(cle), "has no value"};
            return resultat;
        }
        auto octets = decoderValeur(morceau.substr(egal + 1));
        if (!octets) {
            resultat.refus = Refus{cleAffichable(cle), "is not encoded as the game encodes it"};
            return resultat;
        }
        resultat.parametres.push_back({cle, std::move(*octets)});
        debut = fin + 1;
    }
    return resultat;
}

// "e mail" gives "e?mail"; a key longer than 32 bytes is cut, with no mark of the cut.
std::string cleAffichable(std::string_view cle) {
    std::string propre;
    for (const char c : cle.substr(0, 32)) {
        const bool sur = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                         (c >= '0' && c <= '9') || c == '_' || c == '-';
        propre += sur ? c : '?';
    }
    return propre;
}
