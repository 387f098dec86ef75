// Packs events into URL-safe base 64 symbols of a fixed width, and unpacks them strictly.
#include "CodageEvenements.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace {

constexpr std::string_view alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

int largeurSymbole(int cote) {
    return std::max(6, static_cast<int>(std::bit_width(static_cast<unsigned>(cote * cote))));
}

int valeurCaractere(char c) {
    const auto pos = alphabet.find(c);
    return pos == std::string_view::npos ? -1 : static_cast<int>(pos);
}

} // namespace

std::string coderEvenements(const std::vector<Evenement>& evenements, int cote) {
    const int largeur = largeurSymbole(cote);
    std::string texte;
    texte.reserve((evenements.size() * static_cast<std::size_t>(largeur) + 5) / 6);
    std::uint32_t reserve = 0; // bits not yet written, in the low `enReserve` bits
    int enReserve = 0;
    for (const Evenement& e : evenements) {
        unsigned symbole = static_cast<unsigned>(cote * cote);
        if (e.sorte == Evenement::Sorte::jouer) {
            if (e.x < 1 || e.x > cote || e.y < 1 || e.y > cote)
                throw std::invalid_argument("a click off the board has no code");
            symbole = static_cast<unsigned>((e.y - 1) * cote + (e.x - 1));
        }
        reserve = (reserve << largeur) | symbole;
        enReserve += largeur;
        while (enReserve >= 6) {
            enReserve -= 6;
            texte += alphabet[(reserve >> enReserve) & 63U];
        }
        reserve &= (1U << enReserve) - 1;
    }
    if (enReserve > 0)
        texte += alphabet[(reserve << (6 - enReserve)) & 63U];
    return texte;
}

DecodageEvenements decoderEvenements(std::string_view texte, int cote, std::size_t maximum) {
    if (cote < 1 || cote > 30)
        return {std::nullopt, "no board of that size"};
    const auto largeur = static_cast<std::size_t>(largeurSymbole(cote));
    const std::size_t nombre = texte.size() * 6 / largeur;
    if (nombre > maximum)
        return {std::nullopt, "more than " + std::to_string(maximum) + " events"};
    if ((nombre * largeur + 5) / 6 != texte.size())
        return {std::nullopt, "the events' code has a length no number of events gives"};
    std::vector<Evenement> evenements;
    evenements.reserve(nombre);
    std::uint32_t reserve = 0;
    std::size_t enReserve = 0;
    std::size_t lu = 0;
    for (std::size_t i = 0; i < nombre; ++i) {
        while (enReserve < largeur) {
            const int v = valeurCaractere(texte[lu]);
            if (v < 0)
                return {std::nullopt, "character " + std::to_string(lu + 1) +
                                          " of the events' code is not in its alphabet"};
            ++lu;
            reserve = (reserve << 6) | static_cast<std::uint32_t>(v);
            enReserve += 6;
        }
        enReserve -= largeur;
        const auto symbole = static_cast<int>(reserve >> enReserve);
        reserve &= (1U << enReserve) - 1;
        if (symbole > cote * cote)
            return {std::nullopt, "event " + std::to_string(i + 1) + " is not a cell of the board"};
        evenements.push_back(symbole == cote * cote
                                 ? Evenement::annulation()
                                 : Evenement::clic(symbole % cote + 1, symbole / cote + 1));
    }
    // The length check above leaves only the padding bits of the last character here.
    if (reserve != 0)
        return {std::nullopt, "the events' code ends with bits set past its last event"};
    return {std::move(evenements), {}};
}
