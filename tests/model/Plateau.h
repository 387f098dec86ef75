// Test bench for the model: a game state, options and fake window, and boards written as pictures.
#pragma once

#include "Aleatoire.h"
#include "FenetreFactice.h"
#include "Grille.h"
#include "Partie.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// A board picture is one string per row, top row first, one character per column:
//   '.' empty cell          '2'..'9' ordinary colours
//   'D' 100 diagonals       'S' 101 star      'X' 102 cross     'V' 103 column     'H' 104 row
//   'a' 105 (x2)            'b' 106 (x3)      'c' 107 (x5)
namespace plateau {

inline std::int16_t codeDe(char c) {
    switch (c) {
    case '.':
        return Couleur::vide;
    case 'D':
        return Couleur::diagonales;
    case 'S':
        return Couleur::etoile;
    case 'X':
        return Couleur::croix;
    case 'V':
        return Couleur::colonne;
    case 'H':
        return Couleur::ligne;
    case 'a':
        return Couleur::fois2;
    case 'b':
        return Couleur::fois3;
    case 'c':
        return Couleur::fois5;
    default:
        if (c >= '2' && c <= '9')
            return static_cast<std::int16_t>(c - '0');
        throw std::invalid_argument(std::string("no bubble code for '") + c + "'");
    }
}

inline char caractereDe(const bille& b) {
    if (!b.active())
        return '.';
    switch (b.couleur()) {
    case Couleur::diagonales:
        return 'D';
    case Couleur::etoile:
        return 'S';
    case Couleur::croix:
        return 'X';
    case Couleur::colonne:
        return 'V';
    case Couleur::ligne:
        return 'H';
    case Couleur::fois2:
        return 'a';
    case Couleur::fois3:
        return 'b';
    case Couleur::fois5:
        return 'c';
    default:
        if (b.couleur() >= 2 && b.couleur() <= 9)
            return static_cast<char>('0' + b.couleur());
        return '?';
    }
}

// Gives one cell the contents a game would give it: special codes carry the special flag.
inline void remplir(bille& b, std::int16_t code) {
    b.setSelected(false);
    if (code == Couleur::vide) {
        b.setActive(false);
        b.setSpecial(false);
        return;
    }
    b.setCouleur(code);
    b.setActive(true);
    b.setSpecial(estSpeciale(code));
}

// Sets every cell of the grid from the picture and redraws it.
inline void poser(Grille& g, const std::vector<std::string>& rangees) {
    if (rangees.size() != static_cast<std::size_t>(g.ymax()))
        throw std::invalid_argument("picture height differs from the grid");
    for (int y = 1; y <= g.ymax(); ++y) {
        const std::string& r = rangees[static_cast<std::size_t>(y - 1)];
        if (r.size() != static_cast<std::size_t>(g.xmax()))
            throw std::invalid_argument("picture width differs from the grid: " + r);
        for (int x = 1; x <= g.xmax(); ++x) {
            bille& b = g.getBille(x, y);
            remplir(b, codeDe(r[static_cast<std::size_t>(x - 1)]));
            g.montrer(b);
        }
    }
}

inline std::vector<std::string> dessin(const Grille& g) {
    std::vector<std::string> rangees;
    for (int y = 1; y <= g.ymax(); ++y) {
        std::string r;
        for (int x = 1; x <= g.xmax(); ++x)
            r += caractereDe(g.getBille(x, y));
        rangees.push_back(r);
    }
    return rangees;
}

} // namespace plateau

// One game around a fake window; its board can be any size, or a picture.
struct Banc {
    FenetreFactice fenetre;
    Partie partie{fenetre};
    OptionsJeu& options = partie.options();
    EtatJeu& etat = partie.etat();
    Generateur& generateur = partie.generateur();

    // A new random n x n board, as a new game deals it, from a seed of the program's generator.
    Grille& nouvelleGrille(int n) {
        partie.nouvellePartie(options, graineDePartie());
        Grille& g = partie.grille();
        if (g.xmax() != n) { // a size outside the options' table: dealt again at that size
            fenetre.oublierCellules();
            g.setXmax(static_cast<std::int16_t>(n));
            g.setYmax(static_cast<std::int16_t>(n));
            g.initialiser();
        }
        return g;
    }

    // A new board of the picture's size holding exactly the picture.
    Grille& grille(const std::vector<std::string>& rangees) {
        Grille& g = nouvelleGrille(static_cast<int>(rangees.size()));
        plateau::poser(g, rangees);
        return g;
    }

    Grille& g() { return partie.grille(); }
    std::vector<std::string> dessin() { return plateau::dessin(g()); }
    std::vector<std::string> noms(const Selection& sel) { return g().noms(sel); }
};
