// Fuzzes the replay file's reader and the events' address code: whatever is accepted must write
// back to a text that reads the same, and play on its deal without a fault; whatever is refused
// must say why in one line.
#include "CodageEvenements.h"
#include "FichierRejeu.h"
#include "Rejoueur.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

// Long records cost the fuzzer time, not coverage: play only their beginning.
constexpr std::size_t evenementsJoues = 400;

void refusUneLigne(const std::string& erreur) {
    if (erreur.empty() || erreur.find('\n') != std::string::npos)
        __builtin_trap();
}

void essayerFichier(std::string_view texte) {
    const LectureRejeu lu = lireRejeu(texte);
    if (!lu.rejeu) {
        refusUneLigne(lu.erreur);
        return;
    }
    const LectureRejeu relu = lireRejeu(ecrireRejeu(*lu.rejeu));
    if (!relu.rejeu || relu.rejeu->evenements != lu.rejeu->evenements ||
        relu.rejeu->graine != lu.rejeu->graine || relu.rejeu->score != lu.rejeu->score)
        __builtin_trap();
    Rejeu court = *lu.rejeu;
    if (court.evenements.size() > evenementsJoues)
        court.evenements.resize(evenementsJoues);
    const VerdictRejeu v = rejouer(court);
    if (v.joues > court.evenements.size() || (v.fautif && *v.fautif != v.joues + 1))
        __builtin_trap();
}

// The first byte picks the board's side; the rest is the code.
void essayerCode(std::string_view donnees) {
    if (donnees.empty())
        return;
    const int cote = 1 + static_cast<unsigned char>(donnees[0]) % 32;
    const std::string_view code = donnees.substr(1);
    const DecodageEvenements d = decoderEvenements(code, cote, 5000);
    if (!d.evenements) {
        refusUneLigne(d.erreur);
        return;
    }
    // The code is canonical: only one text gives a list of events.
    if (coderEvenements(*d.evenements, cote) != code)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    const std::string_view texte(reinterpret_cast<const char*>(donnees), taille);
    essayerFichier(texte);
    essayerCode(texte);
    return 0;
}
