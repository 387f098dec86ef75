// A stand-in main window for the model's tests: records every display cell, text field and pointer change.
#pragma once

#include "FenetreJeu.h"

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Cells are kept by name, as the real window finds them. A handle stays valid until its cell is
// removed; using a stale handle, drawing from an image holder the window does not have, creating
// a cell twice or removing a missing one throws, as the real window would fail.
class FenetreFactice : public FenetreJeu {
public:
    struct Cellule {
        std::string nom;
        std::string image; // holder whose picture the cell shows; empty before the first draw
        int gauche = -1;
        int haut = -1;
        bool visible = false;
        bool configuree = false;
        ReglagesCase reglages;
    };

    // Runs when the game-over window opens (the real window ends the game there).
    std::function<void()> surPartieTerminee;

    // Calls other than cell drawing, in order: "sablier:1", "sablier:0", "ScorePrev=Next : 2",
    // "ScoreGlomerix=Score : 2", "rafraichir", "focus", "partieTerminee".
    std::vector<std::string> journal;
    int partiesTerminees = 0;
    int focus = 0;

    Case trouverCase(std::string_view nom) const override {
        const auto it = index_.find(std::string(nom));
        return it == index_.end() ? aucune : it->second;
    }

    Case creerCase(std::string_view nom) override {
        if (trouverCase(nom) != aucune)
            throw std::logic_error("display cell created twice: " + std::string(nom));
        const Case c = prochaine_++;
        cellules_[c].nom = std::string(nom);
        index_[std::string(nom)] = c;
        return c;
    }

    void supprimerCase(std::string_view nom) override {
        const auto it = index_.find(std::string(nom));
        if (it == index_.end())
            throw std::runtime_error("no display cell named " + std::string(nom));
        cellules_.erase(it->second);
        index_.erase(it);
    }

    void configurerCase(Case c, const ReglagesCase& reglages) override {
        Cellule& cel = vivante(c);
        cel.configuree = true;
        cel.reglages = reglages;
    }

    void donnerImage(Case c, std::string_view nomSupport) override {
        if (!supportExiste(nomSupport))
            throw std::logic_error("no image holder named " + std::string(nomSupport));
        vivante(c).image = std::string(nomSupport);
    }

    void placerCase(Case c, int gaucheTwips, int hautTwips) override {
        Cellule& cel = vivante(c);
        cel.gauche = gaucheTwips;
        cel.haut = hautTwips;
    }

    void montrerCase(Case c) override { vivante(c).visible = true; }

    void ecrireChamp(Champ champ, const std::string& texte) override {
        champs_[champ] = texte;
        journal.push_back((champ == Champ::ScorePrev ? "ScorePrev=" : "ScoreGlomerix=") + texte);
    }

    void focusTextFocus() override {
        ++focus;
        journal.emplace_back("focus");
    }

    void sablier(bool occupe) override { journal.emplace_back(occupe ? "sablier:1" : "sablier:0"); }

    void rafraichir() override { journal.emplace_back("rafraichir"); }

    void ouvrirPartieTerminee() override {
        ++partiesTerminees;
        journal.emplace_back("partieTerminee");
        if (surPartieTerminee)
            surPartieTerminee();
    }

    // ---- What the tests read -----------------------------------------------------------

    // The cell of that name, or nullptr when the window has none.
    const Cellule* cellule(const std::string& nom) const {
        const auto it = index_.find(nom);
        return it == index_.end() ? nullptr : &cellules_.at(it->second);
    }

    std::size_t nombreDeCellules() const { return index_.size(); }

    std::vector<std::string> nomsDesCellules() const {
        std::vector<std::string> noms;
        for (const auto& [c, cel] : cellules_)
            noms.push_back(cel.nom);
        return noms;
    }

    // The text of a field, empty when it was never written.
    std::string champ(Champ c) const {
        const auto it = champs_.find(c);
        return it == champs_.end() ? std::string() : it->second;
    }

    // The 34 image holders of the main window: "Picture" + code, with or without "_sel".
    static bool supportExiste(std::string_view nom) {
        static const std::vector<std::string> supports = [] {
            std::vector<std::string> s;
            for (int code = 1; code <= 9; ++code)
                s.push_back("Picture" + std::to_string(code));
            for (int code = 100; code <= 107; ++code)
                s.push_back("Picture" + std::to_string(code));
            const std::size_t n = s.size();
            for (std::size_t i = 0; i < n; ++i)
                s.push_back(s[i] + "_sel");
            return s;
        }();
        for (const std::string& s : supports)
            if (s == nom)
                return true;
        return false;
    }

private:
    Cellule& vivante(Case c) {
        const auto it = cellules_.find(c);
        if (it == cellules_.end())
            throw std::logic_error("stale display cell handle " + std::to_string(c));
        return it->second;
    }

    std::map<Case, Cellule> cellules_;
    std::unordered_map<std::string, Case> index_;
    Case prochaine_ = 0;
    std::map<Champ, std::string> champs_;
};
