// glomerix-solve: reads a Glomerix board on standard input and prints a good line of play.
//
//   glomerix-solve [--mega-shift] [--budget MS] [--seed N] < board.txt
//
// The board is one row a line from the top, the game's colour codes separated by blanks (1 for
// an empty cell). The output is one move a line, "x y points" (column and row from 1), then
// "total N". Any error is one line on standard error and a non-zero exit.
#include "LecturePlateau.h"
#include "Recherche.h"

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
    for (const PasDeJeu& pas : r.ligne)
        std::printf("%d %d %lld\n", pas.x, pas.y, static_cast<long long>(pas.points));
    std::printf("total %lld\n", static_cast<long long>(r.total));
    return std::fflush(stdout) == 0 ? 0 : echec("could not write the line of play", 1);
}
