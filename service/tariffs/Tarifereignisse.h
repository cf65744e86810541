// What the tariff engine tells the live recording while it works: hints for
// the general hint window, the tariff-change notice and the moment for the
// recording's hourly tasks. Every method does nothing by default, so a caller
// overrides only what it shows.
#pragma once

#include "service/tariffs/Tarifwechselmeldung.h"

#include <QString>

#include <cstdint>

namespace tarimon::tarife {

enum class Hinweisart {
    TarifzeitFehlt,     // no tariff time of a carrier for the hour
    TarifzeitUngueltig, // the tariff time has no usable time unit or step
    Rueckruf,           // a callback was detected (the caller honours DontShow NoCallbackTip and ShowTips)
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
};

} // namespace tarimon::tarife
