/*
 * Answers the carrier question from the simulation state file instead of a device, and chooses
 * between this backend and the serial one by an environment variable.
 */
#include "platform/modemleitung/SimulierteModemleitung.h"

#include "platform/modemleitung/SerielleModemleitung.h"
#include "platform/waehlverbindungen/SimulierteWaehlverbindungen.h"

namespace tarimon {

SimulierteModemleitung::SimulierteModemleitung(QString zustandsdatei) : m_datei(std::move(zustandsdatei))
{
}

Traegerzustand SimulierteModemleitung::traeger(const QString&)
{
    // The file is read anew on each call, so a switch made elsewhere shows at the next reading.
    const Ergebnis<Simulationszustand> zustand = m_datei.lesen();
    if (!zustand)
        return Traegerzustand::Unlesbar;
    return zustand->traeger ? Traegerzustand::Vorhanden : Traegerzustand::Fehlt;
}

std::unique_ptr<Modemleitung> modemleitungAusUmgebung()
{
    // Case and surrounding spaces are ignored, so " Simulation " also selects the simulation.
    if (qEnvironmentVariable("TARIMON_WAEHLVERBINDUNGEN").trimmed().toLower() == QStringLiteral("simulation"))
        return std::make_unique<SimulierteModemleitung>(SimulierteWaehlverbindungen::standardZustandsdatei());
    return std::make_unique<SerielleModemleitung>();
}

} // namespace tarimon
