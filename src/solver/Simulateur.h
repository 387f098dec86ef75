// Plays moves on a PlateauCompact exactly as the game's rules do, without allocating.
#pragma once

#include "PlateauCompact.h"

#include <array>
#include <cstdint>
#include <vector>

// The options that change what a move does.
struct ReglesPartie {
    bool megaShift = false;
    bool extraBalls = false;
    int nbColors = 5; // ordinary codes 2..nbColors + 1
};

// Where refilled bubbles come from: the game's own random draws, or a test's fixed ones.
// tirer answers an integer from lo to hi inclusive.
class SourceTirages {
public:
    virtual ~SourceTirages() = default;
    virtual std::int32_t tirer(std::int32_t lo, std::int32_t hi) = 0;
};

// One playable group: a cell that marks it (the first of the group in column order) and what
// destroying it is worth.
struct Coup {
    std::uint16_t cellule = 0;
    std::uint16_t taille = 0; // bubbles taken
    std::int64_t points = 0;  // base points times the multipliers' factor
};

class Simulateur {
public:
    explicit Simulateur(const ReglesPartie& regles) : regles_(regles) {}
    const ReglesPartie& regles() const { return regles_; }

    // The selection a click on cell c makes: true when the game would mark it (two bubbles or
    // more, or a line bubble alone). Its cells are then selection(), in the order found.
    bool selectionner(const PlateauCompact& p, std::size_t c);
    const std::uint16_t* selection() const { return selection_.data(); }
    std::size_t tailleSelection() const { return tailleSelection_; }
    // Points of the last selection: n x (n - 1) times the sum of its multipliers' factors (or 1).
    std::int64_t pointsSelection(const PlateauCompact& p) const;

    // Clicks twice on cell c: destroys its group, scores it, collapses the board and refills it
    // (Mega Shift). Refills draw from `source` exactly as the game draws; without a source the
    // refilled cells are `inconnue`. Answers the points, or -1 when c starts no group (nothing
    // changes then).
    std::int64_t jouer(PlateauCompact& p, std::size_t c, SourceTirages* source);

    // Every group a click can mark, one entry each (line bubbles one entry per bubble). `coups`
    // is cleared first; its capacity is reused.
    void coups(const PlateauCompact& p, std::vector<Coup>& coups);
    // No cell can start a selection.
    bool estTerminee(const PlateauCompact& p) const;

private:
    void ajouter(std::size_t c) {
        if (marque_[c] != generation_) {
            marque_[c] = generation_;
            selection_[tailleSelection_++] = static_cast<std::uint16_t>(c);
        }
    }
    void nouvelleGeneration(std::uint32_t& generation,
                            std::array<std::uint32_t, PlateauCompact::casesMax>& marques);
    void prendreLignes(const PlateauCompact& p, std::size_t c);
    void tomber(PlateauCompact& p, int gauche, int droite) const;
    void tasserRangees(PlateauCompact& p) const;
    void serrerColonnes(PlateauCompact& p, int gauche, int droite) const;
    void remplirColonnesVides(PlateauCompact& p, SourceTirages* source) const;
    std::uint8_t nouvelleBille(SourceTirages& source) const;

    ReglesPartie regles_;
    std::array<std::uint16_t, PlateauCompact::casesMax> selection_{};
    std::size_t tailleSelection_ = 0;
    // A cell is in the selection when its mark equals the generation: no clearing between groups.
    std::array<std::uint32_t, PlateauCompact::casesMax> marque_{};
    std::uint32_t generation_ = 0;
    std::array<std::uint32_t, PlateauCompact::casesMax> vu_{};
    std::uint32_t generationVu_ = 0;
};
