/*
 * Computes the periods of the history from a single day. um finds the day, week, month or billing
 * period that contains a day. verschoben moves a period by whole steps of its kind, so that months
 * and billing periods are found again with um. A free period moves by its own length.
 */
#include "history/Zeitraum.h"

#include <algorithm>

namespace tarimon::verlauf {

QString Zeitraum::text() const
{
    const QString format = QStringLiteral("dd.MM.yyyy");
    if (von == bis)
        return von.toString(format);
    // The two dates are joined by a spaced en dash.
    return von.toString(format) + QStringLiteral(" – ") + bis.toString(format);
}

Zeitraum Zeitraum::um(Zeitraumart art, const QDate& tag, int abrechnungstag)
{
    switch (art) {
    case Zeitraumart::Tag:
    case Zeitraumart::Frei:
        return {tag, tag};
    case Zeitraumart::Woche: {
        // dayOfWeek runs from 1 for Monday to 7 for Sunday, so a Wednesday (3) moves back 2 days
        // to its Monday.
        const QDate montag = tag.addDays(1 - tag.dayOfWeek());
        return {montag, montag.addDays(6)};
    }
    case Zeitraumart::Monat: {
        const QDate erster(tag.year(), tag.month(), 1);
        // The last day is the first of the next month minus one, which covers months of 28 to 31
        // days.
        return {erster, erster.addMonths(1).addDays(-1)};
    }
    case Zeitraumart::Abrechnungszeitraum: {
        // Days 29 to 31 do not exist in every month; the period would then
        // start on a different day each month.
        const int stichtag = std::clamp(abrechnungstag, 1, 28);
        QDate beginn(tag.year(), tag.month(), stichtag);
        // With a start day of 15, day 10 of a month belongs to the period from the 15th of the
        // previous month to the 14th of this one.
        if (tag.day() < stichtag)
            beginn = beginn.addMonths(-1);
        return {beginn, beginn.addMonths(1).addDays(-1)};
    }
    }
    return {tag, tag};
}

Zeitraum Zeitraum::verschoben(Zeitraumart art, int schritte, int abrechnungstag) const
{
    switch (art) {
    case Zeitraumart::Tag:
        return {von.addDays(schritte), bis.addDays(schritte)};
    case Zeitraumart::Woche:
        return {von.addDays(7 * schritte), bis.addDays(7 * schritte)};
    case Zeitraumart::Monat:
    case Zeitraumart::Abrechnungszeitraum:
        // Moving `von` by months and then running um again puts a billing period back on its start
        // day after the month arithmetic.
        return um(art, von.addMonths(schritte), abrechnungstag);
    case Zeitraumart::Frei: {
        const qint64 tage = von.daysTo(bis) + 1;
        // A free period of 3 days moves by 3 days per step, so the periods neither overlap nor
        // leave gaps.
        return {von.addDays(tage * schritte), bis.addDays(tage * schritte)};
    }
    }
    return *this;
}

} // namespace tarimon::verlauf
