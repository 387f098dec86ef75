// Verified submissions and boards: a reload of a stored game answers as the first time without
// playing it again; a new game takes from its sender's replays of the minute, then is played.
#include "ServiceVerifie.h"

#include "FichierRejeu.h"
#include "NumeroPartie.h"
#include "Pages.h"
#include "PagesVerifiees.h"

#include <charconv>

namespace {

constexpr int lignesParTableau = 100;
constexpr std::size_t adressesSuivies = 100000; // past this, last minute's counts are dropped

ReponseVerifiee html(int statut, std::string corps) {
    return {statut, "text/html; charset=utf-8", std::move(corps), {}};
}

ReponseVerifiee json(std::string corps) {
    return {200, "application/json", std::move(corps), {}};
}

// "N.glomerix" with N a stored game's number, without sign or leading zero.
std::optional<std::int64_t> numeroDeFichier(std::string_view nom) {
    constexpr std::string_view suffixe = ".glomerix";
    if (nom.size() <= suffixe.size() || !nom.ends_with(suffixe))
        return std::nullopt;
    nom.remove_suffix(suffixe.size());
    std::int64_t n = 0;
    if (nom[0] < '1' || nom[0] > '9' || nom.size() > 18)
        return std::nullopt;
    const auto [fin, ec] = std::from_chars(nom.data(), nom.data() + nom.size(), n);
    if (ec != std::errc{} || fin != nom.data() + nom.size())
        return std::nullopt;
    return n;
}

} // namespace

ServiceVerifie::ServiceVerifie(StockageParties& stockage, int rejeuxParMinute)
    : stockage_(stockage), rejeuxParMinute_(rejeuxParMinute) {}

bool ServiceVerifie::prendreRejeu(const std::string& client, std::int64_t minute) {
    if (rejeuxParMinute_ <= 0)
        return true;
    const std::lock_guard garde(verrou_);
    if (rejeux_.size() >= adressesSuivies)
        std::erase_if(rejeux_, [&](const auto& e) { return e.second.first != minute; });
    auto& [sa, compte] = rejeux_[client];
    if (sa != minute) {
        sa = minute;
        compte = 0;
    }
    if (compte >= rejeuxParMinute_)
        return false;
    ++compte;
    return true;
}

ReponseVerifiee ServiceVerifie::soumettre(std::string_view requete, const std::string& client,
                                          std::chrono::sys_days aujourdhui,
                                          std::chrono::system_clock::time_point maintenant) {
    VerdictVerifie v = lirePartie(requete, aujourdhui);
    if (!v.partie)
        return html(400, pageRefusVerifiee(*v.refus));
    const auto repondreStockee = [&](const EnregistrementPartie& e) {
        if (e.issue == Issue::conflit)
            return html(409, pageRefusVerifiee({"events", "this game is already on the board under "
                                                          "another name or other comments"}));
        return html(200, pageMerciVerifiee(v.partie->rejeu.options, e.score, e.rang));
    };
    // A stored game's reload answers as the first time, without playing it again.
    if (const auto deja = stockage_.trouver(v.partie->rejeu, v.partie->nom, v.partie->commentaires))
        return repondreStockee(*deja);
    const auto minute =
        std::chrono::duration_cast<std::chrono::minutes>(maintenant.time_since_epoch()).count();
    if (!prendreRejeu(client, minute))
        return html(429, pageMessage("Too many games", "This address has sent too many games this "
                                                       "minute; try again in a minute."));
    if (const auto refus = jouerPartie(*v.partie))
        return html(400, pageRefusVerifiee(*refus));
    return repondreStockee(stockage_.enregistrer(*v.partie, jourIso(aujourdhui)));
}

std::optional<ReponseVerifiee>
ServiceVerifie::repondre(std::string_view chemin, std::string_view requete,
                         const std::string& client,
                         std::chrono::system_clock::time_point maintenant) {
    const auto aujourdhui = std::chrono::floor<std::chrono::days>(maintenant);
    const std::string jour = jourIso(aujourdhui);
    const std::string numero = formaterNumero(numeroDuJour(aujourdhui));
    if (chemin == "/verified/submit")
        return soumettre(requete, client, aujourdhui, maintenant);
    if (chemin == "/verified" || chemin == "/api/verified") {
        const auto options = optionsDeRequete(requete);
        if (!options)
            return html(400,
                        pageRefusVerifiee(
                            {"address", "does not name a board: size, colours, "
                                        "mega-shift and extra-bubbles as the game writes them"}));
        const auto lignes = stockage_.meilleures(*options, lignesParTableau);
        return chemin == "/verified" ? html(200, pageTableauVerifie(*options, lignes))
                                     : json(jsonTableauVerifie(*options, lignes));
    }
    if (chemin == "/verified/today" || chemin == "/api/verified/today") {
        const auto lignes = stockage_.duJour(jour, lignesParTableau);
        return chemin == "/verified/today" ? html(200, pageDuJour(jour, numero, lignes))
                                           : json(jsonDuJour(jour, numero, lignes));
    }
    constexpr std::string_view rejeux = "/verified/replay/";
    if (chemin.starts_with(rejeux)) {
        const auto n = numeroDeFichier(chemin.substr(rejeux.size()));
        const auto r = n ? stockage_.rejeu(*n) : std::nullopt;
        if (!r)
            return html(404, pageMessage("Not found", "No verified game has that number."));
        ReponseVerifiee fichier{200, "application/x-glomerix-replay", ecrireRejeu(*r), {}};
        fichier.entetes.emplace_back("Content-Disposition", "attachment; filename=\"glomerix-" +
                                                                std::to_string(*n) + ".glomerix\"");
        return fichier;
    }
    return std::nullopt;
}
