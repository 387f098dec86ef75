// Verified submissions: strict parameters, then the game played again with the model's rules.
#include "SoumissionVerifiee.h"

#include "CodageEvenements.h"
#include "NumeroPartie.h"
#include "Rejoueur.h"
#include "Verification.h"
#include "Windows1252.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>

namespace {

const std::array<std::string_view, 9> clesAttendues{
    "v", "size", "colours", "mega-shift", "extra-bubbles", "number", "events", "user", "comments"};

VerdictVerifie refuser(std::string champ, std::string raison) {
    return {std::nullopt, Refus{std::move(champ), std::move(raison)}};
}

std::optional<std::int16_t> interrupteur(const std::string& v) {
    if (v == "0" || v == "1")
        return static_cast<std::int16_t>(v[0] - '0');
    return std::nullopt;
}

// The day whose game this is, when it is one: default options and the number of today or of
// yesterday (a game begun before midnight, UTC, and sent after it).
std::optional<std::string> jourDuJeu(const Rejeu& r, std::chrono::sys_days aujourdhui) {
    const OptionsJeu defaut;
    if (r.options.gridSizeChoice != defaut.gridSizeChoice ||
        r.options.nbColors != defaut.nbColors || r.options.megaShift != defaut.megaShift ||
        r.options.extraBalls != defaut.extraBalls)
        return std::nullopt;
    for (const auto jour : {aujourdhui, aujourdhui - std::chrono::days{1}})
        if (numeroDuJour(jour) == r.graine)
            return jourIso(jour);
    return std::nullopt;
}

std::optional<Refus> lireOptions(std::map<std::string, std::string, std::less<>>& valeurs,
                                 Rejeu& r) {
    if (valeurs["v"] != "1")
        return Refus{"v", "is not 1"};
    const std::string& taille = valeurs["size"];
    const auto choix = taille.size() <= 2 && !taille.empty() && taille[0] != '0' &&
                               std::all_of(taille.begin(), taille.end(),
                                           [](char c) { return c >= '0' && c <= '9'; })
                           ? choixDeTaille(std::stoi(taille))
                           : std::nullopt;
    if (!choix)
        return Refus{"size", "is not one of 5, 6, 7, 10, 15, 20, 25, 30"};
    r.options.gridSizeChoice = *choix;
    const std::string& couleurs = valeurs["colours"];
    if (couleurs.size() != 1 || couleurs[0] < '2' || couleurs[0] > '8')
        return Refus{"colours", "is not a whole number from 2 to 8"};
    r.options.nbColors = static_cast<std::int16_t>(couleurs[0] - '0');
    const auto mega = interrupteur(valeurs["mega-shift"]);
    if (!mega)
        return Refus{"mega-shift", "is neither 0 nor 1"};
    r.options.megaShift = *mega;
    const auto extra = interrupteur(valeurs["extra-bubbles"]);
    if (!extra)
        return Refus{"extra-bubbles", "is neither 0 nor 1"};
    r.options.extraBalls = *extra;
    const std::string& numero = valeurs["number"];
    const auto graine = lireNumero(numero);
    if (!graine || formaterNumero(*graine) != numero)
        return Refus{"number", "is not a game number as the game writes it"};
    r.graine = *graine;
    return std::nullopt;
}

} // namespace

std::string jourIso(std::chrono::sys_days jour) {
    const std::chrono::year_month_day ymd{jour};
    char texte[32];
    std::snprintf(texte, sizeof texte, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    return texte;
}

VerdictVerifie lirePartie(std::string_view requete, std::chrono::sys_days aujourdhui) {
    Decodage decodage = decoderRequete(requete, longueurRequeteVerifieeMax);
    if (decodage.refus)
        return {std::nullopt, decodage.refus};
    std::map<std::string, std::string, std::less<>> valeurs;
    for (Parametre& p : decodage.parametres) {
        if (std::find(clesAttendues.begin(), clesAttendues.end(), p.cle) == clesAttendues.end())
            return refuser(cleAffichable(p.cle), "is not a parameter of a verified submission");
        valeurs.emplace(p.cle, std::move(p.octets));
    }
    for (const std::string_view cle : clesAttendues)
        if (valeurs.find(cle) == valeurs.end())
            return refuser(std::string(cle), "is missing");

    PartieVerifiee partie;
    if (auto refus = lireOptions(valeurs, partie.rejeu))
        return {std::nullopt, std::move(refus)};
    for (const auto& [cle, maximum] :
         {std::pair<const char*, std::size_t>{"user", 50}, {"comments", 150}})
        if (auto raison = raisonTexte(valeurs[cle], maximum))
            return refuser(cle, *raison);
    const int cote = tailleGrille(partie.rejeu.options.gridSizeChoice);
    auto decode = decoderEvenements(valeurs["events"], cote, evenementsMaxVerifies);
    if (!decode.evenements)
        return refuser("events", decode.erreur);
    partie.rejeu.evenements = std::move(*decode.evenements);
    partie.codeEvenements = valeurs["events"];
    partie.jourDuJeu = jourDuJeu(partie.rejeu, aujourdhui);
    partie.nom = depuisWindows1252(valeurs["user"]);
    partie.commentaires = depuisWindows1252(valeurs["comments"]);
    return {std::move(partie), std::nullopt};
}

std::optional<Refus> jouerPartie(PartieVerifiee& partie) {
    const VerdictRejeu verdict = rejouer(partie.rejeu);
    if (verdict.fautif) {
        const EvenementPartie& e = partie.rejeu.evenements[*verdict.fautif - 1];
        const std::string quoi =
            e.sorte == EvenementPartie::Sorte::annuler
                ? "undo"
                : (e.sorte == EvenementPartie::Sorte::marquer ? "mark " : "play ") +
                      std::to_string(e.x) + " " + std::to_string(e.y);
        return Refus{"events",
                     "event " + std::to_string(*verdict.fautif) + " (" + quoi +
                         ") cannot be played: " + std::string(texteRaison(verdict.raison))};
    }
    if (!verdict.terminee)
        return Refus{"events", "the game is not over after its last event"};
    partie.score = verdict.score;
    partie.rejeu.score = verdict.score;
    return std::nullopt;
}

VerdictVerifie verifierPartie(std::string_view requete, std::chrono::sys_days aujourdhui) {
    VerdictVerifie v = lirePartie(requete, aujourdhui);
    if (v.partie) {
        if (auto refus = jouerPartie(*v.partie))
            return {std::nullopt, std::move(refus)};
    }
    return v;
}
