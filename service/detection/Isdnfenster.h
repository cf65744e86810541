// What the ISDN handling asks of the service window: the monitor program
// TRCapi, which reports into the window's CAPI message linker, the watcher
// switches, and short waits during which the window's timers and linkers go
// on (a text that arrives meanwhile is handled inside the wait).
#pragma once

namespace tarimon {

class Isdnfenster {
public:
    virtual ~Isdnfenster() = default;

    // Starts TRCapi with the number of the CAPI message linker; false when
    // the program could not be started (missing, not executable).
    virtual bool monitorStarten() = 0;
    virtual bool monitorLaeuft() const = 0;
    // Asks a running TRCapi to close; it says "TRCapi exit" and ends.
    virtual void monitorSchliessen() = 0;
    // Handles what is pending (timer ticks, linker texts), then waits about
    // 2 ms.
    virtual void kurzWarten() = 0;
    // Re-reads the watcher switches as "ÜBERWACHUNGSARTEN_AKTUALISIEREN"
    // does: starts or closes the monitor and updates the tray tooltip.
    virtual void ueberwachungsartenAktualisieren() = 0;
};

} // namespace tarimon
