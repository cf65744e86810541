// Picks the dial-up networking backend for a program's main(): "pppd" (the
// default) or "simulation", as named by TARIMON_WAEHLVERBINDUNGEN. Logic never
// calls this; it receives the chosen Waehlverbindungen through its constructor.
#pragma once

#include "common/Ergebnis.h"
#include "platform/waehlverbindungen/Waehlverbindungen.h"

#include <memory>

namespace tarimon {

// "pppd" or empty: the pppd backend on the real system folders;
// "simulation": the simulation on its standard state file. Any other word is
// an error that names the allowed ones.
Ergebnis<std::unique_ptr<Waehlverbindungen>> erzeugeWaehlverbindungen(const QString& auswahl);

// As above, with the value of TARIMON_WAEHLVERBINDUNGEN.
Ergebnis<std::unique_ptr<Waehlverbindungen>> waehlverbindungenAusUmgebung();

} // namespace tarimon
