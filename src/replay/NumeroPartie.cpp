// Game numbers in Crockford's base 32 and the day's game number.
#include "NumeroPartie.h"

#include <array>

namespace {

constexpr std::string_view alphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

// The digit a character stands for, or -1.
int valeurChiffre(char c) {
    if (c >= 'a' && c <= 'z')
        c = static_cast<char>(c - 'a' + 'A');
    if (c == 'O')
        return 0;
    if (c == 'I' || c == 'L')
        return 1;
    const auto pos = alphabet.find(c);
    return pos == std::string_view::npos ? -1 : static_cast<int>(pos);
}

bool estBlanc(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// SplitMix64's finaliser: spreads consecutive days over the whole range.
std::uint64_t melanger(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

} // namespace

std::string formaterNumero(std::uint64_t graine) {
    std::array<char, 13> chiffres{};
    std::size_t n = 0;
    do {
        chiffres[n++] = alphabet[graine & 31U];
        graine >>= 5;
    } while (graine != 0);
    return {chiffres.rend() - static_cast<std::ptrdiff_t>(n), chiffres.rend()};
}

std::optional<std::uint64_t> lireNumero(std::string_view texte) {
    while (!texte.empty() && estBlanc(texte.front()))
        texte.remove_prefix(1);
    while (!texte.empty() && estBlanc(texte.back()))
        texte.remove_suffix(1);
    if (texte.empty())
        return std::nullopt;
    std::uint64_t valeur = 0;
    for (const char c : texte) {
        const int chiffre = valeurChiffre(c);
        if (chiffre < 0 || valeur > (UINT64_MAX >> 5))
            return std::nullopt;
        valeur = (valeur << 5) | static_cast<std::uint64_t>(chiffre);
    }
    return valeur;
}

std::uint64_t numeroDuJour(std::chrono::sys_days jour) {
    // A fixed offset keeps the day's numbers apart from the small numbers players type.
    const auto jours = static_cast<std::uint64_t>(jour.time_since_epoch().count());
    return melanger(jours + 0x476C6F6D65726978ULL) & ((std::uint64_t{1} << 40) - 1);
}

std::chrono::sys_days aujourdhuiUtc() {
    return std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
}
