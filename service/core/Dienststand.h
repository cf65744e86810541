// Everything the counter service keeps while it runs that its own parts
// share: the process-wide context, the connection about to be counted and
// the service state. The composition root owns one; the service window and
// the subsystems get it handed in.
#pragma once

#include "service/core/Dienstzustand.h"
#include "service/core/Prozesskontext.h"

namespace tarimon {

struct Dienststand {
    Prozesskontext kontext;
    Verbindungskontext verbindung;
    Dienstzustand zustand;
};

} // namespace tarimon
