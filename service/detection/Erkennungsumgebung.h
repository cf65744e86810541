// Everything the watcher and the manual starts work with, handed in once:
// the user's settings, the dial-up port, the clock, message boxes, the
// databases, the service's tariff tree, the service window, the detection's
// windows, the recording hook and the service's records. References only;
// the service window owns what they point to.
#pragma once

#include "service/core/Dienstzustand.h"
#include "service/core/Prozesskontext.h"
#include "service/tariffs/Tarifbaum.h"

namespace tarimon {

class Aufzeichnungsstart;
class Dialoge;
class Dienstfenster;
class Einstellungen;
class Erkennungsdaten;
class Erkennungsfenster;
class Uhr;
class Waehlverbindungen;

struct Erkennungsumgebung {
    Einstellungen& einstellungen;
    Waehlverbindungen* waehl; // none: no dial-up networking on this system
    const Uhr& uhr;
    Dialoge& dialoge;
    Erkennungsdaten& daten;
    tarife::Tarifdatenquelle& tarifdaten;
    tarife::Tarifbaum::Einstellungen baumeinstellungen;
    tarife::Tarifbaum& dienstbaum; // the service's own tree; recordings take their tariff from its selection
    Dienstfenster& fenster;
    Erkennungsfenster& erkennungsfenster;
    Aufzeichnungsstart& aufzeichnung;
    Prozesskontext& kontext;
    Verbindungskontext& verbindung;
    Dienstzustand& zustand;
};

} // namespace tarimon
