// The ISDN monitor TRCapi as the counter service runs it: started at start-up
// and when ISDN watching is switched on, probed once while it is undecided
// whether CAPI works here, and closed at shutdown. Its first answer decides
// the probe; an error report later switches ISDN watching off for the user.
//
//   CheckISDNCAPI 99 --start, wait <= 5 s for the first text--> "1:..."/"CAPI..." -> 1
//                                                           `-> anything else, none -> 0
//   CheckISDNCAPI 1  --start--> 1           "ERROR..." at any later time -> 0, saved
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace tarimon {

class Einstellungen;
class Isdnfenster;
class Uhr;
struct Prozesskontext;

class IsdnMonitor {
public:
    // How long the probe waits for the monitor's first text.
    static constexpr std::int64_t PruefdauerMs = 5000;
    // How long closing waits for the monitor to let go of its endpoint.
    static constexpr std::int64_t SchliessdauerMs = 3000;

    IsdnMonitor(Isdnfenster& fenster, const Uhr& uhr);

    // Starts the monitor for the watch switch `checkIsdnCapi` and returns the
    // decided switch: 1 starts it; 99 starts it and probes (1 or 0); any
    // other value starts nothing. A monitor that cannot be started at all
    // gives 0 at once: no answer could ever come.
    int starten(int checkIsdnCapi);
    // Asks the monitor to close and waits, bounded, until it has gone: a
    // log-off starts the next one at once, which can take the endpoint only
    // once this one has let go of it.
    void beenden();

    // A text of the monitor. True when it was the monitor's own business:
    // the probe's answer, or an error report, which saves CheckISDNCAPI 0,
    // switches ISDN watching off and re-reads the watcher switches (closing
    // the monitor). Every other text is for the call handling.
    bool textEmpfangen(const QString& text, Einstellungen& einstellungen, Prozesskontext& kontext);

    // "1:" (a line) or "CAPI" (the driver's name): the monitor works.
    static bool beweistCapi(const QString& antwort);
    static bool istFehler(const QString& text) { return text.startsWith(QLatin1String("ERROR")); }

private:
    Isdnfenster& m_fenster;
    const Uhr& m_uhr;
    bool m_pruefungLaeuft = false;
    std::optional<QString> m_antwort;
};

} // namespace tarimon
