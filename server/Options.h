// The command line of glomerix-scoreboard.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct Options {
    std::string hote = "127.0.0.1";
    int port = 8080;
    std::string base; // empty: the SQLite file in the user's data folder
    int insertionsParMinute = 6;
    int rejeuxParMinute = 20; // verified games played again a minute per address
    int fils = 8;
    bool derriereProxy = false;
    int connexionsParAdresse = 64;
    bool aide = false;
    bool version = false;
};

struct LectureOptions {
    std::optional<Options> options;
    std::string erreur;
};

// --listen HOST:PORT ([::1]:PORT for IPv6), --database sqlite:PATH|postgresql://...,
// --rate-limit N (new entries a minute per address, 0: none), --verified-rate-limit N (verified
// games played again a minute per address, 0: none), --threads N, --behind-proxy (the client's
// address is the last one of X-Forwarded-For), --connections-per-address N (0: none), --help,
// --version.
LectureOptions lireOptions(const std::vector<std::string>& arguments);

// "sqlite:" and $XDG_DATA_HOME/glomerix-scoreboard/scores.sqlite, or ~/.local/share/... when
// XDG_DATA_HOME is unset or not absolute.
std::string baseParDefaut(const char* xdgDataHome, const char* home);

extern const char* const texteAide;
