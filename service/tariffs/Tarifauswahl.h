// What the tariff engine takes from the counter service: the carrier and zone
// chosen for the connection, the day type, the country and the user's tariff
// options. The service owns it; the engine writes back only the day type and
// holiday text (at midnight), the displayed zone name of GlobalCall zones, and
// an empty carrier and zone when an Internet tariff that includes the
// telephone charges replaces the telephone tariff.
#pragma once

#include "common/hilfen/Land.h"

#include <QString>

namespace tarimon::tarife {

struct Tarifauswahl {
    QString Carrier;    // carrier name; empty when no telephone tariff is chosen
    QString Tarifzone;  // zone name within the carrier
    int tagtarif = 1;   // 1 weekday, 2 Saturday/Sunday, 3 holiday, 5 weekday 27-30 December
    QString IsFeiertag; // name of the special day, empty on ordinary days
    Land land = Land::Deutschland;

    // Tariff options; only the built-in national tariffs use them. Defaults
    // are those of a fresh installation.
    bool UserHasISDN = false;
    bool UserOwnsSelect510 = false;
    bool UserOwnsSelect530 = false;
    bool UserOwnsTNet100 = false;
    bool UserOwnsAktivPlus = false;
    bool UserOwnsTISDNxxl = false;
    int UserOwnsTISDNxxlType = 1; // 1: xxl free on Sundays and holidays; 0: also on Saturdays
    int Tarifmodel = 2;           // Austrian tariff model 1..5 (unit price)
    bool ATDigital = true;        // Austrian digital exchange (leisure rate in the Regionalzone)
};

} // namespace tarimon::tarife
