// The value cipher of the settings file: Blowfish under the game's fixed key, as hexadecimal text.
#pragma once

#include <string>

// UTF-8 text in (characters outside Windows-1252 become "?"), uppercase hexadecimal out:
// 16 digits per 8-byte block, the text padded to whole blocks. Never fails.
std::string crypter(const std::string& texte);

// The text `crypter` was given, or "NON_RENSEIGNE" when the hexadecimal cannot be deciphered
// (empty, under one block, or holding a pair that is not two hexadecimal digits). Never throws.
std::string decrypter(const std::string& hex);
