// The texts of the counter window after a tick: cost lines, units, duration,
// clock, free time, the data tab and the budget panel, and the tray tip.
// Pure functions of the recording state and the tariff state.
#pragma once

#include "common/Geld.h"
#include "common/hilfen/Waehrungsformat.h"
#include "service/recording/Aufzeichnungszustand.h"
#include "service/recording/Zaehleranzeige.h"
#include "service/tariffs/Anzeigeformat.h"
#include "service/tariffs/Kostenzaehler.h"

#include <QDateTime>
#include <QString>

#include <cstdint>

namespace tarimon {

class Zaehlertexte {
public:
    static Zaehleranzeige anzeige(const Aufzeichnungszustand& zustand, const tarife::Kostenzaehler& zaehler,
                                  const QDateTime& jetzt, const tarife::Anzeigeformat& format);

    // "Tarimon - Gebühren: 1,23 €"
    static QString trayTipp(Geld gesamt, const tarife::Anzeigeformat& format);
    // Hours, minutes and seconds, each at least two digits: "01:02:03", "100:00:00".
    static QString verbunden(std::int64_t sekunden);
    // The short time of the desktop: "09:05".
    static QString kurzeUhrzeit(const QTime& zeit);
    // "1 h, 2 min, 3 sek" per second, else "1 h, 2 min".
    static QString freizeit(std::int64_t sekunden, bool sekundengenau);
    // A number as "#,##0.00" writes it (grouped) or "##0.00" (not grouped),
    // with `stellen` decimals, half away from zero, separators of the locale.
    static QString zahl(double wert, int stellen, bool gruppiert, const Waehrungsformat& format);
    // Bytes per MB and GB under DatenvolumenBasis (1024: binary, else decimal).
    static double megabyte(std::int32_t basis) { return basis == 1024 ? 1048576.0 : 1000000.0; }
    static double gigabyte(std::int32_t basis) { return basis == 1024 ? 1073741824.0 : 1000000000.0; }
    static Budgetanzeige budget(const Budgetstand& budget, const Waehrungsformat& format);
    // The fixed lines of a budget block at the start of the recording.
    static Budgetkopf budgetkopf(const Budgetstand& budget, bool monat, const Waehrungsformat& format);
};

} // namespace tarimon
