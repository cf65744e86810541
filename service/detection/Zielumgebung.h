// What the target dialogs work with: the user's targets, the databases, the
// message boxes, and what they need to build their own copy of the tariff
// tree. Handed to each dialog's logic; a plain record of references.
#pragma once

#include "service/tariffs/Tarifbaum.h"

namespace tarimon {

class Dialoge;
class Erkennungsdaten;
class Verbindungsziele;

struct Zielumgebung {
    Verbindungsziele& ziele;
    Erkennungsdaten& daten;
    Dialoge& dialoge;
    tarife::Tarifdatenquelle& tarifdaten;
    tarife::Tarifbaum::Einstellungen baumeinstellungen;
};

} // namespace tarimon
