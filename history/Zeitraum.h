// A period of the connection history: whole days from `von` to `bis`, both
// included. Queries take it as the half-open range [von 00:00, bis + 1 day
// 00:00), so a connection that starts at midnight belongs to exactly one day.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace tarimon::verlauf {

enum class Zeitraumart { Tag, Woche, Monat, Abrechnungszeitraum, Frei };

struct Zeitraum {
    QDate von;
    QDate bis;

    bool gueltig() const { return von.isValid() && bis.isValid() && von <= bis; }
    // The bounds as they go into a statement: `Beginn >= beginn() AND Beginn < ende()`.
    QDateTime beginn() const { return QDateTime(von, QTime(0, 0)); }
    QDateTime ende() const { return QDateTime(bis.addDays(1), QTime(0, 0)); }
    // "01.03.2004 – 31.03.2004", or one date for a single day.
    QString text() const;

    // The period of that kind around `tag`. Weeks run Monday to Sunday; a
    // billing period runs from `abrechnungstag` (1 to 28; 1 is the calendar
    // month) of one month to the day before it in the next. A free period
    // is the day itself.
    static Zeitraum um(Zeitraumart art, const QDate& tag, int abrechnungstag = 1);
    // The same kind of period `schritte` periods later (earlier when negative);
    // a free period moves by its own length.
    Zeitraum verschoben(Zeitraumart art, int schritte, int abrechnungstag = 1) const;

    bool operator==(const Zeitraum&) const = default;
};

} // namespace tarimon::verlauf
