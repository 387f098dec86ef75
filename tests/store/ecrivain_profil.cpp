// Helper process for the settings-file tests: writes records the way a running game does, so
// that tests can kill it mid-write, run several at once, or give it a tight file-size limit.
//
//   ecrivain_profil boucle GENERATION N   prints "pret", then rewrites K0..K(N-1) as
//                                         "GENERATION:i" forever
//   ecrivain_profil serie PREFIXE N       writes PREFIXE_0..PREFIXE_(N-1) as "v0".."v(N-1)"
//   ecrivain_profil ecrire CLE VALEUR [LIMITE]
//                                         one setValeur, files capped at LIMITE bytes (a full
//                                         disk), then prints what getValeur reads back
#include "Module_fichier.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <sys/resource.h>

namespace {

// Joins by append: GCC 12 warns falsely (-Wrestrict) on "literal" + std::string temporaries.
std::string joindre(std::string debut, const std::string& suite) {
    return debut.append(suite);
}

int boucle(const std::string& generation, int cles) {
    std::puts("pret");
    std::fflush(stdout);
    for (long tour = 0;; ++tour) {
        for (int k = 0; k < cles; ++k)
            setValeur(joindre("K", std::to_string(k)), generation + ":" + std::to_string(tour));
    }
}

int serie(const std::string& prefixe, int nombre) {
    for (int j = 0; j < nombre; ++j)
        setValeur(prefixe + "_" + std::to_string(j), joindre("v", std::to_string(j)));
    return 0;
}

int ecrire(const std::string& cle, const std::string& valeur, const char* limite) {
    if (limite != nullptr) {
        // Past the limit write() fails with EFBIG, as it would with ENOSPC on a full disk.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlim_t octets = std::strtoull(limite, nullptr, 10);
        const rlimit taille{octets, octets};
        if (setrlimit(RLIMIT_FSIZE, &taille) != 0)
            return 2;
    }
    setValeur(cle, valeur);
    std::printf("%s\n", getValeur(cle).c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "boucle" && argc == 4)
        return boucle(argv[2], std::atoi(argv[3]));
    if (mode == "serie" && argc == 4)
        return serie(argv[2], std::atoi(argv[3]));
    if (mode == "ecrire" && (argc == 4 || argc == 5))
        return ecrire(argv[2], argv[3], argc == 5 ? argv[4] : nullptr);
    std::fprintf(stderr,
                 "usage: %s boucle GENERATION N | serie PREFIXE N | ecrire CLE VALEUR [LIMITE]\n",
                 argv[0]);
    return 2;
}
