// The modem part of the watcher tick, run after the dial-up part. It joins
// from the modem line watcher (service/modem); without it there is none.
#pragma once

namespace tarimon {

struct Erkennungsumgebung;

class Modemteil {
public:
    virtual ~Modemteil() = default;
    virtual void tick(Erkennungsumgebung& umgebung, bool dfueVerbindungVorhanden) = 0;
};

} // namespace tarimon
