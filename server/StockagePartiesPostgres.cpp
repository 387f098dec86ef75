// Verified games on PostgreSQL: one connection under a lock (verified games are few and rate
// limited), the table created when missing, the same game told by an index on its events' digest.
#include "StockagePartiesPostgres.h"

#include "CodageEvenements.h"
#include "NumeroPartie.h"

#include <pqxx/pqxx>

namespace {

// Key of the advisory lock held while the table is created. enregistrer also uses it as the first
// of two keys, with a hash of the game number as the second.
constexpr int verrouSchema = 0x676c7667;

// The same-game index keys on md5(events), a fixed-length digest, rather than on the event text
// itself. verified_ranking follows the boards' ORDER BY score DESC, seq. verified_days serves
// duJour; rows whose day_game is NULL are never listed there.
constexpr const char* schema = R"(
CREATE TABLE IF NOT EXISTS verified_games (
  seq BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  size INTEGER NOT NULL,
  colours INTEGER NOT NULL,
  mega_shift INTEGER NOT NULL,
  extra_bubbles INTEGER NOT NULL,
  number TEXT NOT NULL,
  events TEXT NOT NULL,
  score INTEGER NOT NULL,
  name TEXT NOT NULL,
  comments TEXT NOT NULL,
  day_game DATE,
  received_on DATE NOT NULL
);
CREATE UNIQUE INDEX IF NOT EXISTS verified_same_game
  ON verified_games (size, colours, mega_shift, extra_bubbles, number, md5(events));
CREATE INDEX IF NOT EXISTS verified_ranking
  ON verified_games (size, colours, mega_shift, extra_bubbles, score DESC, seq);
CREATE INDEX IF NOT EXISTS verified_days ON verified_games (day_game, score DESC, seq);
)";

// lignes reads these columns by position: 0 seq, 1 name, 2 score, 3 number, 4 the receipt day, 5
// comments. to_char turns the DATE into YYYY-MM-DD text.
const std::string colonnesLigne =
    "seq, name, score, number, to_char(received_on, 'YYYY-MM-DD'), comments";

// A row's rank is its position in the result plus one. It is right only because callers order by
// score DESC, seq and start from the top, with no offset.
std::vector<LignePartie> lignes(const pqxx::result& r) {
    std::vector<LignePartie> v;
    for (const auto& ligne : r) {
        LignePartie l;
        l.numero = ligne[0].as<std::int64_t>();
        l.rang = static_cast<std::int64_t>(v.size()) + 1;
        l.nom = ligne[1].as<std::string>();
        l.score = ligne[2].as<std::int32_t>();
        l.partie = ligne[3].as<std::string>();
        l.recue = ligne[4].as<std::string>();
        l.commentaires = ligne[5].as<std::string>();
        v.push_back(std::move(l));
    }
    return v;
}

int cote(const OptionsJeu& o) {
    return tailleGrille(o.gridSizeChoice);
}

// Rank is 1 plus the games of the same options that score higher, or score the same but came
// earlier (lower seq). Example: stored scores 900, 800 (seq 5) and ours 800 (seq 7) give 1 + 1 + 1
// = 3.
std::int64_t rang(pqxx::work& t, const OptionsJeu& o, std::int32_t score, std::int64_t numero) {
    return t
        .exec_params1(
            "SELECT 1 + count(*) FROM verified_games WHERE size = $1 AND colours = $2 AND "
            "mega_shift = $3 AND extra_bubbles = $4 AND (score > $5 OR (score = $5 AND seq < $6))",
            cote(o), o.nbColors, o.megaShift, o.extraBalls, score, numero)[0]
        .as<std::int64_t>();
}

// The stored game of the same options, number and events; `textes`: name, line feed, comments.
std::optional<EnregistrementPartie> chercher(pqxx::work& t, const Rejeu& r,
                                             const std::string& textes) {
    // The events are re-encoded from the replay so they can be compared as stored text.
    // md5(events) = md5($6) matches the unique index's expression. The following events = $6
    // compares the full texts, so two different texts that share a digest do not match.
    const std::string evenements = coderEvenements(r.evenements, cote(r.options));
    const pqxx::result res =
        t.exec_params("SELECT seq, score, name, comments FROM verified_games WHERE size = $1 AND "
                      "colours = $2 AND "
                      "mega_shift = $3 AND extra_bubbles = $4 AND number = $5 AND md5(events) = "
                      "md5($6) AND events = $6",
                      cote(r.options), r.options.nbColors, r.options.megaShift,
                      r.options.extraBalls, formaterNumero(r.graine), evenements);
    if (res.empty())
        return std::nullopt;
    const std::int64_t numero = res[0][0].as<std::int64_t>();
    const auto score = res[0][1].as<std::int32_t>();
    // dejaLa only when both the name and the comments equal the stored ones. The stored pair is
    // joined with a line feed, as the callers join theirs.
    const Issue issue = textes == res[0][2].as<std::string>() + '\n' + res[0][3].as<std::string>()
                            ? Issue::dejaLa
                            : Issue::conflit;
    // The rank is read in the same transaction as the lookup, so both see one snapshot.
    return EnregistrementPartie{issue, numero, rang(t, r.options, score, numero), score};
}

} // namespace

// Wraps pqxx::connection so the header can hold it through a unique_ptr without including pqxx.
struct StockagePartiesPostgres::Connexion {
    explicit Connexion(const std::string& adresse) : c(adresse) {}
    pqxx::connection c;
};

// Every call runs under verrou_, and the connection opens lazily. A broken connection on the first
// try is dropped and travail runs again in a fresh transaction on a new connection. A second break
// throws. Other pqxx failures throw at once. Non-pqxx exceptions, such as ErreurStockage from
// rejeuStocke, pass through unchanged.
template <class F> auto StockagePartiesPostgres::avecConnexion(F&& travail) {
    const std::lock_guard garde(verrou_);
    for (int essai = 0;; ++essai) {
        try {
            if (!connexion_)
                connexion_ = std::make_unique<Connexion>(adresse_);
            pqxx::work t(connexion_->c);
            auto resultat = travail(t);
            // If travail throws, the commit is never reached and t's destructor aborts the
            // transaction.
            t.commit();
            return resultat;
        } catch (const pqxx::broken_connection& e) {
            connexion_.reset();
            if (essai > 0)
                throw ErreurStockage(std::string("PostgreSQL: ") + e.what());
        } catch (const pqxx::failure& e) {
            throw ErreurStockage(std::string("PostgreSQL: ") + e.what());
        }
    }
}

StockagePartiesPostgres::StockagePartiesPostgres(const std::string& adresse) : adresse_(adresse) {
    // The lock is transaction-scoped and released at commit, so two servers starting together run
    // the CREATE statements one after the other.
    avecConnexion([](pqxx::work& t) {
        t.exec_params("SELECT pg_advisory_xact_lock($1)", verrouSchema);
        t.exec(schema);
        return 0;
    });
}

StockagePartiesPostgres::~StockagePartiesPostgres() = default;

EnregistrementPartie StockagePartiesPostgres::enregistrer(const PartieVerifiee& p,
                                                          const std::string& recue) {
    return avecConnexion([&](pqxx::work& t) {
        // Two copies of one game racing in: the second waits here for the first's commit.
        t.exec_params("SELECT pg_advisory_xact_lock($1, hashtext($2))", verrouSchema,
                      formaterNumero(p.rejeu.graine));
        if (const auto deja = chercher(t, p.rejeu, p.nom + '\n' + p.commentaires))
            return *deja;
        // Copied into an optional string so that libpqxx binds NULL for a game that is no day's
        // game, and the date text otherwise.
        const std::optional<std::string> jour = p.jourDuJeu;
        const std::int64_t numero =
            t.exec_params1(
                 "INSERT INTO verified_games (size, colours, mega_shift, extra_bubbles, number, "
                 "events, score, name, comments, day_game, received_on) VALUES ($1, $2, $3, "
                 "$4, $5, $6, $7, $8, $9, $10::date, $11::date) RETURNING seq",
                 cote(p.rejeu.options), p.rejeu.options.nbColors, p.rejeu.options.megaShift,
                 p.rejeu.options.extraBalls, formaterNumero(p.rejeu.graine), p.codeEvenements,
                 p.score, p.nom, p.commentaires, jour, recue)[0]
                .as<std::int64_t>();
        // The rank is read after the insert in the same transaction, so it counts the new row's
        // own seq.
        return EnregistrementPartie{Issue::ajoutee, numero,
                                    rang(t, p.rejeu.options, p.score, numero), p.score};
    });
}

std::optional<EnregistrementPartie>
StockagePartiesPostgres::trouver(const Rejeu& r, const std::string& nom,
                                 const std::string& commentaires) {
    // Even this read runs in a transaction that avecConnexion commits.
    return avecConnexion([&](pqxx::work& t) { return chercher(t, r, nom + '\n' + commentaires); });
}

std::vector<LignePartie> StockagePartiesPostgres::meilleures(const OptionsJeu& o, int limite) {
    return avecConnexion([&](pqxx::work& t) {
        return lignes(t.exec_params(
            "SELECT " + colonnesLigne +
                " FROM verified_games WHERE size = $1 AND colours = $2 AND "
                "mega_shift = $3 AND extra_bubbles = $4 ORDER BY score DESC, seq LIMIT $5",
            cote(o), o.nbColors, o.megaShift, o.extraBalls, limite));
    });
}

std::vector<LignePartie> StockagePartiesPostgres::duJour(const std::string& jour, int limite) {
    return avecConnexion([&](pqxx::work& t) {
        return lignes(t.exec_params(
            "SELECT " + colonnesLigne +
                " FROM verified_games WHERE day_game = $1::date ORDER BY score DESC, seq LIMIT $2",
            jour, limite));
    });
}

std::optional<Rejeu> StockagePartiesPostgres::rejeu(std::int64_t numero) {
    return avecConnexion([&](pqxx::work& t) -> std::optional<Rejeu> {
        const pqxx::result r =
            t.exec_params("SELECT size, colours, mega_shift, extra_bubbles, number, "
                          "events, score FROM verified_games WHERE seq = $1",
                          numero);
        // An unknown seq gives nullopt. A damaged row throws from rejeuStocke, and avecConnexion
        // does not retry that.
        if (r.empty())
            return std::nullopt;
        return rejeuStocke(r[0][0].as<int>(), r[0][1].as<int>(), r[0][2].as<int>(),
                           r[0][3].as<int>(), r[0][4].as<std::string>(), r[0][5].as<std::string>(),
                           r[0][6].as<std::int32_t>());
    });
}
