// The day type of a date for the tariff lookup: weekday (1), Saturday or
// Sunday (2), holiday (3, also a Christmas-period weekend in Germany) or
// Christmas-period weekday (5, Germany only), with the name of the special day.
#pragma once

#include "common/hilfen/Land.h"
#include "service/tariffs/Tarifdatenquelle.h"

#include <QDate>
#include <QString>

namespace tarimon::tarife {

struct Tagtyp {
    int tagtarif = 1;
    QString IsFeiertag; // holiday name or Christmas-period text; empty on ordinary days

    bool operator==(const Tagtyp&) const = default;
};

class Tagtypbestimmung {
public:
    // Looks the date up in the holiday calendar of `daten`; when the calendar
    // cannot be read the day is classified without it.
    static Tagtyp bestimmen(const QDate& tag, Land land, Tarifdatenquelle& daten);
    static bool istWochenende(const QDate& tag) { return tag.dayOfWeek() >= Qt::Saturday; }
};

} // namespace tarimon::tarife
