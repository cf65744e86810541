// What one tick of the recording sees of the world: both clocks and what the
// platform reports about the connection. Taken before the tick, so the tick
// itself is arithmetic on the recording state and this snapshot.
#pragma once

#include "platform/waehlverbindungen/Waehlverbindungen.h"

#include <QDateTime>

#include <cstdint>
#include <optional>

namespace tarimon {

struct Momentaufnahme {
    QDateTime jetzt;            // wall clock: tariff hour, labels, stored times
    std::int64_t monotonMs = 0; // durations
    // Dial-up: the state of the recorded connection (waehlzustand::Getrennt
    // when it is gone); nothing when the platform could not look, and the
    // check waits for the next tick.
    std::optional<long> waehlzustand;
    // Dial-up: bytes since the connection began; nothing when unreadable.
    std::optional<Verbindungsstatistik> statistik;
    // Modem: the carrier-detect line; nothing when it could not be read.
    std::optional<bool> traeger;
    // AutoTrennen: whether the watched window is still there; nothing while
    // AutoTrennen is off or the window cannot be looked at.
    std::optional<bool> autoTrennenFensterDa;
};

} // namespace tarimon
