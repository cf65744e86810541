// The command line of the Kostenrechner: which telephone and Internet tariff,
// when, how long, with how much traffic, in which country and with which
// tariff options one connection is priced. Reading it either yields the
// complete request or a German message for the user (exit code 2).
#pragma once

#include "common/Ergebnis.h"
#include "service/tariffs/Tarifauswahl.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace tarimon::kostenrechner {

struct Kostenrechnerbefehl {
    QString tarifschluessel; // empty: no telephone tariff (only with an Internet tariff)
    QDateTime beginn;        // wall-clock time without daylight-saving jumps
    std::int32_t dauer = 0;
    tarife::Tarifauswahl auswahl; // country and options; carrier and zone from the key
    QString datenbank;
    QString internettarif;     // name of the tariff in the tariff database
    QString tarifdatenbank;    // "TRProvider.dat" to read it from
    std::int64_t gesendet = 0; // bytes, spread evenly over the connection
    std::int64_t empfangen = 0;
    bool verlauf = false;
    bool hilfe = false;

    // Reads the arguments after the program name.
    static Ergebnis<Kostenrechnerbefehl> lesen(const QStringList& argumente);
    static QString aufruf();
};

} // namespace tarimon::kostenrechner
