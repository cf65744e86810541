// What the set-up of a recording reads from the user's connection database:
// the sums of earlier connections (today, this week, this month) and the
// programs to start with a dial-up target. An error leaves the sums at 0 and
// starts no program; the recording goes on.
#pragma once

#include "common/Ergebnis.h"
#include "common/Geld.h"
#include "service/recording/Autostartprogramme.h"

#include <QDate>
#include <QList>
#include <QString>

#include <cstdint>

namespace tarimon {

struct Tagessumme {
    Geld gebuehren;
    std::int32_t dauer = 0; // seconds
};

class Aufzeichnungsdaten {
public:
    virtual ~Aufzeichnungsdaten() = default;

    // Finished connections begun today.
    virtual Ergebnis<Tagessumme> summeHeute() = 0;
    // Finished connections begun between the two dates (Monday to next Monday).
    virtual Ergebnis<Geld> summeZwischen(const QDate& von, const QDate& bis) = 0;
    // Connections begun in the month, unfinished ones included.
    virtual Ergebnis<Geld> summeImMonat(int monat, int jahr) = 0;
    // Rows of `Ausführen` for the target.
    virtual Ergebnis<QList<Autostartzeile>> autostartzeilen(const QString& verbindung) = 0;
};

} // namespace tarimon
