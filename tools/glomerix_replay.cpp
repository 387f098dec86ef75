// glomerix-replay: plays a recorded game (.glomerix file) again with the game's rules.
//
//   glomerix-replay FILE
//
// Prints "score N" (followed by " (game not over)" when the game had not ended) and exits 0.
// The first event that cannot be played gives "event K (line L): REASON" on standard error,
// the reason being "off the board", "not a group", "after the end" or "nothing to undo", and
// exit status 1, as does a score line the replay does not reach; a file that cannot be read or
// is not a replay gives one line on standard error and exit status 2.
#include "FichierRejeu.h"
#include "Rejoueur.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

namespace {

constexpr std::size_t lignesDEntete = 6; // version and the five options

int echec(const std::string& message, int code) {
    std::fprintf(stderr, "glomerix-replay: %s\n", message.c_str());
    return code;
}

// Reads at most one byte more than a replay may hold, so that a huge file costs nothing.
bool lireFichier(const char* chemin, std::string& contenu) {
    std::ifstream f(chemin, std::ios::binary);
    if (!f)
        return false;
    contenu.resize(tailleMaxFichierRejeu + 1);
    f.read(contenu.data(), static_cast<std::streamsize>(contenu.size()));
    if (f.bad())
        return false;
    contenu.resize(static_cast<std::size_t>(f.gcount()));
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::printf("usage: glomerix-replay FILE.glomerix\n");
        return 0;
    }
    if (argc != 2)
        return echec("usage: glomerix-replay FILE.glomerix", 64);
    const std::string chemin = argv[1];
    std::string contenu;
    if (!lireFichier(argv[1], contenu))
        return echec(chemin + ": cannot be read", 2);
    const LectureRejeu lu = lireRejeu(contenu);
    if (!lu.rejeu)
        return echec(chemin + ": " + lu.erreur, 2);
    const VerdictRejeu verdict = rejouer(*lu.rejeu);
    if (verdict.fautif) {
        return echec(chemin + ": event " + std::to_string(*verdict.fautif) + " (line " +
                         std::to_string(*verdict.fautif + lignesDEntete) +
                         "): " + std::string(texteRaison(verdict.raison)),
                     1);
    }
    std::printf("score %d%s\n", static_cast<int>(verdict.score),
                verdict.terminee ? "" : " (game not over)");
    if (lu.rejeu->score && *lu.rejeu->score != verdict.score)
        return echec(chemin + ": the file says score " + std::to_string(*lu.rejeu->score) +
                         ", the replay gives " + std::to_string(verdict.score),
                     1);
    return 0;
}
