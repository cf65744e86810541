// The carrier of the simulated modem, kept in the simulation state file and
// switched by `tarimon-sim traeger an|aus`. The device is not looked at.
#pragma once

#include "platform/modemleitung/Modemleitung.h"
#include "platform/waehlverbindungen/Simulationsdatei.h"

#include <memory>

namespace tarimon {

class SimulierteModemleitung final : public Modemleitung {
public:
    explicit SimulierteModemleitung(QString zustandsdatei);

    // A damaged state file is unreadable.
    Traegerzustand traeger(const QString& geraet) override;

private:
    Simulationsdatei m_datei;
};

// The backend that goes with the dial-up networking backend chosen by
// TARIMON_WAEHLVERBINDUNGEN: the simulation for "simulation", else the
// serial line.
std::unique_ptr<Modemleitung> modemleitungAusUmgebung();

} // namespace tarimon
