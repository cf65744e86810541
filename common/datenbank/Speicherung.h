// How each field type is held in SQLite (the table in docs/datenbank.md):
// binding a Wert, reading it back with its engine type, and returning one from
// an SQL function.
#pragma once

#include "common/datenbank/Feldtyp.h"
#include "common/datenbank/Wert.h"

struct sqlite3_stmt;
struct sqlite3_value;
struct sqlite3_context;

namespace tarimon::speicherung {

// Binds the stored form of `wert` to placeholder `stelle` (from 1).
int binden(sqlite3_stmt* anweisung, int stelle, const Wert& wert);
// A stored value read back as type `typ`; `skaliert` says that a Currency
// value is held in ten-thousandths (a REAL there is rounded half to even).
// Feldtyp::Null reads by SQLite's own storage class.
Wert lesen(sqlite3_stmt* anweisung, int spalte, Feldtyp typ, bool skaliert);
Wert ausSqlWert(sqlite3_value* wert, Feldtyp typ, bool skaliert);
// The stored form of `wert` as the result of an SQL function.
void alsErgebnis(sqlite3_context* kontext, const Wert& wert);

} // namespace tarimon::speicherung
