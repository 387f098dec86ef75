// A window that keeps the board's table of named cells and draws nothing: the rules' cost without pixels.
#pragma once

#include "FenetreJeu.h"
#include "TableDesNoms.h"

#include <string>
#include <vector>

// All drawing, placing, text, focus and repaint calls return at once; only the name table and one
// image string per cell change.
class FenetreNulle : public FenetreJeu {
public:
    Case trouverCase(std::string_view nom) const override { return cases_.trouver(nom); }
    Case creerCase(std::string_view nom) override {
        // A cell's number is the count of cells made before it, so it indexes images_: the first
        // cell is 0.
        const Case c = static_cast<Case>(images_.size());
        cases_.inserer(nom, c);
        images_.emplace_back();
        return c;
    }
    // Only the name goes; its image slot stays, so later numbers still match their indices.
    void supprimerCase(std::string_view nom) override { cases_.retirer(nom); }
    void configurerCase(Case, const ReglagesCase&) override {}
    void donnerImage(Case c, std::string_view support) override { images_[c] = support; }
    void placerCase(Case, int, int) override {}
    void montrerCase(Case) override {}
    void ecrireChamp(Champ, const std::string&) override {}
    void focusTextFocus() override {}
    void sablier(bool) override {}
    void rafraichir() override {}
    void ouvrirPartieTerminee() override {}

private:
    TableDesNoms cases_;
    std::vector<std::string_view> images_;
};
