// The holiday list built into the program: the public holidays of Germany,
// Austria and Switzerland from 1 May 2003 to 1 January 2006, in date order,
// from which the table Feiertage of a connection database is written, and a
// lookup by date. Any other country code has no holidays.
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
    // The list of a country (0 Germany, 1 Austria, 2 Switzerland) in date order.
    static QList<Feiertagseintrag> fuerLand(int land);
    // The holiday name of a date, or nothing on an ordinary day.
    static std::optional<QString> nachschlagen(int land, const QDate& tag);
};

} // namespace tarimon::datenbank
