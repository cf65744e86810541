// Reading and writing the rows of one carrier, shared by the connection
// database and tariff files. Both have the same fields, except that a
// tariff file names the carrier only in its Carrier row: the writers take
// an empty carrier name to leave the column out.
#pragma once

#include "carrier-tool/Carrierdaten.h"
#include "common/Ergebnis.h"

namespace tarimon {
class Datenbank;
class Datensatzgruppe;
} // namespace tarimon

namespace tarimon::carrier {

Carrierzeile carrierzeileLesen(const Datensatzgruppe& r);
Tarifzone zoneLesen(const Datensatzgruppe& r);
Tarifband bandLesen(const Datensatzgruppe& r);

Erfolg carrierzeileEinfuegen(Datenbank& db, const Carrierzeile& c);
Erfolg zoneEinfuegen(Datenbank& db, const QString& carrier, const Tarifzone& z);
Erfolg bandEinfuegen(Datenbank& db, const QString& carrier, Tagart art, const Tarifband& b);

} // namespace tarimon::carrier
