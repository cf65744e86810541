// The command line of the Kostenrechner: which tariff, when, how long, in
// which country and with which tariff options one connection is priced.
// Reading it either yields the complete request or a German message for the
// user (exit code 2).
#pragma once

#include "common/Ergebnis.h"
#include "service/tariffs/Tarifauswahl.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace tarimon::kostenrechner {

struct Kostenrechnerbefehl {
    QString tarifschluessel;
    QDateTime beginn; // wall-clock time without daylight-saving jumps
    std::int32_t dauer = 0;
    tarife::Tarifauswahl auswahl; // country and options; carrier and zone from the key
    QString datenbank;
    bool verlauf = false;
    bool hilfe = false;

    // Reads the arguments after the program name.
    static Ergebnis<Kostenrechnerbefehl> lesen(const QStringList& argumente);
    static QString aufruf();
};

} // namespace tarimon::kostenrechner
