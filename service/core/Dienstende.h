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
    Dienstende(Einstellungen& einstellungen, const Uhr& uhr, Dialoge& dialoge, const Dienstbausteine& bausteine,
               Autostart& autostart);

    // `programm` is the service executable the autostart entry starts. When
    // the desktop session ends nobody can answer a question: `fragen` false
    // leaves the autostart offer for the next regular quit.
    void ausfuehren(const Prozesskontext& kontext, const QString& programm, bool fragen = true);

    // The desktop session logs off while a connection is recorded: whether
    // the recording hangs up as it ends. A dial-up connection may still serve
    // other users of the machine, so the question is asked when the
    // session manager lets the service ask (`fragenErlaubt`), the
    // connection is dial-up, and the user may leave recordings out;
    // otherwise it is hung up.
    static bool trennenBeimAbmelden(Dialoge& dialoge, bool fragenErlaubt, bool dfueVerbindung, const Rechte& rechte,
                                    const QString& ziel);

private:
    void taeglicheSicherung(const Prozesskontext& kontext);
    void autostartAnbieten(const Prozesskontext& kontext, const QString& programm);

    Einstellungen& m_einstellungen;
    const Uhr& m_uhr;
    Dialoge& m_dialoge;
    Dienstbausteine m_bausteine;
    Autostart& m_autostart;
};

} // namespace tarimon
