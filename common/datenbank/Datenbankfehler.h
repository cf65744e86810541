// The engine's errors: each number with the engine's own (English) text, which
// some programs compare ("Couldn't find input table or query 'Provider'."), and
// the mapping of SQLite results onto these numbers.
#pragma once

#include "common/Fehler.h"

#include <QString>

#include <optional>

struct sqlite3;

namespace tarimon::datenbankfehler {

// The error `nummer` with its text; `name` fills the place of the file,
// table, field or expression the text mentions.
Fehler fehler(long nummer, const QString& name = QString());

// The text that a trigger or an SQL function of the layer raises so that
// the error keeps its engine number through SQLite: "tarimon:3315:T.F".
QString markierung(long nummer, const QString& name = QString());
std::optional<Fehler> ausMarkierung(const QString& meldung);

// The error of the last failed SQLite call on `db` (result code `rc`); `pfad`
// is the database file for the texts that name it.
Fehler ausSqlite(sqlite3* db, int rc, const QString& pfad);

} // namespace tarimon::datenbankfehler
