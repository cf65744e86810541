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
};

} // namespace tarimon
