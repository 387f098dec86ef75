// The address that sends a whole game to the score board, which plays it again and scores it
// itself.
#pragma once

#include "Rejeu.h"

#include <string>
#include <string_view>

// What the player adds to the game: a name and comments, cleaned as the record's submission
// cleans them (the same alphabet, 50 and 150 characters).
struct FicheEnvoiVerifie {
    std::u32string nom;
    std::u32string commentaires;
};

// "http://HOST/verified/submit?v=1&size=10&colours=5&mega-shift=1&extra-bubbles=1&number=N
// &events=CODE&user=NAME&comments=TEXT": the options, the game number (NumeroPartie.h), the
// events in their compact code (CodageEvenements.h) and the texts encoded as the record's
// submission encodes them. No score travels. Throws std::invalid_argument for a record no game
// makes (options outside the option table, a click off the board).
std::string adresseEnvoiVerifie(const Rejeu& rejeu, const FicheEnvoiVerifie& fiche,
                                std::string_view hote);
