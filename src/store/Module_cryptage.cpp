// Enciphers settings values: Windows-1252 bytes, pad-to-eight, Blowfish ECB, hexadecimal text.
#include "Module_cryptage.h"

#include "Blowfish.h"
#include "Module_fichier.h"
#include "Windows1252.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace {

constexpr const char* cleDuJeu = "507KTW";

// The key schedule is rebuilt on every call: the store keeps no state between calls.
Blowfish chiffreDuJeu() {
    const std::string cle = versWindows1252(cleDuJeu);
    return Blowfish(std::span(reinterpret_cast<const std::uint8_t*>(cle.data()), cle.size()));
}

int valeurHex(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::string versHex(const std::vector<std::uint8_t>& octets) {
    static constexpr char chiffres[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(octets.size() * 2);
    for (const std::uint8_t octet : octets) {
        hex += chiffres[octet >> 4];
        hex += chiffres[octet & 0x0F];
    }
    return hex;
}

// An odd count of digits reads as if a "0" stood in front. A pair that is not two hexadecimal
// digits only comes from a hand-edited file; rejecting it beats guessing a byte.
std::optional<std::vector<std::uint8_t>> depuisHex(const std::string& hex) {
    const std::string paire = hex.size() % 2 != 0 ? "0" + hex : hex;
    std::vector<std::uint8_t> octets;
    octets.reserve(paire.size() / 2);
    for (std::size_t pos = 0; pos < paire.size(); pos += 2) {
        const int haut = valeurHex(paire[pos]);
        const int bas = valeurHex(paire[pos + 1]);
        if (haut < 0 || bas < 0)
            return std::nullopt;
        octets.push_back(static_cast<std::uint8_t>(haut << 4 | bas));
    }
    return octets;
}

std::string decrypterOuEchouer(const std::string& hex) {
    const auto lus = depuisHex(hex);
    if (!lus)
        return NON_RENSEIGNE;
    std::vector<std::uint8_t> octets = *lus;
    octets.resize(octets.size() - octets.size() % Blowfish::tailleBloc);
    if (octets.empty())
        return NON_RENSEIGNE;

    const Blowfish chiffre = chiffreDuJeu();
    for (std::size_t i = 0; i < octets.size(); i += Blowfish::tailleBloc)
        chiffre.dechiffrerBloc(
            std::span<std::uint8_t, Blowfish::tailleBloc>(octets.data() + i, Blowfish::tailleBloc));

    // Only the last byte says how much padding there is; a value above 8 means the text was
    // never padded by us (hand-edited or cut short by the read limit), so nothing is removed.
    // Removing a whole block of padding leaves the empty text, which is what was enciphered.
    std::size_t remplissage = octets.back();
    if (remplissage > Blowfish::tailleBloc)
        remplissage = 0;
    octets.resize(octets.size() - remplissage);
    return depuisWindows1252(
        std::string_view(reinterpret_cast<const char*>(octets.data()), octets.size()));
}

} // namespace

std::string crypter(const std::string& texte) {
    const std::string clair = versWindows1252(texte);
    const std::size_t remplissage = Blowfish::tailleBloc - clair.size() % Blowfish::tailleBloc;
    std::vector<std::uint8_t> octets(clair.begin(), clair.end());
    octets.insert(octets.end(), remplissage, static_cast<std::uint8_t>(remplissage));

    const Blowfish chiffre = chiffreDuJeu();
    for (std::size_t i = 0; i < octets.size(); i += Blowfish::tailleBloc)
        chiffre.chiffrerBloc(
            std::span<std::uint8_t, Blowfish::tailleBloc>(octets.data() + i, Blowfish::tailleBloc));
    return versHex(octets);
}

std::string decrypter(const std::string& hex) {
    try {
        return decrypterOuEchouer(hex);
    } catch (...) {
        // Only allocation can fail here; the caller treats the value as absent.
        return NON_RENSEIGNE;
    }
}
