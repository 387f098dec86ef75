// One SQLite connection as the score board's stores open it, and a statement run for no result.
#include "BaseSqlite.h"

#include "Stockage.h"

#include <sqlite3.h>

void FermetureSqlite::operator()(sqlite3* base) const {
    sqlite3_close_v2(base);
}

void FermetureSqlite::operator()(sqlite3_stmt* instruction) const {
    sqlite3_finalize(instruction);
}

BaseSqlite ouvrirBaseSqlite(const std::string& chemin) {
    sqlite3* ouverte = nullptr;
    const int rc =
        sqlite3_open_v2(chemin.c_str(), &ouverte,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    BaseSqlite base(ouverte);
    if (rc != SQLITE_OK)
        throw ErreurStockage("cannot open " + chemin + ": " +
                             (ouverte ? sqlite3_errmsg(ouverte) : sqlite3_errstr(rc)));
    sqlite3_busy_timeout(ouverte, 5000);
    // WAL lets readers of other processes work during a write; NORMAL syncs at checkpoints,
    // which keeps every committed entry through a crash of the process.
    executerSqlite(ouverte, "PRAGMA journal_mode = WAL");
    executerSqlite(ouverte, "PRAGMA synchronous = NORMAL");
    return base;
}

void executerSqlite(sqlite3* base, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(base, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string raison = message ? message : "unknown error";
        sqlite3_free(message);
        throw ErreurStockage("SQLite: " + raison);
    }
}
