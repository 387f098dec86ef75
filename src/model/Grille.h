// The board of one game: its size, its bubbles and every rule of play that works on them.
#pragma once

#include "Bille.h"
#include "Selection.h"

#include <cstdint>
#include <string>
#include <vector>

class Generateur;
class NouvellesPartie;
struct EtatJeu;
struct OptionsJeu;

// A grid works on the state, options and generator of the game that owns it (Partie) and tells
// what it changes through the game's news; all four must outlive the grid. The grid owns its
// bubbles; each bubble stays in its cell for the whole game and only contents move.
class Grille {
public:
    // Constructing a grid starts a new game's score at 0.
    Grille(EtatJeu& etat, const OptionsJeu& options, NouvellesPartie& nouvelles,
           Generateur& generateur);

    std::int16_t xmax() const { return xmax_; }
    void setXmax(std::int16_t vNewValue) { xmax_ = vNewValue; }
    std::int16_t ymax() const { return ymax_; }
    void setYmax(std::int16_t vNewValue) { ymax_ = vNewValue; }
    std::int32_t score() const;
    void setScore(std::int32_t vNewValue);
    // Kept for its property pair; the rules keep the score before a destroy in the game state.
    std::int32_t ScorePrev() const { return scorePrev_; }
    void setScorePrev(std::int32_t vNewValue) { scorePrev_ = vNewValue; }
    // The bubbles in cell order (column by column).
    std::vector<bille>& billes() { return billes_; }
    const std::vector<bille>& billes() const { return billes_; }

    // Builds and shows a new random board; call once per grid.
    void initialiser();
    // Tells the news what a bubble now shows.
    void montrer(const bille& b);
    // "BILLE_" + column in five characters + "_" + row in five characters.
    static std::string getNomBille(int x, int y);
    // The same name written into an existing string, reusing its storage.
    static void ecrireNomBille(std::string& nom, int x, int y);

    // Marks the group of a cell inside the board (any other mark goes) and previews its points;
    // true when a group is marked.
    bool selectionner(std::int16_t x, std::int16_t y);
    // Destroys the marked group, scores it, keeps the state before it for undo, collapses and
    // refills. The caller checks that a group is marked.
    void detruire();
    // The contents of every cell, in cell order.
    std::vector<ContenuBille> contenus() const;
    // Puts every cell back to the given contents and shows them.
    void restaurer(const std::vector<ContenuBille>& contenus);
    // Throws std::out_of_range for a cell outside the board.
    bille& getBille(int x, int y) {
        if (!dansLaGrille(x, y))
            horsDeLaGrille(x, y);
        return billeDeCellule(cellule(x, y));
    }
    const bille& getBille(int x, int y) const { return const_cast<Grille*>(this)->getBille(x, y); }
    void deselectionner();
    Selection getSelection(std::int16_t x, std::int16_t y, bool selectBille);
    // The same group in the grid's own selection, valid until the next search: what a click
    // uses, so that it allocates nothing.
    const Selection& grouper(std::int16_t x, std::int16_t y, bool selectBille);
    bool compareBille(int x1, int y1, int x2, int y2) const;
    // Linear membership test on a list of names, case-sensitive.
    static bool cleExiste(const std::string& cle, const std::vector<std::string>& col);
    static std::int32_t calculerScore(std::int32_t nb);

    // Collapse and refill.
    void tomberLesBilles();
    void decalerDroiteBilles();
    void remplirColonnesVides();
    bool isColonneVide(int x) const;
    void remplirColonne(int x, bool colonneComplete, int taille);
    void decalerColonneDroite(int x);
    void decalerColonnesVersDroite();

    // End of game.
    bool isPartieTerminee() const;
    bool isSelectionPossible(int x, int y) const;

    // Special bubbles.
    void getSelectionBilleSpeciale(const bille& b, Selection& sel) const;
    void getSelectionBilleSpecialeRecursif(const bille& b, Selection& sel) const;
    void getSelectionHorizontal(int x, int y, Selection& sel) const;
    void getSelectionVertical(int x, int y, Selection& sel) const;
    void getSelectionDiagonales(int x, int y, Selection& sel) const;

    static void intervertir(bille& bille1, bille& bille2);

    // Cells are numbered column by column from 0, as the board is built.
    std::size_t nombreDeCases() const { return static_cast<std::size_t>(xmax_) * ymax_; }
    std::size_t cellule(int x, int y) const {
        return static_cast<std::size_t>(x - 1) * ymax_ + (y - 1);
    }
    // Inline: the rules look cells up tens of thousands of times a click.
    bille& billeDeCellule(std::size_t c) {
        if (c >= billes_.size())
            celluleAbsente(c);
        return billes_[c];
    }
    const bille& billeDeCellule(std::size_t c) const {
        return const_cast<Grille*>(this)->billeDeCellule(c);
    }
    // The names of a selection, in order.
    std::vector<std::string> noms(const Selection& sel) const;
    Selection nouvelleSelection() const { return Selection(nombreDeCases()); }

    bool dansLaGrille(int x, int y) const { return x >= 1 && x <= xmax_ && y >= 1 && y <= ymax_; }

private:
    void ajouterSiJouable(int x, int y, Selection& sel) const;
    // Packs the contents of a line of cells: the emptied ones first, in their order, then the
    // bubbles.
    void tasser(std::size_t debut, std::size_t pas, std::size_t n);
    void ecrireContenus(const std::vector<std::size_t>& cellules,
                        const std::vector<ContenuBille>& contenus);
    [[noreturn]] static void celluleAbsente(std::size_t c);
    [[noreturn]] static void horsDeLaGrille(int x, int y);
    // Lines already taken during one chain reaction: taking one again could add nothing.
    struct LignesPrises;
    void getSelectionBilleSpeciale(const bille& b, Selection& sel, LignesPrises* prises) const;
    void getSelectionHorizontal(int x, int y, Selection& sel, LignesPrises* prises) const;
    void getSelectionVertical(int x, int y, Selection& sel, LignesPrises* prises) const;
    void getSelectionDiagonales(int x, int y, Selection& sel, LignesPrises* prises) const;

    EtatJeu& etat_;
    const OptionsJeu& options_;
    NouvellesPartie& nouvelles_;
    Generateur& generateur_;
    std::int16_t xmax_ = 0;
    std::int16_t ymax_ = 0;
    std::int32_t scorePrev_ = 0;
    std::vector<bille> billes_; // cell order
    // Scratch storage kept from click to click.
    Selection selection_{0};
    std::vector<ContenuBille> ligne_;
    std::vector<std::uint8_t> deplie_;
};
