// Automatic dialling: every tick of its five-second timer counts, and when the
// count reaches the configured number of ticks (120 = ten minutes) the entry
// named by `AutoConnectRAS` is dialled without asking. Also the tray item
// "AutoVerbinden" that switches it.
#pragma once

#include "service/core/Dienstzustand.h"

namespace tarimon {

class Dialoge;
class Einstellungen;
class Waehlverbindungen;

class Autowahl {
public:
    Autowahl(Dienstzustand& zustand, Einstellungen& einstellungen, Waehlverbindungen* waehl, Dialoge& dialoge);

    // One tick of the timer. Returns false when automatic dialling had to be
    // switched off (no dial-up networking); the caller then stops the timer.
    bool tick();

    enum class Umschaltung { Aus, Ein, KonfigurierenInTRApp };
    // The tray item: on -> off; off with a configured entry -> on; off
    // without one -> the application window is to configure it.
    Umschaltung umschalten();

    // The tray's middle click: dials the system's default entry unless the
    // user changed NoMiddleMouseButtonFunctions from its default (991); a
    // dial that does not begin is shown with its reason.
    void mittelklick();
    // After a left click on the tray icon: the tip that the middle button
    // dials, unless tips are off or the user asked not to see it again.
    void mittelklickTipp();

    // Opening a live recording resets the count.
    void zuruecksetzen() { m_zustand.lAutoDialTimerIntervalCurrent = 0; }

private:
    void intervallLesen();

    Dienstzustand& m_zustand;
    Einstellungen& m_einstellungen;
    Waehlverbindungen* m_waehl;
    Dialoge& m_dialoge;
};

} // namespace tarimon
