// libFuzzer target: takes the input as a settings file, reads every key, writes one key, and
// checks that the write changed that key only and that nothing else was lost.
//
// Input: byte 0 picks the key to write (odd: an existing key, even: a new one), byte 1 which
// existing key; the rest is the file.
#include "Module_fichier.h"
#include "ProfilPrive.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// scripts/fuzz hands over a folder and removes it afterwards, crash or not. Run alone, the target
// makes its own on tmpfs, where the writer's fsync calls are cheap, and removes it at exit.
const std::string& dossier() {
    static const std::string* const d = [] {
        if (const char* donne = std::getenv("GLOMERIX_FUZZ_DIR");
            donne != nullptr && donne[0] != '\0')
            return new std::string(donne);
        for (const char* base : {"/dev/shm", "/tmp"}) {
            std::string modele = std::string(base) + "/glomerix-fuzz-XXXXXX";
            if (::mkdtemp(modele.data()) == nullptr)
                continue;
            // On the heap for the whole run: exit handlers run after static objects are gone.
            auto* chemin = new std::string(modele);
            std::atexit([] {
                std::error_code ignoree;
                std::filesystem::remove_all(dossier(), ignoree);
            });
            return chemin;
        }
        std::abort();
    }();
    return *d;
}

void poser(const std::string& chemin, const std::string& contenu) {
    std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
    f.write(contenu.data(), static_cast<std::streamsize>(contenu.size()));
    if (!f)
        std::abort();
}

std::string lire(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

bool memeNom(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto bas = [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
        };
        if (bas(a[i]) != bas(b[i]))
            return false;
    }
    return true;
}

// The value of a key through lireProfil, or nothing: two different defaults tell a missing key
// from one whose value happens to equal the default.
std::optional<std::string> lireCle(const std::string& section, const std::string& cle,
                                   const std::string& fichier) {
    std::string lu = lireProfil(section, cle, fichier, "\x01");
    if (lu != "\x01")
        return lu;
    lu = lireProfil(section, cle, fichier, "\x02");
    return lu == "\x02" ? std::nullopt : std::optional(lu);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const bool cleExistante = (data[0] & 1) != 0;
    const std::size_t choix = data[1];
    const std::string contenu(reinterpret_cast<const char*>(data + 2), size - 2);
    const std::string fichier = dossier() + "/msjvb.dsx";
    poser(fichier, contenu);

    const auto cles = listerClesProfil(contenu);
    std::vector<std::string> avant;
    for (const auto& [section, cle] : cles) {
        const std::optional<std::string> valeur = lireCle(section, cle, fichier);
        if (!valeur || valeur->size() > longueurMaxValeurProfil)
            std::abort(); // listed keys must be readable, through the 254-character buffer
        avant.push_back(*valeur);
    }

    std::string section = "Sub1";
    std::string cle = "FUZZKEY";
    if (cleExistante && !cles.empty()) {
        section = cles[choix % cles.size()].first;
        cle = cles[choix % cles.size()].second;
    }
    const std::string valeur = "v" + std::to_string(size);
    if (ecrireProfil(section, cle, valeur, fichier) == 0) {
        // Refused (a name that cannot be written back as one line): nothing may have changed.
        if (lire(fichier) != contenu)
            std::abort();
        return 0;
    }

    if (lireCle(section, cle, fichier) != valeur)
        std::abort();
    for (std::size_t i = 0; i < cles.size(); ++i) {
        if (memeNom(cles[i].first, section) && memeNom(cles[i].second, cle))
            continue;
        if (lireCle(cles[i].first, cles[i].second, fichier) != avant[i])
            std::abort();
    }
    // Comments and unknown lines are not keys, so check them too: a second write of the same
    // value changes nothing at all.
    const std::string apres = lire(fichier);
    if (ecrireProfil(section, cle, valeur, fichier) == 0 || lire(fichier) != apres)
        std::abort();
    return 0;
}
