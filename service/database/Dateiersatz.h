// Putting database files into place without ever losing the only good copy:
// new files are written beside their target under a temporary name, synced,
// and then renamed in one step, either onto the target or only where no file
// of that name exists yet. A failure leaves the old file as it was.
#pragma once

#include "common/Ergebnis.h"
#include "common/datenbank/Datenbankoptionen.h"

#include <QString>

namespace tarimon::datenbank {

class Dateiersatz {
public:
    // A fresh, unused name in the folder of `ziel` (".<name>.neu-<random>").
    static QString zwischenpfad(const QString& ziel);

    // Moves `von` to `nach` only when `nach` does not exist (3204 when it does).
    static Erfolg einsetzen(const QString& von, const QString& nach);
    // Moves `von` onto `nach`, replacing a file there in one step.
    static Erfolg ersetzen(const QString& von, const QString& nach);

    // Compacts `quelle` into `kopie` (a file name in the same folder), then
    // renames the copy onto `quelle`. A leftover `kopie` of an interrupted
    // run is removed first. When another program changed `quelle` while the
    // copy was made, the copy is dropped (3045) and `quelle` stays as it is.
    static Erfolg komprimierenUndErsetzen(const QString& quelle, const QString& kopie, const QString& verbindung,
                                          const Datenbankoptionen& optionen);

    // A consistent copy of the database `quelle` at `ziel`; an older copy
    // there is replaced only once the new one is complete.
    static Erfolg sicherungskopie(const QString& quelle, const QString& ziel, const QString& verbindung,
                                  const Datenbankoptionen& optionen);

    // A byte copy of any file to `ziel`, which must not exist yet.
    static Erfolg dateiKopieren(const QString& quelle, const QString& ziel);
};

} // namespace tarimon::datenbank
