// The tariffs of "Deutsche Telekom", "PTA" and "swisscom" as the tariff graph
// shows them: the graph's own tables of bands per zone and day type, which
// differ in places from the counter's rate tables. A zone the tables do not
// name has no bands.
#pragma once

#include "tariff-graph/Grafikband.h"

#include <QString>

namespace tarimon::tarifgrafik {

// The user's options that the built-in tables depend on (section Options).
struct Tarifoptionen {
    bool UserOwnsAktivPlus = false;
    bool UserHasISDN = false;
    int Tarifmodel = 2; // Austria: 1 to 5
    bool AustriaDigital = true;
};

class EingebauteTarifgrafik {
public:
    // The bands of a zone on day type 1 (weekday), 2 (weekend) or 3 (holiday).
    static QList<Grafikband> baender(const QString& carrier, const QString& zone, int tagtyp,
                                     const Tarifoptionen& optionen);
    // The call-by-call prefix shown for the carrier.
    static QString netzkennzahl(const QString& carrier);
};

} // namespace tarimon::tarifgrafik
