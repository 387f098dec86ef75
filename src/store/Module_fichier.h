// The settings file: where it lies, private-profile reads and writes, enciphered values by key.
#pragma once

#include <cstdint>
#include <string>

// What getValeur gives for a key without a (decipherable) value; callers compare exactly.
inline constexpr const char* NON_RENSEIGNE = "NON_RENSEIGNE";

// The per-user settings folder: $XDG_CONFIG_HOME/Glomerix, else ~/.config/Glomerix; "" when the
// user has no home at all, and then nothing is read or written.
std::string getRepertoireWindows();

// getRepertoireWindows() + "/msjvb.dsx", the folder's real name kept whole (spaces included).
std::string getCheminFichier();

// Sets `cle` in `section` of the INI file `fichier` to `valeur`, keeping every other byte, and
// replaces the file atomically under a lock. Nonzero on success; the folder must exist.
std::int32_t ecrireProfil(const std::string& section, const std::string& cle,
                          const std::string& valeur, const std::string& fichier);

// The value of `cle` in `section` (at most 254 characters), or `defaut` when the file, the
// section or the key is missing or the file cannot be read.
std::string lireProfil(const std::string& section, const std::string& cle,
                       const std::string& fichier, const std::string& defaut);

// Enciphers and stores one value under "Sub1", creating the folder on first use. A failed write
// changes nothing and is not reported: the game carries on without the record.
void setValeur(const std::string& cle, const std::string& valeur);

// The deciphered value of `cle`, or NON_RENSEIGNE. Never throws.
std::string getValeur(const std::string& cle);
