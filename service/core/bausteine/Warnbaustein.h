// Warnings, notices, consumption alarms and sounds of a live recording.
#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>

namespace tarimon {

struct Aufzeichnungszustand;
namespace tarife {
struct Tarifwechselmeldung;
struct Tarifzustand;
} // namespace tarife

class Warnbaustein {
public:
    virtual ~Warnbaustein() = default;

    // The warnings and alarms a tick may raise.
    virtual void einheitenwarnung(const Aufzeichnungszustand& z, const tarife::Tarifzustand& t) = 0;
    virtual void warnungen(const Aufzeichnungszustand& z, const tarife::Tarifzustand& t) = 0;
    virtual void tarifwechselZeigen(const tarife::Tarifwechselmeldung& meldung) = 0;
    virtual void freizeitAufgebraucht() = 0;
    virtual void freivolumenAufgebraucht() = 0;
    virtual void maximalgebuehrErreicht() = 0;
    // Hour and day notices of the hourly tasks.
    virtual void stundenhinweise(std::int32_t sekunden, const QDateTime& jetzt) = 0;
    virtual void klangAbspielen(const QString& datei) = 0;
};

} // namespace tarimon
