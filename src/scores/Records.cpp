// Record keys, starting values, the stored best, the high-score list lines and the reset.
#include "Records.h"

#include "Module_fichier.h"

#include <QCoreApplication>

#include <array>
#include <limits>

namespace {

struct Entree {
    const char* taille; // grid-size text, as the options hold it
    const char* cleScore;
    const char* cleJoueur;
    // Heading in the high-score list. 25x25 has none: the options offer it, so its record is
    // kept and compared, but the high-score window neither lists nor resets it.
    const char* titreListe;
};

constexpr std::array<Entree, 6> entrees{{
    {"5x5", "HS_05x05_SCORE", "HS_05x05_USER", QT_TRANSLATE_NOOP("Records", "5x5 grid :")},
    {"10x10 (default)", "HS_10x10_SCORE", "HS_10x10_USER",
     QT_TRANSLATE_NOOP("Records", "10x10 grid :")},
    {"15x15", "HS_15x15_SCORE", "HS_15x15_USER", QT_TRANSLATE_NOOP("Records", "15x15 grid :")},
    {"20x20", "HS_20x20_SCORE", "HS_20x20_USER", QT_TRANSLATE_NOOP("Records", "20x20 grid :")},
    {"25x25", "HS_25x25_SCORE", "HS_25x25_USER", nullptr},
    {"30x30 (rock'n roll !!)", "HS_30x30_SCORE", "HS_30x30_USER",
     QT_TRANSLATE_NOOP("Records", "30x30 grid :")},
}};

// A text of the list in the player's language, as UTF-8 like the values beside it.
std::string traduit(const char* texte) {
    return QCoreApplication::translate("Records", texte).toStdString();
}

const Entree* entree(const std::string& gridSizeChoice) {
    for (const Entree& e : entrees)
        if (gridSizeChoice == e.taille)
            return &e;
    return nullptr;
}

} // namespace

std::string cleScoreGrille(const std::string& gridSizeChoice) {
    const Entree* e = entree(gridSizeChoice);
    return e ? e->cleScore : "";
}

std::string cleJoueurGrille(const std::string& gridSizeChoice) {
    const Entree* e = entree(gridSizeChoice);
    return e ? e->cleJoueur : "";
}

void initialiserRecord(const std::string& cleScore) {
    if (getValeur(cleScore) != NON_RENSEIGNE)
        return;
    setValeur(cleScore, "0");
    // "HS_20x20_" is nine characters long in every key.
    setValeur(cleScore.substr(0, 9) + "USER", "-");
}

void initialiserRecords() {
    for (const Entree& e : entrees)
        initialiserRecord(e.cleScore);
}

std::int32_t meilleurScore(const std::string& valeurStockee) {
    if (valeurStockee.empty())
        return 0;
    std::int64_t valeur = 0;
    for (const char c : valeurStockee) {
        if (c < '0' || c > '9')
            return 0;
        valeur = valeur * 10 + (c - '0');
        if (valeur > std::numeric_limits<std::int32_t>::max())
            return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(valeur);
}

std::vector<std::string> lignesHighScore() {
    std::vector<std::string> lignes;
    for (const Entree& e : entrees) {
        if (!e.titreListe)
            continue;
        const std::string score = getValeur(e.cleScore);
        if (score == "0")
            continue;
        lignes.push_back(traduit(e.titreListe));
        lignes.push_back(traduit(QT_TRANSLATE_NOOP("Records", "            High score : ")) +
                         score + traduit(QT_TRANSLATE_NOOP("Records", " by ")) +
                         getValeur(e.cleJoueur));
    }
    return lignes;
}

void reinitialiserRecords() {
    for (const Entree& e : entrees)
        if (e.titreListe)
            setValeur(e.cleScore, "0");
}

std::optional<NouveauRecord> verifierRecord(const std::string& gridSizeChoice, std::int32_t score) {
    initialiserRecords();
    const Entree* e = entree(gridSizeChoice);
    if (!e || score <= meilleurScore(getValeur(e->cleScore)))
        return std::nullopt;
    return NouveauRecord{e->cleScore, e->cleJoueur, score};
}

void enregistrerRecord(const NouveauRecord& record, const std::string& nom) {
    setValeur(record.cleScore, std::to_string(record.score));
    setValeur(record.cleJoueur, nom);
}
