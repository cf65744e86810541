// The online services: the rating of Internet tariffs, and the tasks a live
// recording runs once a minute (rating prompt, clock synchronisation, update
// check).
#pragma once

#include <QDate>

namespace tarimon {

class Onlinebaustein {
public:
    virtual ~Onlinebaustein() = default;

    // The date of the next rating, as the connection database keeps it.
    virtual void bewertungsterminSetzen(const QDate& termin) = 0;
    // Whether the counter window offers the rating today.
    virtual bool bewertungFaellig(const QDate& heute) const = 0;
    // The one-minute tasks of a live recording; `online`: the connection is
    // an Internet connection.
    virtual void minutenaufgaben(bool online) = 0;

    // Whether the commands below can be carried out; the counter window
    // offers them only then.
    virtual bool vonHandVerfuegbar() const = 0;
    // "Systemuhrzeit berichtigen": the clock synchronisation now.
    virtual void uhrStellen() = 0;
    // "Auf Updates überprüfen": the update check by hand; its errors are not
    // shown.
    virtual void updatesPruefen() = 0;
    // "Bewerten..." / "Internet-Tarife bewerten...": the rating prompt by hand.
    virtual void bewerten() = 0;
};

} // namespace tarimon
