// The subsystems a live recording calls into that live elsewhere: budgets,
// warnings and notices, the InfoBar, the one-minute tasks (rating prompt,
// clock synchronisation, update check), keep-alive, AutoTrennen, shutdown and
// sounds. Every entry is a hook point with a default that does nothing (or
// reports "none"), so the recording runs past a subsystem that is not there
// yet and claims nothing on its behalf.
#pragma once

#include "service/recording/Aufzeichnungszustand.h"
#include "service/tariffs/Tarifwechselmeldung.h"
#include "service/tariffs/Tarifzustand.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

namespace tarimon {

class Aufzeichnungsbausteine {
public:
    virtual ~Aufzeichnungsbausteine() = default;

    // ---- budgets ----
    // The week's and month's budget with the consumption so far; inactive
    // when none is set.
    virtual Budgetstand wochenbudget(const QDate&) { return {}; }
    virtual Budgetstand monatsbudget(const QDate&) { return {}; }
    // The running connection's cost was published (or, when the connection
    // is not stored, taken back).
    virtual void budgetverbrauchGeaendert(const Budgetstand& /*woche*/, const Budgetstand& /*monat*/) {}
    // After the record: budget periods that have ended are closed.
    virtual void budgetperiodenAbschliessen(const QDate&) {}

    // ---- warnings, notices and alarms of a tick ----
    virtual void einheitenwarnung(const Aufzeichnungszustand&, const tarife::Tarifzustand&) {}
    virtual void warnungen(const Aufzeichnungszustand&, const tarife::Tarifzustand&) {}
    virtual void tarifwechselZeigen(const tarife::Tarifwechselmeldung&) {}
    virtual void freizeitAufgebraucht() {}
    virtual void freivolumenAufgebraucht() {}
    virtual void maximalgebuehrErreicht() {}
    // Hour and day notices of the hourly tasks.
    virtual void stundenhinweise(std::int32_t /*t*/, const QDateTime&) {}

    // ---- one-minute tasks: rating prompt, clock synchronisation, update check ----
    virtual void minutenaufgaben(bool /*online*/) {}

    // ---- InfoBar ----
    virtual void infobarOeffnen() {}
    virtual void infobarAktualisieren(const Aufzeichnungszustand&, const tarife::Tarifzustand&) {}
    virtual void infobarEinheitenbalkenLeeren() {}

    // ---- keep-alive and AutoTrennen ----
    virtual void keepAliveEcho(int /*ziel*/) {}
    // The watched window of AutoTrennen: still visible? Nothing while there is none.
    virtual std::optional<bool> autoTrennenFensterSichtbar() { return std::nullopt; }
    virtual void autoTrennenBlinken(bool /*an*/) {}
    // AutoTrennen with shutdown, once the record is written.
    virtual void herunterfahren() {}

    // ---- modem line ----
    // The carrier-detect line of the modem; nothing when it cannot be read.
    virtual std::optional<bool> modemTraeger() { return std::nullopt; }

    // ---- sounds ----
    virtual void klangAbspielen(const QString& /*datei*/) {}
};

} // namespace tarimon
