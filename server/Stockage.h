// Where the board keeps its entries: one narrow interface, an SQLite and a PostgreSQL engine.
#pragma once

#include "Verification.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// One line of the board as it is published: never the e-mail address.
struct LigneTableau {
    std::int64_t rang = 0;
    std::string nom;
    std::int32_t score = 0;
    std::string date;
    std::string lieu;
    std::string commentaires;
};

// What became of an entry handed to the store.
enum class Issue {
    ajoutee, // stored now
    dejaLa,  // the same entry was stored before: nothing added
    conflit, // another entry already holds this identifier: nothing added
};

struct Enregistrement {
    Issue issue = Issue::ajoutee;
    std::int64_t rang = 0; // rank of the stored entry (0 on a conflict)
};

// A stored entry found by its identifier, with its rank.
struct EntreeClassee {
    Entree entree;
    std::int64_t rang = 0;
};

// Thrown when the database cannot be reached or refuses a statement.
class ErreurStockage : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The board's entries, ranked by score, ties by the order of arrival (the earlier entry first).
// Every method may be called from several threads at once; each one is a single transaction.
class Stockage {
public:
    virtual ~Stockage() = default;

    // Stores the entry unless its identifier is already there (exactly once, even under races).
    virtual Enregistrement enregistrer(const Entree& entree) = 0;
    virtual std::optional<EntreeClassee> trouver(const std::string& id) = 0;
    // The best `limite` lines, rank 1 first.
    virtual std::vector<LigneTableau> meilleurs(int limite) = 0;
    virtual std::int64_t nombre() = 0;
    // Throws ErreurStockage when the database does not answer.
    virtual void sonder() = 0;
};

// Opens "sqlite:PATH" or "postgresql://…" (also "postgres://…"), creating or migrating the
// schema in one transaction. Throws ErreurStockage with the reason when it cannot.
std::unique_ptr<Stockage> ouvrirStockage(const std::string& adresse);

// The address as it may be logged: a password in a PostgreSQL address is hidden.
std::string adresseAffichable(const std::string& adresse);
