// Command-line parsing: every value checked, every mistake named.
#include "Options.h"

#include <charconv>

namespace {

// from_chars must use up the whole text, so "", " 5", "+5" and "5x" are all refused, and so is a
// number that overflows int. Both bounds are inclusive.
std::optional<int> entier(const std::string& texte, int minimum, int maximum) {
    int n = 0;
    const auto [fin, erreur] = std::from_chars(texte.data(), texte.data() + texte.size(), n);
    if (erreur != std::errc() || fin != texte.data() + texte.size() || n < minimum || n > maximum)
        return std::nullopt;
    return n;
}

// "host:port" or "[v6 address]:port".
bool lireEcoute(const std::string& texte, Options& options) {
    std::string hote;
    std::string port;
    // The bracketed form takes the host between '[' and the first "]:": "[::1]:8080" gives host
    // "::1" and port "8080". A bracket with no ":port" after it is refused.
    if (!texte.empty() && texte[0] == '[') {
        const std::size_t fin = texte.find("]:");
        if (fin == std::string::npos)
            return false;
        hote = texte.substr(1, fin - 1);
        port = texte.substr(fin + 2);
    } else {
        // Without brackets the text must hold exactly one colon, so "localhost:80" splits into
        // "localhost" and "80", while a bare IPv6 address such as "::1:80" is refused and must be
        // bracketed.
        const std::size_t deuxPoints = texte.rfind(':');
        if (deuxPoints == std::string::npos || texte.find(':') != deuxPoints)
            return false;
        hote = texte.substr(0, deuxPoints);
        port = texte.substr(deuxPoints + 1);
    }
    // Port 0 is accepted, for any free port. An empty host, as in ":80" or "[]:80", is refused
    // below.
    const auto numero = entier(port, 0, 65535);
    if (hote.empty() || !numero)
        return false;
    // Options are written only once both parts have passed, so a refused --listen leaves the
    // defaults as they were.
    options.hote = hote;
    options.port = *numero;
    return true;
}

} // namespace

const char* const texteAide =
    "Usage: glomerix-scoreboard [--listen HOST:PORT] [--database sqlite:PATH|postgresql://...]\n"
    "                           [--rate-limit N] [--verified-rate-limit N] [--threads N]\n"
    "                           [--behind-proxy] [--connections-per-address N]\n"
    "       glomerix-scoreboard remove ID [--database ...]\n"
    "The Glomerix score board: takes the game's submissions at /hs/hs.php and shows the 10x10\n"
    "board at /, as JSON at /api/scores, and answers /healthz.\n"
    "  --listen HOST:PORT  address to listen on (default 127.0.0.1:8080; [::1]:PORT for IPv6,\n"
    "                      port 0 for any free port)\n"
    "  --database URL      sqlite:PATH (default: $XDG_DATA_HOME/glomerix-scoreboard/\n"
    "                      scores.sqlite) or a PostgreSQL address postgresql://...\n"
    "  --rate-limit N      new entries a minute per client address (default 6, 0: no limit)\n"
    "  --verified-rate-limit N  new games played again a minute per client address at\n"
    "                      /verified/submit (default 20, 0: no limit)\n"
    "  --threads N         threads, each serving many connections (default 8)\n"
    "  --behind-proxy      a reverse proxy on this machine forwards the requests: the client's\n"
    "                      address is the last one it adds to X-Forwarded-For\n"
    "  --connections-per-address N\n"
    "                      open connections per client address (default 64, 0: no limit;\n"
    "                      not applied behind a proxy, whose connections all share one)\n"
    "remove ID takes the entry ID off the board for good and logs what it took.\n";

LectureOptions lireOptions(const std::vector<std::string>& arguments) {
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& nom = arguments[i];
        // These three take no value, and repeating one is harmless. For options that take a value,
        // a later occurrence overrides an earlier one.
        if (nom == "--help" || nom == "-h") {
            options.aide = true;
            continue;
        }
        if (nom == "--version") {
            options.version = true;
            continue;
        }
        if (nom == "--behind-proxy") {
            options.derriereProxy = true;
            continue;
        }
        if (nom != "--listen" && nom != "--database" && nom != "--rate-limit" &&
            nom != "--verified-rate-limit" && nom != "--threads" &&
            nom != "--connections-per-address")
            return {std::nullopt, "unknown option " + nom};
        // A following argument that starts with "--" counts as a missing value, so "--database
        // --threads" is an error and no value can itself begin with "--".
        if (i + 1 == arguments.size() || arguments[i + 1].rfind("--", 0) == 0)
            return {std::nullopt, nom + " needs a value"};
        // The ++i consumes the value, so the loop goes on at the next option name. Only one of the
        // branches below matches `nom`.
        const std::string& valeur = arguments[++i];
        if (nom == "--listen" && !lireEcoute(valeur, options))
            return {std::nullopt, "--listen wants HOST:PORT, got " + valeur};
        if (nom == "--database") {
            if (valeur.empty())
                return {std::nullopt, "--database needs a value"};
            options.base = valeur;
        }
        if (nom == "--rate-limit") {
            const auto n = entier(valeur, 0, 1000000);
            if (!n)
                return {std::nullopt, "--rate-limit wants a whole number from 0, got " + valeur};
            options.insertionsParMinute = *n;
        }
        if (nom == "--verified-rate-limit") {
            const auto n = entier(valeur, 0, 1000000);
            if (!n)
                return {std::nullopt,
                        "--verified-rate-limit wants a whole number from 0, got " + valeur};
            options.rejeuxParMinute = *n;
        }
        if (nom == "--threads") {
            const auto n = entier(valeur, 1, 256);
            if (!n)
                return {std::nullopt,
                        "--threads wants a whole number from 1 to 256, got " + valeur};
            options.fils = *n;
        }
        if (nom == "--connections-per-address") {
            const auto n = entier(valeur, 0, 100000);
            if (!n)
                return {std::nullopt,
                        "--connections-per-address wants a whole number from 0, got " + valeur};
            options.connexionsParAdresse = *n;
        }
    }
    // Unset fields keep their defaults. Help and version are only flagged, and acting on them is
    // left to the caller.
    return {options, {}};
}

// XDG_DATA_HOME is used only when it is an absolute path. Otherwise HOME is used, or "." when HOME
// is unset or empty: with HOME "/home/u" the result is
// "sqlite:/home/u/.local/share/glomerix-scoreboard/scores.sqlite".
std::string baseParDefaut(const char* xdgDataHome, const char* home) {
    std::string dossier;
    if (xdgDataHome && xdgDataHome[0] == '/')
        dossier = xdgDataHome;
    else
        dossier = std::string(home && home[0] ? home : ".") + "/.local/share";
    return "sqlite:" + dossier + "/glomerix-scoreboard/scores.sqlite";
}
