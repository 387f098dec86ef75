// Submission queries as the game itself builds them, and ways to change one parameter.
#pragma once

#include "Soumission.h"

#include <chrono>
#include <string>
#include <string_view>

namespace soumissions {

// What follows "?" in the game's own address for this form and this moment.
inline std::string duJeu(const FicheSoumission& fiche, const Horodatage& quand) {
    const std::string adresse = *adresseSoumission(fiche, quand, "scores.test");
    return adresse.substr(adresse.find('?') + 1);
}

// The game's check value exists only when the digits of id and score add up to enough (at
// least 57; see digitSumRulesAgreeWithTheGame), and is drawn quickly from about 79: the tests
// that draw through the game use scores with many nines.
inline constexpr const char* scoreSur = "999999999";

inline FicheSoumission ficheSimple(std::u32string score = U"999999999") {
    return {U"Ann Lee", std::move(score), U"Somewhere", U"joe.smith@mail.example",
            U"I am the best"};
}

// The moment the tests stand at, as the player's clock and as the server's (read as UTC).
inline constexpr Horodatage midi{2026, 6, 15, 12, 0, 0};
inline std::chrono::system_clock::time_point instant(const Horodatage& h) {
    using namespace std::chrono;
    return sys_days{year{h.annee} / h.mois / h.jour} + hours{h.heure} + minutes{h.minute} +
           seconds{h.seconde};
}

// The value of `cle` in the query ("" when absent).
inline std::string valeur(std::string_view requete, std::string_view cle) {
    const std::string motif = "&" + std::string(cle) + "=";
    const std::string avecDebut = "&" + std::string(requete);
    const std::size_t debut = avecDebut.find(motif);
    if (debut == std::string::npos)
        return {};
    const std::size_t valeurDebut = debut + motif.size();
    return avecDebut.substr(valeurDebut, avecDebut.find('&', valeurDebut) - valeurDebut);
}

// The query with the value of `cle` replaced.
inline std::string remplacer(std::string_view requete, std::string_view cle,
                             std::string_view nouvelle) {
    std::string avecDebut = "&" + std::string(requete);
    const std::string motif = "&" + std::string(cle) + "=";
    const std::size_t debut = avecDebut.find(motif);
    if (debut == std::string::npos)
        return std::string(requete);
    const std::size_t valeurDebut = debut + motif.size();
    const std::size_t fin = std::min(avecDebut.find('&', valeurDebut), avecDebut.size());
    avecDebut.replace(valeurDebut, fin - valeurDebut, nouvelle);
    return avecDebut.substr(1);
}

// The query without the parameter `cle`.
inline std::string retirer(std::string_view requete, std::string_view cle) {
    std::string avecDebut = "&" + std::string(requete);
    const std::string motif = "&" + std::string(cle) + "=";
    const std::size_t debut = avecDebut.find(motif);
    if (debut == std::string::npos)
        return std::string(requete);
    const std::size_t fin = std::min(avecDebut.find('&', debut + 1), avecDebut.size());
    avecDebut.erase(debut, fin - debut);
    return avecDebut.substr(1);
}

} // namespace soumissions
