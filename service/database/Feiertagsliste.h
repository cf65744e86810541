// The public holidays of Germany, Austria and Switzerland, from which the
// table Feiertage of a connection database is written, and a lookup by date.
// From 1 May 2003 to 1 January 2006 the list built into the program holds,
// exactly as shipped (stored connections were priced with it); every other
// day follows the rules of that list: the same fixed days and the same
// Easter-dependent feasts, under the same names. Any other country code has
// no holidays.
#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace tarimon::datenbank {

struct Feiertagseintrag {
    QDate Datum;
    QString Feiertag;

    bool operator==(const Feiertagseintrag&) const = default;
};

class Feiertagsliste {
public:
    // The years the table Feiertage of a connection database holds: from the
    // first year of the built-in list to this many years after the current.
    static constexpr int ErstesJahr = 2003;
    static constexpr int JahreVoraus = 2;

    // The built-in list of a country (0 Germany, 1 Austria, 2 Switzerland) in
    // date order.
    static QList<Feiertagseintrag> fuerLand(int land);
    // The holidays of the years `von` to `bis` in date order, one per day:
    // the built-in list where it reaches, the rules elsewhere; two feasts on
    // one day are named "<first> und <second>".
    static QList<Feiertagseintrag> fuerJahre(int land, int von, int bis);
    // The holiday name of a date of any year, or nothing on an ordinary day.
    static std::optional<QString> nachschlagen(int land, const QDate& tag);
    // Easter Sunday of a year of the Gregorian calendar.
    static QDate ostersonntag(int jahr);
};

} // namespace tarimon::datenbank
