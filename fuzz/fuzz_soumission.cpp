// libFuzzer target: the score board's query decoder and checks on any bytes. Never a crash; an
// accepted entry always obeys the rules the checks promise; refusals name a short, safe field.
#include "Pages.h"
#include "Verification.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Characters of a UTF-8 text (the stored texts are always valid UTF-8).
std::size_t caracteres(const std::string& texte) {
    std::size_t n = 0;
    for (const char c : texte)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++n;
    return n;
}

void exiger(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string requete(reinterpret_cast<const char*>(data), size);

    const Verdict verdict = verifierSoumission(requete);
    exiger(bool(verdict.entree) != bool(verdict.refus));
    if (verdict.refus) {
        const std::string& champ = verdict.refus->champ;
        exiger(!champ.empty() && champ.size() <= 32);
        exiger(champ.find_first_of("<>&\"' \r\n") == std::string::npos);
        exiger(pageRefus(*verdict.refus).find("<script") == std::string::npos);
    } else {
        const Entree& e = *verdict.entree;
        exiger(e.id.size() == 22 && e.cle.size() == 8 && e.date.size() == 10);
        exiger(e.score >= 1 && e.param1 >= 2 && e.param1 <= 9999999 && e.param2 >= 2 &&
               e.param2 <= 9999999);
        exiger(caracteres(e.nom) <= 50 && caracteres(e.lieu) <= 50 && caracteres(e.email) <= 60 &&
               caracteres(e.commentaires) <= 150);
        exiger(reduireChiffres(e.id, 9) == 5);
        exiger(reduireChiffres(e.id + std::to_string(e.score) + e.cle, 99) == 12);
        const std::string html = echapperHtml(e.nom + e.lieu + e.commentaires);
        exiger(html.find_first_of("<>\"'") == std::string::npos);
    }

    // The clock check on the same bytes: an answer, never a crash.
    (void)verifierHorloge(requete.substr(0, 22), std::chrono::system_clock::now());
    (void)decoderValeur(requete);
    return 0;
}
