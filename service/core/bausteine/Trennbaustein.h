// Automatic disconnection (AutoTrennen, also with shutdown) and keep-alive
// of a live recording. One object per recording: the window AutoTrennen
// watches belongs to it and goes when the recording ends.
#pragma once

#include "common/Ergebnis.h"

#include <functional>
#include <optional>

namespace tarimon {

class Trennbaustein {
public:
    virtual ~Trennbaustein() = default;

    // Whether keep-alive echoes can be sent here; the German reason when not.
    virtual Erfolg keepAliveMoeglich() = 0;
    // One echo to keep-alive address `ziel` (0..5); its errors are ignored.
    virtual void keepAliveEcho(int ziel) = 0;

    // Whether AutoTrennen is offered on this desktop.
    virtual bool autoTrennenVerfuegbar() = 0;
    // Opens the AutoTrennen window. `aktiviert` runs with 1 (hang up when the
    // chosen window closes) or 2 (and shut the computer down afterwards);
    // `geschlossen` runs when the window goes, activated or not.
    virtual void autoTrennenWaehlen(std::function<void(int modus)> aktiviert, std::function<void()> geschlossen) = 0;
    // AutoTrennen switched off: the chosen window is no longer watched.
    virtual void autoTrennenAbschalten() = 0;
    // Whether the watched window still exists as the desktop lists it (a
    // minimised window does; one closed or withdrawn by its program does
    // not); nothing while none is watched or it cannot be asked.
    virtual std::optional<bool> autoTrennenFensterDa() = 0;
    virtual void autoTrennenBlinken(bool an) = 0;
    // AutoTrennen with shutdown, once the record is written. A refusal is
    // reported to the user.
    virtual void herunterfahren() = 0;
    // The recording ended: the AutoTrennen window closes, the watched window
    // stops flashing.
    virtual void autoTrennenBeenden() = 0;
};

} // namespace tarimon
