// Datenbankwartung: compacting and repairing files. Both write a new file in
// the target's folder, sync it and only then rename it into place: the only
// good copy is never deleted or overwritten before its replacement is complete.
#pragma once

#include "common/Ergebnis.h"
#include "common/datenbank/Datenbankoptionen.h"
#include "common/datenbank/Reparaturbericht.h"

#include <QString>

namespace tarimon {

class Datenbankwartung {
public:
    static Erfolg komprimieren(const QString& quelle, const QString& ziel, const QString& kennwort,
                               const Datenbankoptionen& optionen);
    static Ergebnis<Reparaturbericht> reparieren(const QString& pfad, const Datenbankoptionen& optionen);
};

} // namespace tarimon
