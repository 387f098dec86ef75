// Reads a board written as text, refusing anything that is not one.
#include "LecturePlateau.h"

#include "CodesBilles.h"

#include <charconv>
#include <vector>

namespace {

// Checks the range before the cast to int, so a long too big for int cannot be cut down into a
// valid code; a negative value such as -1 is refused by the range check.
bool codeConnu(long v) {
    return v >= 0 && v <= Couleur::derniereSpeciale && codeBille(static_cast<int>(v)).has_value();
}

bool blanc(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

} // namespace

// Parses each line into a row of codes, stopping at the first fault with an error naming the line.
// It then checks that the rows form a square and copies them into a fresh board.
LecturePlateau lirePlateau(std::istream& entree) {
    LecturePlateau r;
    std::vector<std::vector<std::uint8_t>> rangees;
    std::string ligne;
    int numero = 0;
    // A line of blanks only counts as blank too.
    bool finie = false; // a blank line after the board
    constexpr std::size_t longueurMax = 4096;
    while (std::getline(entree, ligne)) {
        ++numero;
        // The length is checked before the line is split into tokens.
        if (ligne.size() > longueurMax) {
            r.erreur = "line " + std::to_string(numero) + ": line too long";
            return r;
        }
        std::vector<std::uint8_t> rangee;
        std::size_t i = 0;
        while (i < ligne.size()) {
            if (blanc(ligne[i])) {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < ligne.size() && !blanc(ligne[j]))
                ++j;
            long v = 0;
            // The whole token must parse. For "3x", the parse reads 3 but stops at 'x', before j,
            // so the token is refused; a leading '+' is refused as well.
            const auto [fin, err] = std::from_chars(ligne.data() + i, ligne.data() + j, v);
            if (err != std::errc{} || fin != ligne.data() + j || !codeConnu(v)) {
                r.erreur = "line " + std::to_string(numero) + ": '" +
                           ligne.substr(i, std::min<std::size_t>(j - i, 20)) +
                           "' is not a bubble code (1 empty, 2 to 9, 100 to 107)";
                return r;
            }
            rangee.push_back(static_cast<std::uint8_t>(v));
            i = j;
        }
        if (rangee.empty()) {
            // Blank lines before the first row leave finie false, so they are skipped.
            finie = !rangees.empty();
            continue;
        }
        if (finie) {
            r.erreur = "line " + std::to_string(numero) + ": a blank line inside the board";
            return r;
        }
        // The check comes before the push, so the 31st row is the first one refused.
        if (rangees.size() >= PlateauCompact::coteMax) {
            r.erreur = "line " + std::to_string(numero) + ": more than 30 rows";
            return r;
        }
        rangees.push_back(std::move(rangee));
    }
    // Reaching the end of the file is not an error; only a failed read is.
    if (entree.bad()) {
        r.erreur = "the board could not be read";
        return r;
    }
    if (rangees.empty()) {
        r.erreur = "no board: expected one row of colour codes a line";
        return r;
    }
    const std::size_t cote = rangees.size();
    for (std::size_t y = 0; y < cote; ++y) {
        // With 3 rows where row 2 holds 4 codes, the message reads "row 2 has 4 cells; the board
        // is square, 3 a side".
        if (rangees[y].size() != cote) {
            r.erreur = "row " + std::to_string(y + 1) + " has " +
                       std::to_string(rangees[y].size()) + " cells; the board is square, " +
                       std::to_string(cote) + " a side";
            return r;
        }
    }
    PlateauCompact p(static_cast<int>(cote));
    for (std::size_t y = 0; y < cote; ++y)
        for (std::size_t x = 0; x < cote; ++x)
            p.poser(static_cast<int>(x + 1), static_cast<int>(y + 1), rangees[y][x]);
    r.plateau = p;
    return r;
}
