// glomerix-solve: reads a Glomerix board on standard input and prints a good line of play.
//
//   glomerix-solve [--mega-shift] [--budget MS] [--seed N] < board.txt
//
// The board is one row a line from the top, the game's colour codes separated by blanks (1 for
// an empty cell). The output is one move a line, "x y points" (column and row from 1), then
// "total N". Any error is one line on standard error and a non-zero exit.
#include "LecturePlateau.h"
#include "Recherche.h"
#include "Simulateur.h"

#include <algorithm>
#include <vector>

#include <charconv>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

namespace {

constexpr int budgetParDefaut = 1000;
constexpr long long budgetMax = 3'600'000; // an hour

int echec(const std::string& message, int code) {
    std::fprintf(stderr, "glomerix-solve: %s\n", message.c_str());
    return code;
}

template <class T> bool entier(std::string_view s, T& v) {
    const auto [fin, err] = std::from_chars(s.data(), s.data() + s.size(), v);
    return err == std::errc{} && fin == s.data() + s.size();
}

std::vector<std::size_t> selectionTriee(Simulateur& s, const PlateauCompact& p, std::size_t c) {
    if (!s.selectionner(p, c))
        return {};
    std::vector<std::size_t> cellules(s.selection(), s.selection() + s.tailleSelection());
    std::sort(cellules.begin(), cellules.end());
    return cellules;
}

// The search may name any cell of a group; the line names the first cell, column by column,
// that marks the same group, so that a board always gets the same written line for the same play.
// A special bubble can make two cells of one selection mark different groups, hence the check.
std::vector<PasDeJeu> ligneEcrite(const PlateauCompact& depart, const ReglesPartie& regles,
                                  const std::vector<PasDeJeu>& ligne) {
    Simulateur s(regles);
    PlateauCompact p = depart;
    std::vector<PasDeJeu> ecrite;
    for (PasDeJeu pas : ligne) {
        const std::size_t c = p.cellule(pas.x, pas.y);
        for (const std::size_t d : selectionTriee(s, p, c)) {
            if (selectionTriee(s, p, d) == selectionTriee(s, p, c)) {
                pas.x = p.colonneDe(d);
                pas.y = p.rangeeDe(d);
                break;
            }
        }
        ecrite.push_back(pas);
        s.jouer(p, c, nullptr);
    }
    return ecrite;
}

} // namespace

int main(int argc, char** argv) {
    ReglesPartie regles;
    ParametresRecherche parametres;
    parametres.budgetMs = budgetParDefaut;
    for (int i = 1; i < argc; ++i) {
        const std::string_view o = argv[i];
        if (o == "--mega-shift") {
            regles.megaShift = true;
        } else if (o == "--budget" || o == "--seed") {
            if (i + 1 >= argc)
                return echec(std::string(o) + " needs a value", 2);
            const std::string_view v = argv[++i];
            if (o == "--budget") {
                long long ms = 0;
                if (!entier(v, ms) || ms < 1 || ms > budgetMax)
                    return echec("--budget takes milliseconds from 1 to 3600000, not '" +
                                     std::string(v) + "'",
                                 2);
                parametres.budgetMs = static_cast<int>(ms);
            } else if (!entier(v, parametres.graine)) {
                return echec("--seed takes a whole number from 0, not '" + std::string(v) + "'", 2);
            }
        } else if (o == "--help" || o == "-h") {
            std::printf("usage: glomerix-solve [--mega-shift] [--budget MS] [--seed N] < board\n");
            return 0;
        } else {
            return echec(
                "unknown option '" + std::string(o) + "' (--mega-shift, --budget MS, --seed N)", 2);
        }
    }
    const LecturePlateau lu = lirePlateau(std::cin);
    if (!lu.plateau)
        return echec(lu.erreur, 1);
    const ResultatRecherche r = chercher(*lu.plateau, regles, parametres);
    for (const PasDeJeu& pas : ligneEcrite(*lu.plateau, regles, r.ligne))
        std::printf("%d %d %lld\n", pas.x, pas.y, static_cast<long long>(pas.points));
    std::printf("total %lld\n", static_cast<long long>(r.total));
    return std::fflush(stdout) == 0 ? 0 : echec("could not write the line of play", 1);
}
