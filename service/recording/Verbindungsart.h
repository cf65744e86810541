// The kind of connection a recording counts, as the connection context tells
// it: a dial-up connection has a handle, the others carry their flag. The kind
// decides how the tick checks that the connection still exists and what
// "Verbindung trennen" can do.
#pragma once

#include "service/core/Prozesskontext.h"

namespace tarimon {

enum class Verbindungsart { Dfue, Modem, Isdn, Manuell };

inline Verbindungsart verbindungsartVon(const Verbindungskontext& verbindung)
{
    if (verbindung.waehlhandle != 0)
        return Verbindungsart::Dfue;
    if (verbindung.modemverbindung)
        return Verbindungsart::Modem;
    if (verbindung.isdnverbindung)
        return Verbindungsart::Isdn;
    return Verbindungsart::Manuell;
}

} // namespace tarimon
