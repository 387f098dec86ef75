// A plain HTTP/1.1 client on raw loopback sockets, for the score board's tests and benchmark: it
// sends exactly the bytes it is given (pipelined requests, trickled headers, hostile heads) and
// reads answers one by one by their Content-Length. Every wait is bounded.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace clienthttp {

inline std::chrono::steady_clock::time_point echeance(double secondes) {
    return std::chrono::steady_clock::now() +
           std::chrono::duration_cast<std::chrono::steady_clock::duration>(
               std::chrono::duration<double>(secondes));
}

using Entetes = std::vector<std::pair<std::string, std::string>>;

struct Reponse {
    int statut = 0; // 0: no (whole) answer came
    Entetes entetes;
    std::string corps;

    // The first header of that name (any case), "" when absent.
    std::string entete(const std::string& nom) const {
        for (const auto& [n, v] : entetes)
            if (strcasecmp(n.c_str(), nom.c_str()) == 0)
                return v;
        return {};
    }
};

// One TCP connection to 127.0.0.1 (or another loopback address), closed when dropped.
class Connexion {
public:
    // `source`: the loopback address the connection comes from, to stand for another client.
    explicit Connexion(int port, const char* source = nullptr,
                       const char* destination = "127.0.0.1") {
        prise_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (prise_ < 0)
            return;
        if (source) {
            sockaddr_in depuis{};
            depuis.sin_family = AF_INET;
            inet_pton(AF_INET, source, &depuis.sin_addr);
            if (::bind(prise_, reinterpret_cast<sockaddr*>(&depuis), sizeof depuis) != 0) {
                fermer();
                return;
            }
        }
        sockaddr_in vers{};
        vers.sin_family = AF_INET;
        vers.sin_port = htons(static_cast<uint16_t>(port));
        inet_pton(AF_INET, destination, &vers.sin_addr);
        if (::connect(prise_, reinterpret_cast<sockaddr*>(&vers), sizeof vers) != 0) {
            fermer();
            return;
        }
        const int oui = 1;
        setsockopt(prise_, IPPROTO_TCP, TCP_NODELAY, &oui, sizeof oui);
    }
    ~Connexion() { fermer(); }
    Connexion(Connexion&& autre) noexcept
        : prise_(std::exchange(autre.prise_, -1)), ferme_(autre.ferme_),
          tampon_(std::move(autre.tampon_)) {}
    Connexion(const Connexion&) = delete;
    Connexion& operator=(const Connexion&) = delete;

    bool ouverte() const { return prise_ >= 0; }

    bool envoyer(const std::string& octets) {
        std::size_t envoyes = 0;
        while (prise_ >= 0 && envoyes < octets.size()) {
            const ssize_t n =
                ::send(prise_, octets.data() + envoyes, octets.size() - envoyes, MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            envoyes += static_cast<std::size_t>(n);
        }
        return prise_ >= 0;
    }

    // Says the request is complete: the server may still answer.
    void fermerEcriture() {
        if (prise_ >= 0)
            ::shutdown(prise_, SHUT_WR);
    }

    // The next answer on this connection, waiting `secondes` at most; the answer to a HEAD
    // request has no body whatever its Content-Length says.
    Reponse lire(double secondes = 10, bool tete = false) {
        const auto fin = echeance(secondes);
        Reponse reponse;
        std::size_t finTete;
        while ((finTete = tampon_.find("\r\n\r\n")) == std::string::npos)
            if (!recevoir(fin))
                return {};
        const std::string entete = tampon_.substr(0, finTete);
        tampon_.erase(0, finTete + 4);
        std::size_t debut = entete.find("\r\n");
        const std::string premiere = entete.substr(0, debut);
        if (premiere.rfind("HTTP/1.", 0) != 0 || premiere.size() < 12)
            return {};
        while (debut != std::string::npos) {
            const std::size_t suivante = entete.find("\r\n", debut + 2);
            const std::string ligne = entete.substr(debut + 2, suivante - debut - 2);
            const std::size_t deuxPoints = ligne.find(':');
            if (deuxPoints != std::string::npos)
                reponse.entetes.emplace_back(
                    ligne.substr(0, deuxPoints),
                    ligne.substr(ligne.find_first_not_of(' ', deuxPoints + 1) == std::string::npos
                                     ? ligne.size()
                                     : ligne.find_first_not_of(' ', deuxPoints + 1)));
            debut = suivante;
        }
        const std::size_t longueur =
            tete ? 0 : std::strtoull(reponse.entete("Content-Length").c_str(), nullptr, 10);
        while (tampon_.size() < longueur)
            if (!recevoir(fin))
                return {};
        reponse.corps = tampon_.substr(0, longueur);
        tampon_.erase(0, longueur);
        reponse.statut = std::atoi(premiere.substr(9, 3).c_str());
        return reponse;
    }

    // True when the server closed the connection within `secondes` (nothing more to read).
    bool fermeeParLeServeur(double secondes) {
        const auto fin = echeance(secondes);
        while (recevoir(fin)) {
        }
        return ferme_;
    }

    // Bytes received and not yet read as an answer.
    const std::string& restant() const { return tampon_; }

private:
    bool recevoir(std::chrono::steady_clock::time_point fin) {
        if (prise_ < 0 || ferme_)
            return false;
        const auto reste = std::chrono::duration_cast<std::chrono::milliseconds>(
            fin - std::chrono::steady_clock::now());
        if (reste.count() <= 0)
            return false;
        pollfd attente{prise_, POLLIN, 0};
        if (::poll(&attente, 1, static_cast<int>(reste.count())) <= 0)
            return false;
        char bloc[16384];
        const ssize_t n = ::recv(prise_, bloc, sizeof bloc, 0);
        if (n <= 0) {
            ferme_ = true;
            return false;
        }
        tampon_.append(bloc, static_cast<std::size_t>(n));
        return true;
    }

    void fermer() {
        if (prise_ >= 0)
            ::close(prise_);
        prise_ = -1;
    }

    int prise_ = -1;
    bool ferme_ = false;
    std::string tampon_;
};

// The bytes of one request for `cible` with these extra header lines.
inline std::string requete(const std::string& cible, const Entetes& entetes = {},
                           const std::string& methode = "GET", bool garder = true) {
    std::string texte = methode + " " + cible + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    for (const auto& [nom, valeur] : entetes)
        texte += nom + ": " + valeur + "\r\n";
    if (!garder)
        texte += "Connection: close\r\n";
    return texte + "\r\n";
}

// One request on a connection of its own; status 0 when no answer came within `secondes`.
inline Reponse demander(int port, const std::string& cible, const Entetes& entetes = {},
                        const std::string& methode = "GET", double secondes = 30) {
    Connexion connexion(port);
    if (!connexion.envoyer(requete(cible, entetes, methode, false)))
        return {};
    return connexion.lire(secondes, methode == "HEAD");
}

} // namespace clienthttp
