// Writes and reads the replay file, line by line, refusing anything that is not exactly the format.
#include "FichierRejeu.h"

#include "NumeroPartie.h"

#include <charconv>
#include <stdexcept>

namespace {

// This is the only first line the reader accepts, and the writer always puts it first.
constexpr std::string_view ligneVersion = "glomerix-replay 1";

// A decimal number of at most `chiffres` digits, without sign or leading zero.
std::optional<int> lireEntier(std::string_view texte, std::size_t chiffres) {
    // These checks run before from_chars. They refuse an empty or too long text, a leading zero
    // ("07" is refused, "0" is accepted), and a first character that is not a digit.
    if (texte.empty() || texte.size() > chiffres || (texte.size() > 1 && texte[0] == '0') ||
        texte[0] < '0' || texte[0] > '9') // from_chars would take a minus sign
        return std::nullopt;
    int valeur = 0;
    const auto [fin, ec] = std::from_chars(texte.data(), texte.data() + texte.size(), valeur);
    // ec catches a value too large for int, which 10 digits can reach. The end check refuses
    // trailing characters, as in "12a".
    if (ec != std::errc{} || fin != texte.data() + texte.size())
        return std::nullopt;
    return valeur;
}

// Only lowercase "on" and "off" are read, as 1 and 0.
std::optional<std::int16_t> lireInterrupteur(std::string_view texte) {
    if (texte == "on")
        return std::int16_t{1};
    if (texte == "off")
        return std::int16_t{0};
    return std::nullopt;
}

// The value after "keyword ", or nothing when the line does not start so.
std::optional<std::string_view> valeurApres(std::string_view ligne, std::string_view motCle) {
    // The character after the keyword must be a space, so "sizes 10" is refused. "size " gives an
    // empty value, which every value reader then refuses.
    if (ligne.size() <= motCle.size() || ligne.substr(0, motCle.size()) != motCle ||
        ligne[motCle.size()] != ' ')
        return std::nullopt;
    return ligne.substr(motCle.size() + 1);
}

// Walks the file a line at a time and keeps the number of the line in hand for errors.
class Lignes {
public:
    explicit Lignes(std::string_view texte) : reste_(texte) {}

    bool finie() const { return reste_.empty(); }
    std::size_t numero() const { return numero_; }

    // The next line without its end; false at the end of the text or on a bad line end.
    bool suivante(std::string_view& ligne) {
        // A text ending in "\n" yields no empty last line, because the rest becomes empty right
        // after it.
        if (reste_.empty())
            return false;
        // After a read, numero_ is the number of the line just returned, counted from 1.
        ++numero_;
        const auto fin = reste_.find('\n');
        ligne = reste_.substr(0, fin);
        reste_ = fin == std::string_view::npos ? std::string_view{} : reste_.substr(fin + 1);
        // Only one "\r" just before the line's end is dropped.
        if (!ligne.empty() && ligne.back() == '\r')
            ligne.remove_suffix(1);
        return true;
    }

private:
    std::string_view reste_;
    std::size_t numero_ = 0;
};

// Every reader throws this. Only lireRejeu catches it, and it returns the message as the error.
struct Refus {
    std::string message;
};

// The message carries the number of the line read last, so this is called after the offending line
// has been read.
[[noreturn]] void refuser(const Lignes& lignes, const std::string& attendu) {
    throw Refus{"line " + std::to_string(lignes.numero()) + ": expected " + attendu};
}

// At the end of the text, the error names the last line that was read.
std::string_view ligneSuivante(Lignes& lignes, const std::string& attendu) {
    std::string_view ligne;
    if (!lignes.suivante(ligne)) {
        throw Refus{"the file ends after line " + std::to_string(lignes.numero()) + ": expected " +
                    attendu};
    }
    return ligne;
}

template <class T, class Lecteur>
T lireEntete(Lignes& lignes, std::string_view motCle, const std::string& attendu, Lecteur lire) {
    // One header line needs its keyword, one space and a value the reader accepts. Either failure
    // refuses the line and gives attendu.
    const std::string_view ligne = ligneSuivante(lignes, attendu);
    const auto valeur = valeurApres(ligne, motCle);
    if (!valeur)
        refuser(lignes, attendu);
    const std::optional<T> lu = lire(*valeur);
    if (!lu)
        refuser(lignes, attendu);
    return *lu;
}

void lireOptions(Lignes& lignes, Rejeu& rejeu) {
    // The side is read with at most 2 digits and turned into the option text by choixDeTaille. A
    // side outside the table gives no text, so the line is refused.
    const std::string taille = "\"size N\" with N one of 5, 6, 7, 10, 15, 20, 25, 30";
    rejeu.options.gridSizeChoice =
        lireEntete<std::string>(lignes, "size", taille, [](std::string_view v) {
            const auto cote = lireEntier(v, 2);
            return cote ? choixDeTaille(*cote) : std::nullopt;
        });
    rejeu.options.nbColors =
        lireEntete<std::int16_t>(lignes, "colours", "\"colours N\" with N from 2 to 8",
                                 [](std::string_view v) -> std::optional<std::int16_t> {
                                     const auto n = lireEntier(v, 1);
                                     if (!n || *n < 2 || *n > 8)
                                         return std::nullopt;
                                     return static_cast<std::int16_t>(*n);
                                 });
    rejeu.options.megaShift = lireEntete<std::int16_t>(
        lignes, "mega-shift", "\"mega-shift on\" or \"mega-shift off\"", lireInterrupteur);
    rejeu.options.extraBalls = lireEntete<std::int16_t>(
        lignes, "extra-bubbles", "\"extra-bubbles on\" or \"extra-bubbles off\"", lireInterrupteur);
    // Any space in the value is refused, though lireNumero would trim spaces at either end.
    rejeu.graine = lireEntete<std::uint64_t>(
        lignes, "number", "\"number\" and a game number (digits and letters)",
        [](std::string_view v) { return v.find(' ') == v.npos ? lireNumero(v) : std::nullopt; });
}

// "play X Y" or "mark X Y" with X and Y from 0 to 999: a click off the board is an event the
// replay refuses with its number, not a damaged file.
std::optional<EvenementPartie> lireClic(std::string_view ligne) {
    // Any line not starting with "mark" is tried as "play". "marks 1 2" fails too, because
    // valeurApres needs a space after the keyword.
    const bool marque = ligne.starts_with("mark");
    const auto valeur = valeurApres(ligne, marque ? "mark" : "play");
    if (!valeur)
        return std::nullopt;
    const auto espace = valeur->find(' ');
    if (espace == std::string_view::npos)
        return std::nullopt;
    // X ends at the first space. A second space lands at the start of Y, and lireEntier refuses it
    // there.
    const auto x = lireEntier(valeur->substr(0, espace), 3);
    const auto y = lireEntier(valeur->substr(espace + 1), 3);
    if (!x || !y)
        return std::nullopt;
    return marque ? EvenementPartie::marque(*x, *y) : EvenementPartie::clic(*x, *y);
}

void lireEvenements(Lignes& lignes, Rejeu& rejeu) {
    const std::string attendu = "\"play X Y\", \"mark X Y\", \"undo\" or a last line \"score N\"";
    std::string_view ligne;
    // Event lines are optional and read to the end of the text. A score line, if present, must be
    // the last line.
    while (lignes.suivante(ligne)) {
        if (ligne == "undo") {
            rejeu.evenements.push_back(EvenementPartie::annulation());
        } else if (const auto clic = lireClic(ligne)) {
            rejeu.evenements.push_back(*clic);
        } else if (const auto score = valeurApres(ligne, "score")) {
            const auto n = lireEntier(*score, 10);
            if (!n)
                refuser(lignes, "\"score N\" with N from 0 to 2147483647");
            // If any text follows the score, the line after the score line is refused.
            if (!lignes.finie())
                throw Refus{"line " + std::to_string(lignes.numero() + 1) +
                            ": nothing may follow the score line"};
            rejeu.score = *n;
        } else {
            refuser(lignes, attendu);
        }
        // The limit is checked after each line, so the line holding event 100001 is named.
        if (rejeu.evenements.size() > evenementsMaxRejeu)
            throw Refus{"line " + std::to_string(lignes.numero()) + ": more than " +
                        std::to_string(evenementsMaxRejeu) + " events"};
    }
}

} // namespace

std::string ecrireRejeu(const Rejeu& rejeu) {
    // A value of 0 marks a grid-size text outside the option table.
    const int cote = tailleGrille(rejeu.options.gridSizeChoice);
    if (cote == 0)
        throw std::invalid_argument("no replay for a grid size outside the option table");
    if (rejeu.options.nbColors < 2 || rejeu.options.nbColors > 8)
        throw std::invalid_argument("no replay for a colour count outside 2 to 8");
    // Any value other than 1 is written as "off".
    const auto interrupteur = [](std::int16_t v) { return v == 1 ? "on" : "off"; };
    std::string texte;
    // This is about 120 bytes for the header plus 11 a line: "play 30 30\n" is 11 characters.
    texte.reserve(120 + rejeu.evenements.size() * 11);
    texte += ligneVersion;
    texte += "\nsize " + std::to_string(cote);
    texte += "\ncolours " + std::to_string(rejeu.options.nbColors);
    texte += std::string("\nmega-shift ") + interrupteur(rejeu.options.megaShift);
    texte += std::string("\nextra-bubbles ") + interrupteur(rejeu.options.extraBalls);
    texte += "\nnumber " + formaterNumero(rejeu.graine) + '\n';
    for (const EvenementPartie& e : rejeu.evenements) {
        if (e.sorte == EvenementPartie::Sorte::annuler)
            texte += "undo\n";
        else
            texte += std::string(e.sorte == EvenementPartie::Sorte::marquer ? "mark " : "play ") +
                     std::to_string(e.x) + ' ' + std::to_string(e.y) + '\n';
    }
    if (rejeu.score)
        texte += "score " + std::to_string(*rejeu.score) + '\n';
    return texte;
}

LectureRejeu lireRejeu(std::string_view contenu) {
    // The size is checked before any parsing, so an oversized input is never scanned.
    if (contenu.size() > tailleMaxFichierRejeu)
        return {std::nullopt,
                "the file is larger than " + std::to_string(tailleMaxFichierRejeu / 1024) + " KiB"};
    Lignes lignes(contenu);
    try {
        const std::string_view premiere = ligneSuivante(lignes, "\"glomerix-replay 1\"");
        if (premiere != ligneVersion) {
            // A line with the version keyword but another value gets its own message.
            if (valeurApres(premiere, "glomerix-replay"))
                throw Refus{"line 1: a replay of another version than 1"};
            throw Refus{"line 1: not a Glomerix replay (expected \"glomerix-replay 1\")"};
        }
        Rejeu rejeu;
        lireOptions(lignes, rejeu);
        // The five header lines are read in fixed order, then the events to the end of the text.
        lireEvenements(lignes, rejeu);
        return {std::move(rejeu), {}};
    } catch (const Refus& refus) {
        return {std::nullopt, refus.message};
    }
}
