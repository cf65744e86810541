// The texts the Internet tariffs put into the counter window and its hints:
// the price of a billing step, the price of a volume unit, the free-time
// allowance, the "used up" lines, the hints for a missing tariff or band, and
// dates as "5. Januar". Pure functions; German month names whatever the locale.
#pragma once

#include "common/Geld.h"
#include "service/tariffs/Anzeigeformat.h"

#include <QDate>
#include <QString>

#include <cstdint>

namespace tarimon::tarife {

class Internettexte {
public:
    // Bytes of one megabyte under DatenvolumenBasis: 1048576 for 1024, else 1000000.
    static std::int64_t megabyte(std::int32_t basis);

    // "d. mmmm": "5. Januar".
    static QString datum(const QDate& tag);

    // The price caption of a billing step ("Aktuelle Kosten:"): per minute for
    // steps of 60 and 1 second, per hour for 3600, else per step.
    static QString taktpreis(float preis, float takt, const Anzeigeformat& format);
    // The price caption of a tariff that includes the telephone charges.
    static QString durchlaufpreis(float preis, const Anzeigeformat& format);
    // Price of a volume unit and the unit ("1,00 Cent pro MB").
    static QString volumenpreis(float preis, std::int64_t einheitBytes, const Anzeigeformat& format);

    // The free-time allowance: "10 h, 30 min", or "10 h" for whole hours.
    static QString freizeit(std::int32_t sekunden);
    static QString freizeitAufgebraucht(const QString& name, const QDate& termin, std::int32_t gesamtSekunden);
    static QString freivolumenAufgebraucht(const QString& name, const QDate& termin, Geld kontingentBytes,
                                           std::int32_t basis);

    static QString providertarifFehlt(const QString& name);
    static QString providertarifzeitFehlt(const QString& name, int stunde);
    static QString providertarifzeitUngueltig(const QString& name, int stunde);
};

} // namespace tarimon::tarife
