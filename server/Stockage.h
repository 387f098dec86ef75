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
    limite,  // new, but its sender has used up its entries for now: nothing added
};

struct Enregistrement {
    Issue issue = Issue::ajoutee;
    std::int64_t rang = 0; // rank of the stored entry (0 on a conflict or past the limit)
};

// The limit on new entries per sender: a bucket of `parMinute` entries per address, all usable
// at once, refilled steadily over a minute. It lives in the database, so that every server on
// one database shares it, and only an entry actually added takes from it.
struct Quota {
    std::string adresse; // the sender's address (counted as titulaireQuota gives it)
    int parMinute = 0;   // 0: no limit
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

    // Stores the entry unless its identifier is already there (exactly once, even under races)
    // or the sender's quota is used up. The quota is checked and charged in the transaction
    // that adds the entry, after the identifier is found new: copies of one entry racing in
    // take one entry of it, a copy already stored takes nothing.
    virtual Enregistrement enregistrer(const Entree& entree, const Quota& quota) = 0;
    Enregistrement enregistrer(const Entree& entree) { return enregistrer(entree, Quota{}); }
    virtual std::optional<EntreeClassee> trouver(const std::string& id) = 0;
    // Takes the entry off the board for good: its identifier is kept aside, so that a reload
    // of the player's page finds it taken (Issue::conflit). The entry removed, or nothing when
    // there was none.
    virtual std::optional<Entree> retirer(const std::string& id) = 0;
    // The best `limite` lines, rank 1 first.
    virtual std::vector<LigneTableau> meilleurs(int limite) = 0;
    virtual std::int64_t nombre() = 0;
    // A number that grows with every entry added, removed or changed, by this server, another
    // one or by hand. A copy of the board read after it stays right while it is unchanged.
    virtual std::int64_t changements() = 0;
    // Throws ErreurStockage when the database does not answer.
    virtual void sonder() = 0;
};

// Opens "sqlite:PATH" or "postgresql://…" (also "postgres://…"), creating or migrating the
// schema in one transaction. Throws ErreurStockage with the reason when it cannot.
std::unique_ptr<Stockage> ouvrirStockage(const std::string& adresse);

// Whom an address's new entries are counted against: an IPv6 address by its /64 network (a
// subscriber gets a whole one and may pick any address in it), an IPv4 address written as IPv6
// (::ffff:a.b.c.d) as the IPv4 address, any other text as it is, cut to 100 bytes.
std::string titulaireQuota(const std::string& adresse);

// The address as it may be logged: a password in a PostgreSQL address is hidden.
std::string adresseAffichable(const std::string& adresse);
