// The solver's second transcription of the rules; the differential test keeps it equal to the
// model.
#include "Simulateur.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

std::int32_t plafonner(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

} // namespace

void Simulateur::nouvelleGeneration(std::uint32_t& generation,
                                    std::array<std::uint32_t, PlateauCompact::casesMax>& marques) {
    if (++generation == 0) {
        marques.fill(0);
        generation = 1;
    }
}

// Every occupied cell on the lines of the line bubble in c, except c itself.
void Simulateur::prendreLignes(const PlateauCompact& p, std::size_t c) {
    const int n = p.cote();
    const int x = p.colonneDe(c);
    const int y = p.rangeeDe(c);
    const std::uint8_t k = p[c];
    const auto prendre = [&](int i, int j) {
        const std::size_t d = p.cellule(i, j);
        if (code::estOccupee(p[d]))
            ajouter(d);
    };
    const std::uint8_t lignes = lignesDe(k);
    const bool rangee = (lignes & Lignes::rangee) != 0;
    const bool colonne = (lignes & Lignes::colonne) != 0;
    const bool diagonales = (lignes & Lignes::diagonales) != 0;
    if (rangee)
        for (int i = 1; i <= n; ++i)
            if (i != x)
                prendre(i, y);
    if (colonne)
        for (int j = 1; j <= n; ++j)
            if (j != y)
                prendre(x, j);
    if (diagonales) {
        for (int i = 1; i <= n; ++i) {
            const int d = std::abs(x - i);
            if (d == 0)
                continue;
            if (y - d >= 1)
                prendre(i, y - d);
            if (y + d <= n)
                prendre(i, y + d);
        }
    }
}

bool Simulateur::selectionner(const PlateauCompact& p, std::size_t c) {
    nouvelleGeneration(generation_, marque_);
    tailleSelection_ = 0;
    ajouter(c);
    const std::uint8_t depart = p[c];
    if (code::estLigne(depart)) {
        // Each member is looked at once, in the order it came in: a line bubble caught on a line
        // fires in turn; the others are taken and stay still.
        for (std::size_t i = 0; i < tailleSelection_; ++i)
            if (code::estLigne(p[selection_[i]]))
                prendreLignes(p, selection_[i]);
        return true; // marked even alone
    }
    if (!code::estOrdinaire(depart))
        return false; // an empty cell, a multiplier alone, or a bubble not known yet
    const std::ptrdiff_t pas = p.pas();
    const std::ptrdiff_t voisins[4] = {pas, -pas, 1, -1}; // right, left, below, above
    for (std::size_t i = 0; i < tailleSelection_; ++i) {
        const std::size_t m = selection_[i];
        const std::uint8_t km = p[m];
        for (const std::ptrdiff_t v : voisins) {
            const std::size_t d = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(m) + v);
            const std::uint8_t kd = p[d];
            // A multiplier joins any group; from a multiplier only multipliers follow.
            if (kd != PlateauCompact::inconnue && code::estOccupee(kd) &&
                (code::estMultiplicatrice(kd) || kd == km))
                ajouter(d);
        }
    }
    return tailleSelection_ >= 2;
}

std::int64_t Simulateur::pointsSelection(const PlateauCompact& p) const {
    const std::int64_t n = static_cast<std::int64_t>(tailleSelection_);
    int somme = 0;
    for (std::size_t i = 0; i < tailleSelection_; ++i)
        somme += code::facteur(p[selection_[i]]);
    return plafonner((n - 1) * n) * static_cast<std::int64_t>(somme == 0 ? 1 : somme);
}

std::int64_t Simulateur::jouer(PlateauCompact& p, std::size_t c, SourceTirages* source) {
    if (!selectionner(p, c))
        return -1;
    const std::int64_t points = pointsSelection(p);
    p.setScore(plafonner(std::int64_t{p.score()} + points));
    // On a settled board only the columns the group touched change in the fall, and only from
    // the rightmost column it emptied do columns shift: the rest of the board is left as it is.
    // A board as given may have floating bubbles and gaps anywhere: its first move settles all.
    int gauche = p.cote(), droite = 1;
    for (std::size_t i = 0; i < tailleSelection_; ++i) {
        p[selection_[i]] = PlateauCompact::vide;
        const int x = p.colonneDe(selection_[i]);
        gauche = std::min(gauche, x);
        droite = std::max(droite, x);
    }
    if (regles_.megaShift || !p.enOrdre()) {
        gauche = 1;
        droite = p.cote();
    }
    tomber(p, gauche, droite);
    if (regles_.megaShift) {
        tasserRangees(p);
        remplirColonnesVides(p, source);
        tasserRangees(p);
        p.setEnOrdre(false); // packed rows can leave bubbles over holes
    } else {
        serrerColonnes(p, gauche, droite);
        p.setEnOrdre(true);
    }
    return points;
}

// Bubbles keep their order down each column and rest on the bottom.
void Simulateur::tomber(PlateauCompact& p, int gauche, int droite) const {
    const int n = p.cote();
    for (int x = gauche; x <= droite; ++x) {
        const std::size_t haut = p.cellule(x, 1);
        std::size_t ecrire = haut + static_cast<std::size_t>(n);
        for (std::size_t lire = haut + static_cast<std::size_t>(n); lire-- > haut;)
            if (code::estOccupee(p[lire]))
                p[--ecrire] = p[lire];
        while (ecrire > haut)
            p[--ecrire] = PlateauCompact::vide;
    }
}

// Mega Shift: every row packs to the right, bubbles in their order.
void Simulateur::tasserRangees(PlateauCompact& p) const {
    const int n = p.cote();
    for (int y = 1; y <= n; ++y) {
        int ecrire = n;
        for (int x = n; x >= 1; --x) {
            const std::uint8_t k = p.code(x, y);
            if (code::estOccupee(k))
                p.poser(ecrire--, y, k);
        }
        while (ecrire >= 1)
            p.poser(ecrire--, y, PlateauCompact::vide);
    }
}

// Normal play: columns holding bubbles close up to the right in their order. After the fall a
// column is empty exactly when its bottom cell is. Only columns from gauche to droite can have
// been emptied by this move (the others were full or already closed up), so the columns right
// of the rightmost emptied one stay, and a column moves whole, as one copy.
void Simulateur::serrerColonnes(PlateauCompact& p, int gauche, int droite) const {
    const int n = p.cote();
    int x = droite;
    while (x >= gauche && code::estOccupee(p.code(x, n)))
        --x;
    if (x < gauche)
        return; // no column emptied
    const std::size_t hauteur = static_cast<std::size_t>(n);
    int ecrire = x;
    int premiere = x + 1; // the leftmost column that held bubbles
    for (; x >= 1; --x) {
        if (!code::estOccupee(p.code(x, n)))
            continue;
        if (ecrire != x)
            std::memcpy(&p[p.cellule(ecrire, 1)], &p[p.cellule(x, 1)], hauteur);
        premiere = x;
        --ecrire;
    }
    for (; ecrire >= premiere; --ecrire)
        std::memset(&p[p.cellule(ecrire, 1)], PlateauCompact::vide, hauteur);
}

// The game draws, in this order: the height once per move (even when no column is empty), then
// for each empty column from the left, its cells from the bottom up, each as a new bubble does.
//
// Without a source the new bubbles cannot be known. The search then fills the columns to the
// mean height with `inconnue` bubbles: they hold their cells (so the board keeps its true shape
// and later falls and shifts stay right) but are worth nothing and join no group, so a line of
// play never counts on luck; it only gains when the real refill turns out better than nothing.
void Simulateur::remplirColonnesVides(PlateauCompact& p, SourceTirages* source) const {
    const int n = p.cote();
    const int taille = source ? source->tirer(1, n) : n / 2 + 1;
    for (int x = 1; x <= n; ++x) {
        bool videe = true;
        for (int y = n; y >= 1 && videe; --y)
            videe = !code::estOccupee(p.code(x, y));
        if (!videe)
            continue;
        for (int y = n; y >= taille; --y)
            p.poser(x, y, source ? nouvelleBille(*source) : PlateauCompact::inconnue);
    }
}

std::uint8_t Simulateur::nouvelleBille(SourceTirages& source) const {
    const std::int32_t derniere = regles_.nbColors + 1;
    if (regles_.extraBalls && source.tirer(1, 25) == 5)
        return static_cast<std::uint8_t>(
            source.tirer(Couleur::premiereSpeciale, Couleur::derniereSpeciale));
    return static_cast<std::uint8_t>(source.tirer(Couleur::premiereOrdinaire, derniere));
}

void Simulateur::coups(const PlateauCompact& p, std::vector<Coup>& liste) {
    liste.clear();
    nouvelleGeneration(generationVu_, vu_);
    const int n = p.cote();
    for (int x = 1; x <= n; ++x) {
        for (int y = 1; y <= n; ++y) {
            const std::size_t c = p.cellule(x, y);
            const std::uint8_t k = p[c];
            if (vu_[c] == generationVu_ || !(code::estOrdinaire(k) || code::estLigne(k)))
                continue;
            if (!selectionner(p, c))
                continue;
            if (code::estOrdinaire(k))
                for (std::size_t i = 0; i < tailleSelection_; ++i)
                    if (p[selection_[i]] == k)
                        vu_[selection_[i]] = generationVu_; // the same group from any of its cells
            liste.push_back(Coup{static_cast<std::uint16_t>(c),
                                 static_cast<std::uint16_t>(tailleSelection_), pointsSelection(p)});
        }
    }
}

bool Simulateur::estTerminee(const PlateauCompact& p) const {
    const int n = p.cote();
    const std::size_t pas = static_cast<std::size_t>(p.pas());
    for (int x = 1; x <= n; ++x) {
        for (int y = 1; y <= n; ++y) {
            const std::size_t c = p.cellule(x, y);
            const std::uint8_t k = p[c];
            if (code::estLigne(k))
                return false;
            if (!code::estOrdinaire(k))
                continue;
            for (const std::size_t d : {c + pas, c - pas, c + 1, c - 1}) {
                const std::uint8_t kd = p[d];
                if (code::estMultiplicatrice(kd) || kd == k)
                    return false;
            }
        }
    }
    return true;
}
