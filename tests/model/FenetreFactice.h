// A stand-in main window for the model's tests: records every cell, preview, score and busy news.
#pragma once

#include "Grille.h"
#include "NouvellesPartie.h"

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

// The two text fields the real window fills from the news.
enum class Champ { ScorePrev, ScoreGlomerix };

// "Score : " and the score, as the score field shows it.
inline std::string texteScore(std::int32_t score) {
    return "Score : " + std::to_string(score);
}

// Keeps what the window would show: each cell by its bubble's name with the image holder of its
// look ("Picture5", "Picture105_sel"), and the two fields with the texts the window writes. A code
// the window has no image for throws, as the real window would fail.
class FenetreFactice : public NouvellesPartie {
public:
    struct Cellule {
        std::string nom;
        std::string image; // holder whose picture the cell shows
        int gauche = -1;   // twips
        int haut = -1;
        bool visible = false;
    };

    // News other than cells, in order: "sablier:1", "sablier:0", "ScorePrev=Next : 2",
    // "ScoreGlomerix=Score : 2", "partieTerminee".
    std::vector<std::string> journal;
    int partiesTerminees = 0;

    void caseChangee(int x, int y, std::int16_t code, bool marquee) override {
        if (!codeBille(code))
            throw std::logic_error("no image for code " + std::to_string(code));
        Cellule& cel = cellules_[Grille::getNomBille(x, y)];
        cel.nom = Grille::getNomBille(x, y);
        cel.image = "Picture" + std::to_string(code) + (marquee ? "_sel" : "");
        cel.gauche = x * 480;
        cel.haut = y * 480;
        cel.visible = true;
    }

    void apercu(std::int32_t points, int facteur) override {
        std::string texte = "Next : " + std::to_string(points);
        if (facteur != 1)
            texte += " (x" + std::to_string(facteur) + ")";
        ecrire(Champ::ScorePrev, texte);
    }
    void apercuEfface() override { ecrire(Champ::ScorePrev, "Next :"); }
    void score(std::int32_t total) override { ecrire(Champ::ScoreGlomerix, texteScore(total)); }
    void occupe(bool o) override { journal.emplace_back(o ? "sablier:1" : "sablier:0"); }
    void partieTerminee() override {
        ++partiesTerminees;
        journal.emplace_back("partieTerminee");
    }

    // ---- What the tests read -----------------------------------------------------------

    // The cell of that name, or nullptr when the window was never told of it.
    const Cellule* cellule(const std::string& nom) const {
        const auto it = cellules_.find(nom);
        return it == cellules_.end() ? nullptr : &it->second;
    }
    std::size_t nombreDeCellules() const { return cellules_.size(); }
    void oublierCellules() { cellules_.clear(); }

    // The text of a field, empty when it was never written.
    std::string champ(Champ c) const {
        const auto it = champs_.find(c);
        return it == champs_.end() ? std::string() : it->second;
    }

    // The image holder a bubble's look is drawn from.
    static std::string support(const bille& b) {
        return "Picture" + std::to_string(b.couleur()) + (b.selected() ? "_sel" : "");
    }

private:
    void ecrire(Champ c, const std::string& texte) {
        champs_[c] = texte;
        journal.push_back((c == Champ::ScorePrev ? "ScorePrev=" : "ScoreGlomerix=") + texte);
    }

    std::map<std::string, Cellule> cellules_;
    std::map<Champ, std::string> champs_;
};
