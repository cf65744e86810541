// The running TRCapi: listens as "TRCapi" so the counter service can find
// and close it, loads CAPI, runs the monitor with its worker thread and the
// one-second timer, and returns the program's exit code.
#pragma once

#include "capi-monitor/Befehlszeile.h"

#include <QProcessEnvironment>

namespace tarimon::capi {

class TRCapiProgramm {
public:
    // The library comes from $TARIMON_CAPI_BIBLIOTHEK, else the system's.
    TRCapiProgramm(Befehlszeile befehlszeile, QProcessEnvironment umgebung);

    // Needs a running QCoreApplication; returns when the program ends:
    // 0 after a close request or when the service has gone, 1 after a
    // start-up error or the "OK" of test mode.
    int ausfuehren();

private:
    Befehlszeile m_befehlszeile;
    QProcessEnvironment m_umgebung;
};

} // namespace tarimon::capi
