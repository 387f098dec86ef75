// Packs events into URL-safe base 64 symbols of a fixed width, and unpacks them strictly.
#include "CodageEvenements.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace {

// The position of a character in this string is its 6-bit value: the writer indexes into it and
// the reader searches it.
constexpr std::string_view alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// The width must hold every code from 0 to N*N+1. For a side of 10, 101 needs 7 bits; for a side
// of 5, 26 needs 5 bits, which is raised to 6. With at least 6 bits a symbol, each symbol adds at
// least one character, so the text length fixes the symbol count.
int largeurSymbole(int cote) {
    return std::max(6, static_cast<int>(std::bit_width(static_cast<unsigned>(cote * cote + 1))));
}

// Gives -1 for any character outside the alphabet; the decoder reports that character by its
// position.
int valeurCaractere(char c) {
    const auto pos = alphabet.find(c);
    return pos == std::string_view::npos ? -1 : static_cast<int>(pos);
}

// Writes symbols of a fixed width as base 64 characters.
class Ecriture {
public:
    explicit Ecriture(int largeur) : largeur_(largeur) {}
    // Callers pass s below 2^largeur_. It is shifted in under the waiting bits, and then every
    // complete 6-bit group is written from the top. At most 5 bits wait afterwards, so with widths
    // up to 10 the reserve stays under 16 bits.
    void symbole(unsigned s) {
        reserve_ = (reserve_ << largeur_) | s;
        enReserve_ += largeur_;
        while (enReserve_ >= 6) {
            enReserve_ -= 6;
            texte_ += alphabet[(reserve_ >> enReserve_) & 63U];
        }
        reserve_ &= (1U << enReserve_) - 1;
    }
    // Any waiting bits are left-aligned into one last character with zeros below. For example, 3
    // waiting bits 101 become 101000.
    std::string fin() {
        if (enReserve_ > 0)
            texte_ += alphabet[(reserve_ << (6 - enReserve_)) & 63U];
        return std::move(texte_);
    }

private:
    int largeur_;
    std::uint32_t reserve_ = 0; // bits not yet written, in the low enReserve_ bits
    int enReserve_ = 0;
    std::string texte_;
};

// Cells are numbered by row from 0. With side 10, column 4 and row 7 give 6*10+3 = 63.
unsigned symboleCellule(const EvenementPartie& e, int cote) {
    if (e.x < 1 || e.x > cote || e.y < 1 || e.y > cote)
        throw std::invalid_argument("a click off the board has no code");
    return static_cast<unsigned>((e.y - 1) * cote + (e.x - 1));
}

} // namespace

std::string coderEvenements(const std::vector<EvenementPartie>& evenements, int cote) {
    Ecriture ecriture(largeurSymbole(cote));
    // The undo and mark codes sit just past the largest cell number, carre - 1.
    const auto carre = static_cast<unsigned>(cote * cote);
    for (const EvenementPartie& e : evenements) {
        switch (e.sorte) {
        case EvenementPartie::Sorte::annuler:
            ecriture.symbole(carre);
            break;
        case EvenementPartie::Sorte::marquer:
            ecriture.symbole(carre + 1);
            ecriture.symbole(symboleCellule(e, cote));
            break;
        case EvenementPartie::Sorte::jouer:
            ecriture.symbole(symboleCellule(e, cote));
            break;
        }
    }
    return ecriture.fin();
}

DecodageEvenements decoderEvenements(std::string_view texte, int cote, std::size_t maximum) {
    // The range bounds carre, which is at most 900, and the symbol width, which is at most 10
    // bits.
    if (cote < 1 || cote > 30)
        return {std::nullopt, "no board of that size"};
    const auto largeur = static_cast<std::size_t>(largeurSymbole(cote));
    // This counts the whole symbols the characters hold. With 7-bit symbols, 4 characters are 24
    // bits, which gives 3 symbols.
    const std::size_t symboles = texte.size() * 6 / largeur;
    // Each event takes one or two symbols.
    if (symboles > 2 * maximum)
        return {std::nullopt, "more than " + std::to_string(maximum) + " events"};
    // The writer's length for that many symbols must equal the input's length. With 10-bit
    // symbols, 3 characters hold 1 symbol, but the writer puts that symbol in 2 characters, so 3
    // characters are refused.
    if ((symboles * largeur + 5) / 6 != texte.size())
        return {std::nullopt, "the events' code has a length no number of events gives"};
    const int carre = cote * cote;
    std::vector<EvenementPartie> evenements;
    std::uint32_t reserve = 0;
    std::size_t enReserve = 0;
    std::size_t lu = 0;
    bool marque = false; // the last symbol announced a mark
    for (std::size_t i = 0; i < symboles; ++i) {
        // Characters are read 6 bits at a time until a whole symbol is waiting. The length check
        // keeps lu inside the text.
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
        const std::string numero = std::to_string(evenements.size() + 1);
        // A code above carre + 1 exists for no event. Right after a mark only a cell may follow,
        // so an undo or a second mark is refused there.
        if (symbole > carre + 1 || (marque && symbole >= carre))
            return {std::nullopt, "event " + numero + " is not a cell of the board"};
        if (symbole == carre + 1) {
            marque = true;
            continue;
        }
        // The limit is checked only when an event is about to be added, so a mark and its cell
        // count as one event.
        if (evenements.size() == maximum)
            return {std::nullopt, "more than " + std::to_string(maximum) + " events"};
        // This reverses symboleCellule: with side 10, symbol 63 gives column 4, row 7.
        const int x = symbole % cote + 1, y = symbole / cote + 1;
        evenements.push_back(symbole == carre ? EvenementPartie::annulation()
                             : marque         ? EvenementPartie::marque(x, y)
                                              : EvenementPartie::clic(x, y));
        marque = false;
    }
    // A final mark code has no cell for it to mark.
    if (marque)
        return {std::nullopt, "the events' code ends with a mark without its cell"};
    // The length check above leaves only the padding bits of the last character here.
    if (reserve != 0)
        return {std::nullopt, "the events' code ends with bits set past its last event"};
    return {std::move(evenements), {}};
}
