// Shutting the computer down after AutoTrennen: through the login manager,
// which decides whether this user may (polkit). A refusal or an error comes
// back in German; it is reported, never ignored.
#pragma once

#include "common/Ergebnis.h"

namespace tarimon {

class Ausschalten {
public:
    virtual ~Ausschalten() = default;

    // `abschalten`: power off; otherwise halt. Success means the request was
    // accepted; the machine goes down afterwards, so the caller writes what
    // it must keep first.
    virtual Erfolg herunterfahren(bool abschalten) = 0;
};

} // namespace tarimon
