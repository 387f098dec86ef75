// The settings file "msjvb.dsx" in the user's configuration folder, section "Sub1".
#include "Module_fichier.h"

#include "FichierAtomique.h"
#include "Module_cryptage.h"
#include "ProfilPrive.h"

#include <cstdlib>
#include <vector>

#include <pwd.h>
#include <unistd.h>

namespace {

constexpr const char* sectionDuJeu = "Sub1";
constexpr const char* nomFichier = "msjvb.dsx";

std::string repertoirePersonnel() {
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0')
        return home;
    // Services and some sandboxes run without $HOME; the password database still knows it.
    long taille = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> tampon(static_cast<std::size_t>(taille > 0 ? taille : 16384));
    passwd entree{};
    passwd* resultat = nullptr;
    if (::getpwuid_r(::getuid(), &entree, tampon.data(), tampon.size(), &resultat) == 0 &&
        resultat != nullptr && resultat->pw_dir != nullptr)
        return resultat->pw_dir;
    return {};
}

} // namespace

std::string getRepertoireWindows() {
    std::string base;
    // The XDG rules ignore a relative $XDG_CONFIG_HOME: it would move with the working folder.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && xdg[0] == '/') {
        base = xdg;
    } else {
        base = repertoirePersonnel();
        if (base.empty())
            return {};
        base += "/.config";
    }
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base + "/Glomerix";
}

std::string getCheminFichier() {
    // The folder's name is kept exactly as it is: a path with its spaces stripped would name a
    // folder that does not exist (a home such as "/home/Ann Lee"), and every record would be lost.
    const std::string repertoire = getRepertoireWindows();
    return repertoire.empty() ? std::string() : repertoire + "/" + nomFichier;
}

std::int32_t ecrireProfil(const std::string& section, const std::string& cle,
                          const std::string& valeur, const std::string& fichier) {
    try {
        const bool reussi = modifierFichier(fichier, [&](const std::string& ancien) {
            return ecrireValeurProfil(ancien, section, cle, valeur);
        });
        return reussi ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

std::string lireProfil(const std::string& section, const std::string& cle,
                       const std::string& fichier, const std::string& defaut) {
    try {
        const LectureFichier lecture = lireFichier(fichier);
        if (lecture.etat == EtatLecture::lu) {
            if (std::optional<std::string> valeur = lireValeurProfil(lecture.contenu, section, cle))
                return *valeur;
        }
        return defaut.substr(0, longueurMaxValeurProfil);
    } catch (...) {
        return defaut;
    }
}

void setValeur(const std::string& cle, const std::string& valeur) {
    try {
        const std::string chemin = getCheminFichier();
        if (chemin.empty())
            return;
        creerRepertoires(getRepertoireWindows());
        ecrireProfil(sectionDuJeu, cle, crypter(valeur), chemin);
    } catch (...) {
        // Out of memory at worst: the record is lost, the game is not.
    }
}

std::string getValeur(const std::string& cle) {
    try {
        const std::string chemin = getCheminFichier();
        if (chemin.empty())
            return NON_RENSEIGNE;
        const std::string brute = lireProfil(sectionDuJeu, cle, chemin, NON_RENSEIGNE);
        if (brute == NON_RENSEIGNE)
            return brute;
        return decrypter(brute);
    } catch (...) {
        return NON_RENSEIGNE;
    }
}
