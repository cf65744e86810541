// The modem line port: whether the modem on a serial device reports a
// carrier (DCD). Backends: the serial line itself (Linux), the simulation
// state file; tests use a fake.
#pragma once

#include <QString>

namespace tarimon {

enum class Traegerzustand { Vorhanden, Fehlt, Unlesbar };

class Modemleitung {
public:
    virtual ~Modemleitung() = default;

    // Reads the carrier line of `geraet` (an absolute device path).
    virtual Traegerzustand traeger(const QString& geraet) = 0;
};

// The device named by the setting `ModemPort`: "COMn" is /dev/ttyS(n-1), an
// absolute path below /dev (e.g. /dev/ttyUSB0, /dev/ttyACM0) is taken as it
// is. Anything else names no device: empty.
QString modemgeraet(const QString& modemPort);

} // namespace tarimon
