// Random games with the most frequent colours kept for last.
#include "Deroulement.h"

#include <algorithm>
#include <array>

void Deroulement::classer(const PlateauCompact& p) {
    std::array<int, 256> n{};
    const int cote = p.cote();
    // Each column is contiguous: cellule(x, 1) plus y - 1 reaches row y.
    for (int x = 1; x <= cote; ++x) {
        const std::size_t c = p.cellule(x, 1);
        for (int y = 0; y < cote; ++y)
            ++n[p[c + static_cast<std::size_t>(y)]];
    }
    int presentes = 0;
    // Only codes 2 to 9 count as colours.
    for (int c = 2; c <= 9; ++c)
        presentes += n[c] > 0;
    rang_.fill(0);
    // Ranks go down from the highest: counts 40, 30, 10 and 5 for four colours give rank 2 to the
    // first, 1 to the second and 0 to the others; with three colours only the most frequent gets
    // rank 1.
    for (int r = presentes >= 4 ? 2 : 1; r > 0; --r) {
        int k = 0;
        for (int c = 2; c <= 9; ++c)
            if (rang_[c] == 0 && n[c] > 0 && (k == 0 || n[c] > n[k]))
                k = c;
        // Every colour present is already ranked, as with a single colour on a second pass.
        if (k == 0)
            break;
        rang_[k] = static_cast<std::uint8_t>(r);
    }
}

// A click on c marks a group: a line bubble, or a colour beside its like or a multiplier.
bool Deroulement::ouvre(const PlateauCompact& p, std::size_t c) {
    const std::uint8_t k = p[c];
    if (code::estLigne(k))
        return true;
    if (!code::estOrdinaire(k))
        return false;
    const std::size_t pas = static_cast<std::size_t>(p.pas());
    // Plus or minus 1 are the cells above and below in the column, plus or minus pas the same row
    // in the neighbouring columns.
    for (const std::size_t d : {c + 1, c - 1, c + pas, c - pas})
        if (p[d] == k || code::estMultiplicatrice(p[d]))
            return true;
    return false;
}

bool Deroulement::tirer(const PlateauCompact& p, std::uint16_t& cellule) {
    const int cote = p.cote();
    if (p.enOrdre()) // columns close up to the right: the leftmost one holding bubbles
        while (gauche_ < cote && !code::estOccupee(p.code(gauche_, cote)))
            ++gauche_;
    const std::size_t premiere = p.cellule(gauche_, 1);
    const std::size_t n = p.cellule(cote, cote) + 1 - premiere;
    // A random starting point varies the cell picked among those of equal rank.
    const std::size_t depart = alea_.sous(static_cast<std::uint32_t>(n));
    std::uint8_t plusBas = 255;
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t c = premiere + depart + i;
        // Wraps past the last cell back to premiere, so all n cells are looked at once.
        if (c >= premiere + n)
            c -= n;
        const std::uint8_t r = rang_[p[c]];
        // Rank 0 ends the scan at once; a kept colour is played only when no lower rank opens a
        // group anywhere.
        if (r < plusBas && ouvre(p, c)) {
            plusBas = r;
            cellule = static_cast<std::uint16_t>(c);
            if (r == 0)
                break;
        }
    }
    // plusBas still 255 means no cell opens a group: the game is over.
    return plusBas != 255;
}

std::int64_t Deroulement::jouer(PlateauCompact& p, std::vector<std::uint16_t>& cellules) {
    const std::int64_t depart = p.score();
    classer(p);
    // Reset for each game, since the board given may differ.
    gauche_ = 1;
    std::uint16_t c = 0;
    while (tirer(p, c)) {
        sim_.jouer(p, c, nullptr);
        cellules.push_back(c);
    }
    return std::int64_t{p.score()} - depart;
}
