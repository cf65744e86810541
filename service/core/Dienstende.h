// The shutdown sequence of the counter service: log-off time, the daily
// backup copy, the selected tariff and the budget sums saved, the ISDN monitor
// asked to close, and once per user the offer to start with the desktop.
// The window part (hook, tray icon) is done by the service window around it.
#pragma once

#include "service/core/Dienstbausteine.h"
#include "service/core/Dienstzustand.h"
#include "service/core/Prozesskontext.h"

namespace tarimon {

class Autostart;
class Dialoge;
class Einstellungen;
class Uhr;

class Dienstende {
public:
    Dienstende(Einstellungen& einstellungen, const Uhr& uhr, Dialoge& dialoge, Dienstbausteine& bausteine,
               Autostart& autostart);

    // `programm` is the service executable the autostart entry starts. When
    // the desktop session ends nobody can answer a question: `fragen` false
    // leaves the autostart offer for the next regular quit.
    void ausfuehren(const Prozesskontext& kontext, const QString& programm, bool fragen = true);

private:
    void taeglicheSicherung(const Prozesskontext& kontext);
    void autostartAnbieten(const Prozesskontext& kontext, const QString& programm);

    Einstellungen& m_einstellungen;
    const Uhr& m_uhr;
    Dialoge& m_dialoge;
    Dienstbausteine& m_bausteine;
    Autostart& m_autostart;
};

} // namespace tarimon
