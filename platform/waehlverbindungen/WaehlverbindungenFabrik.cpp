// Chooses the dial-up networking backend by name; the only place that builds
// the real ones with the system's folders and command runner.
#include "platform/waehlverbindungen/WaehlverbindungenFabrik.h"

#include "common/Fehler.h"
#include "platform/waehlverbindungen/PppdWaehlverbindungen.h"
#include "platform/waehlverbindungen/SimulierteWaehlverbindungen.h"
#include "platform/waehlverbindungen/SystemBefehlsausfuehrer.h"
#include "platform/waehlverbindungen/SystemSchnittstellenabfrage.h"

namespace tarimon {

// The word is trimmed and lower-cased before it is compared, so " PPPD " also picks pppd, and an
// unset TARIMON_WAEHLVERBINDUNGEN (an empty string) falls to pppd as well. The pppd backend gets
// default folders (Orte{}) and owns its command runner and interface query.
Ergebnis<std::unique_ptr<Waehlverbindungen>> erzeugeWaehlverbindungen(const QString& auswahl)
{
    const QString wort = auswahl.trimmed().toLower();
    if (wort.isEmpty() || wort == QStringLiteral("pppd"))
        return std::unique_ptr<Waehlverbindungen>(std::make_unique<PppdWaehlverbindungen>(
            PppdWaehlverbindungen::Orte{}, std::make_unique<SystemBefehlsausfuehrer>(),
            std::make_unique<SystemSchnittstellenabfrage>()));
    // The simulation keeps its connections in the standard state file instead of asking the
    // system.
    if (wort == QStringLiteral("simulation"))
        return std::unique_ptr<Waehlverbindungen>(
            std::make_unique<SimulierteWaehlverbindungen>(SimulierteWaehlverbindungen::standardZustandsdatei()));
    // The message quotes the raw input, so the user sees exactly what was typed, spaces and case
    // included.
    return Fehler{fehlernr::Waehlverbindung,
                  QStringLiteral("Unbekannte DFÜ-Anbindung „%1“ in TARIMON_WAEHLVERBINDUNGEN. "
                                 "Erlaubt sind „pppd“ und „simulation“.")
                      .arg(auswahl)};
}

Ergebnis<std::unique_ptr<Waehlverbindungen>> waehlverbindungenAusUmgebung()
{
    return erzeugeWaehlverbindungen(qEnvironmentVariable("TARIMON_WAEHLVERBINDUNGEN"));
}

} // namespace tarimon
