// The query of a submission address, cut into its parameters and decoded as the game encodes them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Why a request is refused: the parameter (or "address") that failed and what was wrong with it.
struct Refus {
    std::string champ;
    std::string raison;
};

// One parameter: its key as written and its value decoded to Windows-1252 bytes.
struct Parametre {
    std::string cle;
    std::string octets;
};

// The longest query a submission may have; the game's longest is about 1,100 bytes.
constexpr std::size_t longueurRequeteMax = 2048;

// Decodes one value: "+" is a space, "%XX" (either case) one byte, printable ASCII stands for
// itself. Nothing when a "%" lacks its two hex digits or a raw byte is a control or not ASCII.
std::optional<std::string> decoderValeur(std::string_view brute);

// Cuts the query at "&" and "=" and decodes each value. Refuses a query over longueurMax bytes,
// an empty or nameless parameter, a key given twice and any malformed value. Keys are compared
// as written.
struct Decodage {
    std::vector<Parametre> parametres;
    std::optional<Refus> refus;
};
Decodage decoderRequete(std::string_view requete, std::size_t longueurMax = longueurRequeteMax);

// A key as it may be shown in a refusal page: letters, digits, "_" and "-", at most 32 of them.
std::string cleAffichable(std::string_view cle);
