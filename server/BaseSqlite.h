// One SQLite connection as the score board's stores open it, and a statement run for no result.
#pragma once

#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

struct FermetureSqlite {
    void operator()(sqlite3* base) const;
    void operator()(sqlite3_stmt* instruction) const;
};
using BaseSqlite = std::unique_ptr<sqlite3, FermetureSqlite>;

// Opens or creates the file in WAL mode; throws ErreurStockage when it cannot.
BaseSqlite ouvrirBaseSqlite(const std::string& chemin);
// Runs statements that give no rows; throws ErreurStockage with SQLite's reason.
void executerSqlite(sqlite3* base, const char* sql);
