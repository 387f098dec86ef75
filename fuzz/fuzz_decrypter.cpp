// libFuzzer target: decrypter on any text must not crash, and any text must survive crypter.
#include "Module_cryptage.h"
#include "Module_fichier.h"
#include "Windows1252.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

bool toutHex(const std::string& texte) {
    return texte.find_first_not_of("0123456789ABCDEFabcdef") == std::string::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string entree(reinterpret_cast<const char*>(data), size);

    // Deciphering garbage gives the absent marker or some text, never a crash; whole blocks of
    // hexadecimal always decipher to something.
    const std::string lu = decrypter(entree);
    if (toutHex(entree) && size >= 15 && lu == NON_RENSEIGNE)
        std::abort();
    if (lu != NON_RENSEIGNE && depuisWindows1252(versWindows1252(lu)) != lu)
        std::abort(); // deciphered text must be clean UTF-8 of the code page

    // The same bytes read as a Windows-1252 text must come back whole from the cipher.
    const std::string texte = depuisWindows1252(entree);
    const std::string chiffre = crypter(texte);
    if (chiffre.size() != 16 * (size / 8 + 1) || !toutHex(chiffre))
        std::abort();
    if (decrypter(chiffre) != texte)
        std::abort();
    return 0;
}
