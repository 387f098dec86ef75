// A score board server running on its own thread on 127.0.0.1 for the HTTP tests, with a clock
// the test sets and its log kept, and the helpers the tests share.
#pragma once

#include "ClientHttp.h"
#include "Serveur.h"
#include "Soumissions.h"
#include "Stockage.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace banc {

using namespace soumissions;

// A running server on its own thread, with a clock the test sets and its log kept.
class Banc {
public:
    Banc(Stockage& stockage, ConfigurationServeur configuration = {})
        : serveur_(
              stockage, configuration, [this] { return horloge; },
              [this](const std::string& ligne) {
                  const std::lock_guard garde(verrou_);
                  journal_.push_back(ligne);
              }) {
        port_ = serveur_.lier("127.0.0.1", 0);
        if (port_ > 0)
            fil_ = std::thread([this] { serveur_.ecouter(); });
    }
    ~Banc() {
        serveur_.arreter();
        if (fil_.joinable())
            fil_.join();
    }

    bool pret() const { return port_ > 0; }

    int port() const { return port_; }
    Serveur& serveur() { return serveur_; }

    // Status and body of GET `cible`, sent exactly as the game wrote it, as a browser sends it;
    // status 0 when no answer came.
    std::pair<int, std::string> get(const std::string& cible,
                                    const clienthttp::Entetes& entetes = {}) {
        const auto reponse = clienthttp::demander(port_, cible, entetes);
        return {reponse.statut, reponse.corps};
    }

    // The number of lines in the log.
    std::size_t lignes() {
        const std::lock_guard garde(verrou_);
        return journal_.size();
    }

    // The log once it holds `lignes` lines: the library writes a line just after the answer
    // has gone, so the last one may lag the client by a moment (waits five seconds at most).
    std::vector<std::string> journal(std::size_t lignes = 0) {
        for (int essai = 0; essai < 500; ++essai) {
            {
                const std::lock_guard garde(verrou_);
                if (journal_.size() >= lignes)
                    return journal_;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        const std::lock_guard garde(verrou_);
        return journal_;
    }

    std::chrono::system_clock::time_point horloge = instant(midi);

private:
    Serveur serveur_;
    int port_ = -1;
    std::thread fil_;
    std::mutex verrou_;
    std::vector<std::string> journal_;
};

std::string soumission(const FicheSoumission& fiche = ficheSimple()) {
    return "/hs/hs.php?" + duJeu(fiche, midi);
}

bool contient(const std::string& texte, const std::string& morceau) {
    return texte.find(morceau) != std::string::npos;
}

// Each request comes on its own connection, so lines may reach the log in any order.
bool uneLigne(const std::vector<std::string>& journal, const std::string& morceau) {
    return std::any_of(journal.begin(), journal.end(),
                       [&](const std::string& ligne) { return contient(ligne, morceau); });
}

} // namespace banc
