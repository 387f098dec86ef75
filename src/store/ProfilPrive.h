// Reading and editing the text of a private-profile (INI) file, as the Windows functions do it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A value comes back through a 255-character buffer, so at most 254 characters of it.
inline constexpr std::size_t longueurMaxValeurProfil = 254;

// The value of `cle` in `section`, or nothing when the section or the key is missing.
// Names match without regard to ASCII case, blanks around names and values are dropped, one
// pair of matching quotes around a value is dropped, and the first of duplicate keys (and of
// duplicate sections) wins. Comment lines (";" first) are not keys; a line without "=" names its
// key but holds no value, so the key reads as missing (and hides any later line of the same key).
// Values longer than 254 bytes are cut at exactly 254.
std::optional<std::string> lireValeurProfil(std::string_view contenu, std::string_view section,
                                            std::string_view cle);

// `contenu` with `cle` set to `valeur`: the key's line is rewritten in place, or the key is added
// after the last line of its section, or the section is added at the end. Every other byte is
// kept. Written lines end in CR LF. Nothing when the names or the value cannot be written as
// one line (empty name, line breaks, NUL, "]" in a section name, "=" in a key).
std::optional<std::string> ecrireValeurProfil(std::string_view contenu, std::string_view section,
                                              std::string_view cle, std::string_view valeur);

// Every (section, key) pair that `lireValeurProfil` can find, in file order, once each.
std::vector<std::pair<std::string, std::string>> listerClesProfil(std::string_view contenu);
