// Textbook searches for comparison: random games with a colour kept for last, sampling and
// nested Monte-Carlo search.
#include "MethodesDeReference.h"

#include <array>

namespace reference {

namespace {

// Counts every cell's code, then returns the code from 2 to 9 held by most cells; a tie keeps the
// lower code, since only a strictly larger count replaces it: counts 2:10, 3:12, 4:12 give 3.
std::uint8_t plusFrequente(const PlateauCompact& p) {
    std::array<int, 256> n{};
    for (int x = 1; x <= p.cote(); ++x)
        for (int y = 1; y <= p.cote(); ++y)
            ++n[p.code(x, y)];
    std::uint8_t k = 2;
    for (std::uint8_t c = 3; c <= 9; ++c)
        if (n[c] > n[k])
            k = c;
    return k;
}

} // namespace

Sequence Chercheur::partieAleatoire(PlateauCompact p) {
    Sequence s;
    const std::int64_t depart = p.score();
    const std::uint8_t gardee = plusFrequente(p);
    for (;;) {
        sim_.coups(p, coups_);
        if (coups_.empty())
            break;
        // Moves on a cell of the kept colour are left out; when every move is of that colour, the
        // choice falls back to all moves.
        permis_.clear();
        for (const Coup& c : coups_)
            if (p[c.cellule] != gardee)
                permis_.push_back(c);
        const std::vector<Coup>& parmi = permis_.empty() ? coups_ : permis_;
        const Coup& c =
            parmi[std::uniform_int_distribution<std::size_t>(0, parmi.size() - 1)(alea_)];
        s.cellules.push_back(c.cellule);
        sim_.jouer(p, c.cellule, nullptr);
    }
    // The points are the gain over the starting score, not the total.
    s.points = std::int64_t{p.score()} - depart;
    return s;
}

Sequence Chercheur::imbrique(PlateauCompact p, int niveau) {
    if (niveau <= 0)
        return partieAleatoire(p);
    Sequence meilleure;
    std::vector<std::uint16_t> joues;
    std::int64_t acquis = 0;
    std::vector<Coup> coups;
    for (;;) {
        sim_.coups(p, coups);
        if (coups.empty())
            break;
        for (const Coup& c : coups) {
            // The deadline is heeded only once some line exists, so even a late call returns a
            // complete line.
            if (meilleure.points >= 0 && tempsEcoule())
                break;
            PlateauCompact q = p;
            const std::int64_t pts = sim_.jouer(q, c.cellule, nullptr);
            const Sequence suite = imbrique(q, niveau - 1);
            // A candidate's value is the points already banked on this path, plus the move's own
            // and its best continuation's.
            if (acquis + pts + suite.points > meilleure.points) {
                meilleure.points = acquis + pts + suite.points;
                meilleure.cellules = joues;
                meilleure.cellules.push_back(c.cellule);
                meilleure.cellules.insert(meilleure.cellules.end(), suite.cellules.begin(),
                                          suite.cellules.end());
            }
        }
        if (tempsEcoule())
            return meilleure; // the best line reaches the end of the game
        // The best line begins with the moves already played, so its entry at that count is the
        // next move, followed even when this step found nothing better.
        const std::uint16_t suivant = meilleure.cellules[joues.size()];
        acquis += sim_.jouer(p, suivant, nullptr);
        joues.push_back(suivant);
    }
    if (meilleure.points < 0)
        meilleure.points = 0; // no move from the start
    return meilleure;
}

Sequence Chercheur::echantillonner(const PlateauCompact& p) {
    Sequence meilleure;
    // At least one game is played, even when the deadline has already passed.
    do {
        Sequence s = partieAleatoire(p);
        if (s.points > meilleure.points)
            meilleure = std::move(s);
    } while (!tempsEcoule());
    return meilleure;
}

} // namespace reference
