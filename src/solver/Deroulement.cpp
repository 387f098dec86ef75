// Random games with the most frequent colour kept for last.
#include "Deroulement.h"

#include <array>

std::uint8_t couleurLaPlusFrequente(const PlateauCompact& p) {
    std::array<int, 256> n{};
    const int cote = p.cote();
    for (int x = 1; x <= cote; ++x) {
        const std::size_t c = p.cellule(x, 1);
        for (int y = 0; y < cote; ++y)
            ++n[p[c + static_cast<std::size_t>(y)]];
    }
    std::uint8_t k = 2;
    for (std::uint8_t c = 3; c <= 9; ++c)
        if (n[c] > n[k])
            k = c;
    return k;
}

bool Deroulement::tirer(const PlateauCompact& p, std::uint8_t gardee, std::uint16_t& cellule) {
    // Misses cost a cell read and, for a lone bubble, a look at its neighbours: cheap next to
    // listing every group, which is left for when the board has few groups.
    constexpr int essais = 12;
    const auto cote = static_cast<std::uint32_t>(p.cote());
    for (int i = 0; i < essais; ++i) {
        const std::size_t c = p.cellule(static_cast<int>(1 + alea_.sous(cote)),
                                        static_cast<int>(1 + alea_.sous(cote)));
        const std::uint8_t k = p[c];
        if (k == gardee || !(code::estOrdinaire(k) || code::estLigne(k)))
            continue;
        if (sim_.selectionner(p, c)) {
            cellule = static_cast<std::uint16_t>(c);
            return true;
        }
    }
    sim_.coups(p, coups_);
    if (coups_.empty())
        return false;
    permis_.clear();
    for (const Coup& c : coups_)
        if (p[c.cellule] != gardee)
            permis_.push_back(c.cellule);
    if (permis_.empty())
        cellule = coups_[alea_.sous(static_cast<std::uint32_t>(coups_.size()))].cellule;
    else
        cellule = permis_[alea_.sous(static_cast<std::uint32_t>(permis_.size()))];
    return true;
}

std::int64_t Deroulement::jouer(PlateauCompact& p, std::vector<std::uint16_t>& cellules) {
    const std::int64_t depart = p.score();
    const std::uint8_t gardee = couleurLaPlusFrequente(p);
    std::uint16_t c = 0;
    while (tirer(p, gardee, c)) {
        sim_.jouer(p, c, nullptr);
        cellules.push_back(c);
    }
    return std::int64_t{p.score()} - depart;
}
