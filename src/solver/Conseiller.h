// The Hint's memory: the line it suggested last, continued while the board is one it expected.
#pragma once

#include "PlateauCompact.h"
#include "Recherche.h"
#include "Simulateur.h"

#include <cstdint>
#include <optional>
#include <vector>

class Conseiller {
public:
    explicit Conseiller(std::uint64_t graine = 1) : graine_(graine) {}

    // The move to play on p. When p is the board the last line started from, or the one its
    // first move leads to, the search starts from the rest of that line and spends `budgetMs`
    // improving it; otherwise it starts afresh. Nothing when no move is left.
    std::optional<PasDeJeu> conseiller(const PlateauCompact& p, const ReglesPartie& regles,
                                       int budgetMs);
    // The last line, from the board last asked about; its first move was the answer.
    const std::vector<PasDeJeu>& ligne() const { return ligne_; }
    // Forgets the line (a new game).
    void oublier() { ligne_.clear(); }

    // The board a line expected is the real one: the same cells, where a refill the line could
    // not know held any bubble.
    static bool attendu(const PlateauCompact& prevu, const PlateauCompact& reel);

private:
    std::vector<PasDeJeu> suite(const PlateauCompact& p, const ReglesPartie& regles) const;

    std::uint64_t graine_;
    PlateauCompact depart_;
    ReglesPartie regles_;
    std::vector<PasDeJeu> ligne_; // from depart_
};
