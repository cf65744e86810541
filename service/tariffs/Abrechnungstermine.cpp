// The calendar of an Internet tariff's billing periods.
#include "service/tariffs/Abrechnungstermine.h"

namespace tarimon::tarife {

int Abrechnungstermine::abschlusstag(std::optional<int> gespeichert)
{
    return gespeichert.value_or(0) >= 1 ? *gespeichert : 1;
}

QDate Abrechnungstermine::tagImMonat(int jahr, int monat, int tag)
{
    // Months counted from January of year 0, so that month 0 or 13 carry over.
    const int monate = jahr * 12 + (monat - 1);
    const int j = monate >= 0 ? monate / 12 : (monate - 11) / 12;
    const int m = monate - j * 12 + 1;
    return QDate(j, m, 1).addDays(static_cast<qint64>(tag) - 1);
}

QDate Abrechnungstermine::naechsterTermin(std::optional<int> gespeichert, const QDate& heute)
{
    // With A >= 1 every branch lands after today: day A of this month only
    // when A is beyond today's day, else a day of a later month.
    const int a = abschlusstag(gespeichert);
    const int jahr = heute.year();
    const int monat = heute.month();
    if (a > heute.day()) {
        // Days 29 to 31 of February would roll into early March and end a
        // period of a few days; the period runs on to day A of March.
        if (monat == 2 && a >= 29)
            return tagImMonat(jahr, monat + 1, a);
        return tagImMonat(jahr, monat, a);
    }
    return tagImMonat(jahr, monat + 1, a);
}

QDate Abrechnungstermine::ersterTermin(const QDate& heute)
{
    return tagImMonat(heute.year(), heute.month() + 1, 1);
}

QDate Abrechnungstermine::zeitraumBeginn(std::optional<int> gespeichert, const QDate& termin)
{
    // Day A of successive months grows strictly, so the latest one before the
    // billing date is found walking back from the month after it. A is at
    // most 255 days, which reaches at most nine months ahead; two years of
    // search always find it.
    const int a = abschlusstag(gespeichert);
    for (int zurueck = -1; zurueck <= 24; ++zurueck) {
        const QDate kandidat = tagImMonat(termin.year(), termin.month() - zurueck, a);
        if (kandidat < termin)
            return kandidat;
    }
    return termin.addMonths(-1);
}

} // namespace tarimon::tarife
