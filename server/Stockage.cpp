// Chooses the engine from the address given on the command line.
#include "Stockage.h"

#include "StockagePostgres.h"
#include "StockageSqlite.h"

#include <arpa/inet.h>

#include <algorithm>
#include <array>

namespace {

bool commencePar(const std::string& s, std::string_view debut) {
    return s.compare(0, debut.size(), debut) == 0;
}

bool postgres(const std::string& adresse) {
    return commencePar(adresse, "postgresql://") || commencePar(adresse, "postgres://");
}

} // namespace

std::unique_ptr<Stockage> ouvrirStockage(const std::string& adresse) {
    if (commencePar(adresse, "sqlite:") && adresse.size() > 7)
        return std::make_unique<StockageSqlite>(adresse.substr(7));
    if (postgres(adresse))
        return std::make_unique<StockagePostgres>(adresse);
    throw ErreurStockage("the database must be sqlite:PATH or postgresql://..., not " +
                         adresseAffichable(adresse));
}

std::string adresseAffichable(const std::string& adresse) {
    if (!postgres(adresse))
        return adresse;
    // postgresql://user:password@host/...: the password lies between the first ":" after the
    // scheme and the "@" of the authority.
    const std::size_t motDePasse = adresse.find("password=");
    if (motDePasse != std::string::npos) {
        const std::size_t debut = motDePasse + 9;
        const std::size_t fin = std::min(adresse.find('&', debut), adresse.size());
        return adresseAffichable(adresse.substr(0, debut) + "***" + adresse.substr(fin));
    }
    const std::size_t schema = adresse.find("://") + 3;
    const std::size_t fin = adresse.find_first_of("/?", schema);
    const std::size_t arobase = adresse.rfind('@', fin == std::string::npos ? adresse.size() : fin);
    if (arobase == std::string::npos || arobase < schema)
        return adresse;
    const std::size_t deuxPoints = adresse.find(':', schema);
    if (deuxPoints == std::string::npos || deuxPoints > arobase)
        return adresse;
    return adresse.substr(0, deuxPoints + 1) + "***" + adresse.substr(arobase);
}

std::string titulaireQuota(const std::string& adresse) {
    std::array<unsigned char, 16> octets{};
    if (inet_pton(AF_INET6, adresse.c_str(), octets.data()) != 1)
        return adresse.substr(0, 100);
    char texte[INET6_ADDRSTRLEN] = {};
    constexpr std::array<unsigned char, 12> prefixeV4{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
    if (std::equal(prefixeV4.begin(), prefixeV4.end(), octets.begin()))
        return inet_ntop(AF_INET, octets.data() + 12, texte, sizeof texte);
    std::fill(octets.begin() + 8, octets.end(), 0);
    return std::string(inet_ntop(AF_INET6, octets.data(), texte, sizeof texte)) + "/64";
}
