// Builds the address of a verified submission.
#include "EnvoiVerifie.h"

#include "CodageEvenements.h"
#include "NumeroPartie.h"
#include "Soumission.h"

#include <stdexcept>

std::string adresseEnvoiVerifie(const Rejeu& rejeu, const FicheEnvoiVerifie& fiche,
                                std::string_view hote) {
    const int cote = tailleGrille(rejeu.options.gridSizeChoice);
    // tailleGrille gives 0 for an unknown grid choice, and only 2 to 8 colours are accepted;
    // anything else throws before any address is built.
    if (cote == 0 || rejeu.options.nbColors < 2 || rejeu.options.nbColors > 8)
        throw std::invalid_argument("no game is played with these options");
    // Any option value other than 1 is sent as "0".
    const auto interrupteur = [](std::int16_t v) { return v == 1 ? "1" : "0"; };
    std::string adresse = "http://" + std::string(hote) + "/verified/submit?v=1";
    adresse += "&size=" + std::to_string(cote);
    adresse += "&colours=" + std::to_string(rejeu.options.nbColors);
    adresse += std::string("&mega-shift=") + interrupteur(rejeu.options.megaShift);
    adresse += std::string("&extra-bubbles=") + interrupteur(rejeu.options.extraBalls);
    adresse += "&number=" + formaterNumero(rejeu.graine);
    adresse += "&events=" + coderEvenements(rejeu.evenements, cote);
    // The name is cut to 50 characters and the comments to 150 by filtrerTexte, then URL-encoded.
    adresse += "&user=" + encoderUrl(filtrerTexte(fiche.nom, 50));
    adresse += "&comments=" + encoderUrl(filtrerTexte(fiche.commentaires, 150));
    return adresse;
}
