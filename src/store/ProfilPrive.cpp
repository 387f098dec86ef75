// Line-by-line private-profile parser and editor working on the file's bytes, never on a model
// of them, so that an edit leaves every line it does not concern exactly as it was.
#include "ProfilPrive.h"

#include <algorithm>

namespace {

// Windows trims with isspace; vertical tab and form feed are blanks there too.
bool estBlanc(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view rogner(std::string_view texte) {
    while (!texte.empty() && estBlanc(texte.front()))
        texte.remove_prefix(1);
    while (!texte.empty() && estBlanc(texte.back()))
        texte.remove_suffix(1);
    return texte;
}

char minuscule(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool memeNom(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return minuscule(x) == minuscule(y);
           });
}

enum class Genre { blanche, commentaire, section, cle, autre };

struct Ligne {
    std::size_t debut = 0;    // first byte of the line
    std::size_t fin = 0;      // end of its text, line break excluded
    std::size_t suivante = 0; // first byte after its line break
    Genre genre = Genre::autre;
    std::string_view nom;                      // section or key name, trimmed
    std::size_t egal = std::string_view::npos; // position of "=" for a key; npos for a bare key
};

Ligne analyserLigne(std::string_view contenu, std::size_t debut) {
    Ligne ligne;
    ligne.debut = debut;
    const std::size_t saut = contenu.find('\n', debut);
    ligne.suivante = saut == std::string_view::npos ? contenu.size() : saut + 1;
    ligne.fin = saut == std::string_view::npos ? contenu.size() : saut;
    if (ligne.fin > debut && contenu[ligne.fin - 1] == '\r')
        --ligne.fin;

    const std::string_view texte = contenu.substr(debut, ligne.fin - debut);
    const std::string_view utile = rogner(texte);
    if (utile.empty()) {
        ligne.genre = Genre::blanche;
    } else if (utile.front() == ';') {
        ligne.genre = Genre::commentaire;
    } else if (utile.front() == '[' && utile.find(']') != std::string_view::npos) {
        ligne.genre = Genre::section;
        ligne.nom = rogner(utile.substr(1, utile.find(']') - 1));
    } else if (const std::size_t egal = texte.find('='); egal != std::string_view::npos) {
        ligne.genre = Genre::cle;
        ligne.nom = rogner(texte.substr(0, egal));
        ligne.egal = debut + egal;
    } else {
        // A line cut before its "=" (a truncated file) still names its key: a read finds no value
        // there, and a write of that key replaces the line.
        ligne.genre = Genre::cle;
        ligne.nom = utile;
    }
    return ligne;
}

// Calls `visiter(ligne)` for each line in order; stops when it returns false.
template <typename Visiteur> void parcourir(std::string_view contenu, Visiteur visiter) {
    // A UTF-8 byte order mark, as some editors add, is not part of the first line.
    std::size_t pos = contenu.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    while (pos < contenu.size()) {
        const Ligne ligne = analyserLigne(contenu, pos);
        if (!visiter(ligne))
            return;
        pos = ligne.suivante;
    }
}

std::string valeurLue(std::string_view brute) {
    // Callers see the value through a C string: it stops at the first NUL.
    brute = brute.substr(0, brute.find('\0'));
    brute = rogner(brute);
    if (brute.size() >= 2 && (brute.front() == '"' || brute.front() == '\'') &&
        brute.back() == brute.front()) {
        brute.remove_prefix(1);
        brute.remove_suffix(1);
    }
    // The file is single-byte text: the cut falls at exactly this many bytes, whatever follows.
    return std::string(brute.substr(0, longueurMaxValeurProfil));
}

bool ecrivableSurUneLigne(std::string_view texte) {
    return texte.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

} // namespace

std::optional<std::string> lireValeurProfil(std::string_view contenu, std::string_view section,
                                            std::string_view cle) {
    section = rogner(section);
    cle = rogner(cle);
    if (section.empty() || cle.empty())
        return std::nullopt;
    enum class Etat { avant, dedans, apres } etat = Etat::avant;
    std::optional<std::string> trouvee;
    parcourir(contenu, [&](const Ligne& ligne) {
        if (ligne.genre == Genre::section) {
            if (etat == Etat::dedans)
                etat = Etat::apres;
            else if (etat == Etat::avant && memeNom(ligne.nom, section))
                etat = Etat::dedans;
            return etat != Etat::apres;
        }
        if (etat == Etat::dedans && ligne.genre == Genre::cle && memeNom(ligne.nom, cle)) {
            // The first line of the key decides, even a bare one that holds no value.
            if (ligne.egal != std::string_view::npos)
                trouvee = valeurLue(contenu.substr(ligne.egal + 1, ligne.fin - ligne.egal - 1));
            return false;
        }
        return true;
    });
    return trouvee;
}

std::optional<std::string> ecrireValeurProfil(std::string_view contenu, std::string_view section,
                                              std::string_view cle, std::string_view valeur) {
    section = rogner(section);
    cle = rogner(cle);
    if (section.empty() || cle.empty() || !ecrivableSurUneLigne(section) ||
        !ecrivableSurUneLigne(cle) || !ecrivableSurUneLigne(valeur) ||
        section.find(']') != std::string_view::npos || cle.find('=') != std::string_view::npos ||
        cle.front() == ';' || cle.front() == '[')
        return std::nullopt;

    enum class Etat { avant, dedans, apres } etat = Etat::avant;
    std::optional<Ligne> ligneDeCle;
    std::optional<Ligne> derniereDeSection; // last non-blank line of the section, header included
    parcourir(contenu, [&](const Ligne& ligne) {
        if (ligne.genre == Genre::section) {
            if (etat == Etat::dedans) {
                etat = Etat::apres;
                return false;
            }
            if (memeNom(ligne.nom, section)) {
                etat = Etat::dedans;
                derniereDeSection = ligne;
            }
            return true;
        }
        if (etat != Etat::dedans)
            return true;
        if (ligne.genre == Genre::cle && memeNom(ligne.nom, cle)) {
            ligneDeCle = ligne;
            return false;
        }
        if (ligne.genre != Genre::blanche)
            derniereDeSection = ligne;
        return true;
    });

    std::string nouveau;
    nouveau.reserve(contenu.size() + section.size() + cle.size() + valeur.size() + 8);
    if (ligneDeCle) {
        // The name keeps its spelling and spacing; only the value and the line break change.
        if (ligneDeCle->egal == std::string_view::npos)
            nouveau.append(contenu.substr(0, ligneDeCle->fin)).append("=");
        else
            nouveau.append(contenu.substr(0, ligneDeCle->egal + 1));
        nouveau.append(valeur);
        nouveau.append("\r\n");
        nouveau.append(contenu.substr(ligneDeCle->suivante));
        return nouveau;
    }

    std::string ligneNouvelle;
    ligneNouvelle.append(cle).append("=").append(valeur).append("\r\n");
    const auto finirLigne = [&](std::size_t jusque) {
        nouveau.append(contenu.substr(0, jusque));
        if (!nouveau.empty() && nouveau.back() != '\n' && nouveau != "\xEF\xBB\xBF")
            nouveau.append("\r\n");
    };
    if (derniereDeSection) {
        const std::size_t insertion = derniereDeSection->suivante;
        finirLigne(insertion);
        nouveau.append(ligneNouvelle);
        nouveau.append(contenu.substr(insertion));
    } else {
        finirLigne(contenu.size());
        nouveau.append("[").append(section).append("]\r\n");
        nouveau.append(ligneNouvelle);
    }
    return nouveau;
}

std::vector<std::pair<std::string, std::string>> listerClesProfil(std::string_view contenu) {
    struct Vue {
        std::string_view section;
        std::string_view cle;
        bool valeur; // the first line of the key holds a value (a bare line hides the key)
    };
    std::vector<Vue> vues;
    std::vector<std::string_view> sectionsVues;
    std::string_view courante;
    bool dansPremiere = false;
    parcourir(contenu, [&](const Ligne& ligne) {
        if (ligne.genre == Genre::section) {
            courante = ligne.nom;
            // Only the first section of a name is ever read, and "[]" cannot be named at all.
            dansPremiere =
                !courante.empty() &&
                std::none_of(sectionsVues.begin(), sectionsVues.end(),
                             [&](std::string_view vue) { return memeNom(vue, courante); });
            if (dansPremiere)
                sectionsVues.push_back(courante);
        } else if (dansPremiere && ligne.genre == Genre::cle && !ligne.nom.empty()) {
            const bool dejaVue = std::any_of(vues.begin(), vues.end(), [&](const Vue& vue) {
                return memeNom(vue.section, courante) && memeNom(vue.cle, ligne.nom);
            });
            if (!dejaVue)
                vues.push_back({courante, ligne.nom, ligne.egal != std::string_view::npos});
        }
        return true;
    });
    std::vector<std::pair<std::string, std::string>> cles;
    for (const Vue& vue : vues)
        if (vue.valeur)
            cles.emplace_back(std::string(vue.section), std::string(vue.cle));
    return cles;
}
