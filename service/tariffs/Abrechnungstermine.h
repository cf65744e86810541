// The calendar of an Internet tariff's billing periods: the next billing date
// after a rollover, the first billing date of a tariff that has none, and the
// first day of the period that ends on a billing date. Pure functions of the
// billing day and a date; every result lies in the future of the rollover day.
#pragma once

#include <QDate>

#include <optional>

namespace tarimon::tarife {

class Abrechnungstermine {
public:
    // The billing day as it counts. A stored 0 or Null names no day of the
    // month; it counts as 1 (calendar month) - taken literally it would be
    // the last day of the previous month, a date that can equal the rollover
    // day and so never end the period.
    static int abschlusstag(std::optional<int> gespeichert);

    // Day `tag` of a month; a day beyond the end of the month, and a month
    // beyond December, roll forward into the following ones (31 April is
    // 1 May, month 13 is January of the next year).
    static QDate tagImMonat(int jahr, int monat, int tag);

    // The billing date that a rollover on `heute` sets: day A of this month
    // when A is still ahead, in February only when A is below 29 (else day A
    // of March); otherwise day A of next month. Always after `heute`.
    static QDate naechsterTermin(std::optional<int> abschlusstag, const QDate& heute);

    // A tariff without billing date gets billing day 1: the first of next month.
    static QDate ersterTermin(const QDate& heute);

    // The first day of the period that ends on `termin`: the billing date of
    // billing day A before it. The period sums of the cap and of the data
    // volume count connections from this day's midnight on - one start for
    // both, and the last day of the previous period belongs to that period.
    static QDate zeitraumBeginn(std::optional<int> abschlusstag, const QDate& termin);
};

} // namespace tarimon::tarife
