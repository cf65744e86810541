// Warnings, notices, consumption alarms and sounds of a live recording. One
// object per recording: its thresholds start from the recording's figures
// and its windows go when the recording ends.
#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace tarimon {

struct Aufzeichnungszustand;
struct Warnplan;
namespace tarife {
struct Tarifwechselmeldung;
struct Tarifzustand;
} // namespace tarife

class Warnbaustein {
public:
    virtual ~Warnbaustein() = default;

    // The recording is set up: the thresholds start from its figures.
    virtual void einrichten(const Warnplan& plan, const Aufzeichnungszustand& z, const tarife::Tarifzustand& t) = 0;
    // The unit warning of a tick, with its sound: the red telephone on
    // (true) or back (false); nothing leaves the picture as it is.
    virtual std::optional<bool> einheitenwarnung(const Aufzeichnungszustand& z, const tarife::Tarifzustand& t) = 0;
    // The money, time and data warnings, break suggestions and consumption
    // alarms of a tick; not asked while the recording is silent.
    virtual void warnungen(const Aufzeichnungszustand& z, const tarife::Tarifzustand& t) = 0;
    virtual void tarifwechselZeigen(const tarife::Tarifwechselmeldung& meldung) = 0;
    // The Internet tariff's events.
    virtual void freizeitAufgebraucht(const tarife::Tarifzustand& t) = 0;
    virtual void freivolumenAufgebraucht(const tarife::Tarifzustand& t) = 0;
    virtual void maximalgebuehrErreicht(const tarife::Tarifzustand& t) = 0;
    // A new billing period began during the recording.
    virtual void kontingentAufgefuellt(bool freizeit, bool freivolumen, const tarife::Tarifzustand& t) = 0;
    // Hour and day notices of the hourly tasks.
    virtual void stundenhinweise(const Aufzeichnungszustand& z, const QDateTime& jetzt) = 0;
    virtual void klangAbspielen(const QString& datei) = 0;
    // The recording ended: its warning windows close.
    virtual void aufzeichnungEndet() = 0;
};

} // namespace tarimon
