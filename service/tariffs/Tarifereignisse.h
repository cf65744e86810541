// What the tariff engine tells the live recording while it works: hints for
// the general hint window, the tariff-change notice, the moment for the
// recording's hourly tasks and the events of the Internet tariff (free time
// or free volume used up, monthly cap reached). Every method does nothing by
// default, so a caller overrides only what it shows.
#pragma once

#include "service/tariffs/Tarifwechselmeldung.h"

#include <QString>

#include <cstdint>

namespace tarimon::tarife {

enum class Hinweisart {
    TarifzeitFehlt,     // no tariff time of a carrier for the hour
    TarifzeitUngueltig, // the tariff time has no usable time unit or step
    Rueckruf,           // a callback was detected (the caller honours DontShow NoCallbackTip and ShowTips)
    // The Internet tariff (hint tag "Providertarif"; the caller honours
    // DontShow NoProviderMissingTip):
    ProvidertarifFehlt,         // no Provider row for the tariff
    ProvidertarifzeitFehlt,     // no band of the tariff for the hour
    ProvidertarifzeitUngueltig, // the band has no usable time unit
};

class Tarifereignisse {
public:
    virtual ~Tarifereignisse() = default;

    // A hint for the window frmHinweis, brought to the foreground, without its
    // "do not show again" box.
    virtual void hinweisZeigen(Hinweisart, const QString&) {}
    // The tariff changed at an accepted hour change.
    virtual void tarifGewechselt(const Tarifwechselmeldung&) {}
    // The recording's hourly tasks. While an hour change waits for the end of
    // the running unit this comes on every tick; the tasks keep their own
    // once-per-hour guard.
    virtual void stundenaufgaben(std::int32_t) {}
    // The Internet tariff's free time ran out at t; its step price for the
    // hour is in force from this tick on.
    virtual void freizeitAufgebraucht(std::int32_t) {}
    // The free volume of the period was used up during this connection.
    virtual void freivolumenAufgebraucht() {}
    // The monthly cap of the Internet fees was reached (once per connection).
    virtual void maximalgebuehrErreicht() {}
};

} // namespace tarimon::tarife
