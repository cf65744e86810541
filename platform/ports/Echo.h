// The keep-alive echo: one ICMP echo request to an IPv4 address, sent without
// waiting for the reply (nobody uses it; the point is traffic on the line).
#pragma once

#include "common/Ergebnis.h"

#include <QString>

namespace tarimon {

class Echo {
public:
    virtual ~Echo() = default;

    // Whether echoes can be sent on this machine (an unprivileged ICMP
    // socket, else a raw one); the error says why not, in German.
    virtual Erfolg bereit() = 0;
    // Sends one echo request with the payload "Echo This." to `adresse`
    // (dotted IPv4, four decimal parts of 0 to 255; anything else is an
    // error) and returns at once. Errors are the caller's to ignore.
    virtual Erfolg senden(const QString& adresse) = 0;
};

} // namespace tarimon
