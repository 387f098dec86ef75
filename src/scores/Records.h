// The best score and its holder per grid size, as kept in the settings store.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Score key ("HS_10x10_SCORE") and holder key ("HS_10x10_USER") of a grid-size text, compared
// exactly; the empty text for a size that keeps no record ("6x6", "7x7", anything typed).
std::string cleScoreGrille(const std::string& gridSizeChoice);
std::string cleJoueurGrille(const std::string& gridSizeChoice);

// Gives one entry its starting values ("0", holder "-") when its score is missing; an entry
// that has a score, and its holder, are left alone.
void initialiserRecord(const std::string& cleScore);
// initialiserRecord for all six sizes, 25x25 and 30x30 included.
void initialiserRecords();

// The stored best as a number to beat. A text that is not a whole number (damaged, or written
// by hand) counts as no record, 0; a whole number too large for 32 bits cannot be beaten.
std::int32_t meilleurScore(const std::string& valeurStockee);

// The lines of the high-score list: for 5x5, 10x10, 15x15, 20x20 and 30x30 (not 25x25), a
// heading and the score line, unless the stored score is exactly "0".
std::vector<std::string> lignesHighScore();

// Sets the score of the five listed sizes back to "0"; holders keep their names.
void reinitialiserRecords();

// A finished game's new best: the keys of its size and its score.
struct NouveauRecord {
    std::string cleScore;
    std::string cleJoueur;
    std::int32_t score = 0;
};

// The end of a game's record check: every entry gets its starting values first; then a game on
// a size that keeps records, whose score is strictly above the stored best, makes a record.
std::optional<NouveauRecord> verifierRecord(const std::string& gridSizeChoice, std::int32_t score);

// Stores a record's score and its holder's name, as given.
void enregistrerRecord(const NouveauRecord& record, const std::string& nom);
