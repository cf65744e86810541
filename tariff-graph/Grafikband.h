// The bands of one tariff on one day as the tariff graph shows them: name,
// start hour, length in whole hours, unit length and unit price. A band list
// holds only bands that fit into the day (start + hours <= 24) and whose unit
// is longer than 0 seconds, so every drawing and every cost can rely on it.
#pragma once

#include "common/Geld.h"

#include <QList>
#include <QString>

namespace tarimon::tarifgrafik {

struct Grafikband {
    QString name;
    int beginn = 0;    // 0 to 23
    int stunden = 0;   // 1 to 24 - beginn
    float einheit = 0; // seconds per unit or billing step
    float preis = 0;   // price of one unit

    bool operator==(const Grafikband&) const = default;
};

struct Bandliste {
    QList<Grafikband> baender;
    Geld grundgebuehr;               // added once to every connection
    bool internettarif = false;      // an Internet tariff of the tariff database
    bool mitEinheitenlaengen = true; // the view of unit lengths is offered
    QString netzkennzahl;            // call-by-call prefix of the carrier
    int tagtyp = 1;                  // 1 weekday, 2 weekend, 3 holiday
};

// The band that covers the hour, or -1.
inline int bandZurStunde(const Bandliste& liste, int stunde)
{
    for (qsizetype i = 0; i < liste.baender.size(); ++i) {
        const Grafikband& b = liste.baender[i];
        if (b.beginn <= stunde && stunde < b.beginn + b.stunden)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace tarimon::tarifgrafik
