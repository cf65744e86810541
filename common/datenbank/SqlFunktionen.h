// The collation and SQL functions the translated statements call (German
// text order, Like, "&", field conversions, date parts, the engine's
// arithmetic); registered on every connection before it runs a statement.
#pragma once

struct sqlite3;

namespace tarimon::sqlfunktionen {

// SQLITE_OK or the failing SQLite result code.
int registrieren(sqlite3* db);

} // namespace tarimon::sqlfunktionen
