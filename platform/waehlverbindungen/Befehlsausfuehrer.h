// How the pppd backend starts pon and ends a pppd: the one seam through which
// it touches processes, so tests see the exact command lines and signals and
// nothing is run. Programs are started directly, never through a shell.
#pragma once

#include "common/Ergebnis.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace tarimon {

class Befehlsausfuehrer {
public:
    virtual ~Befehlsausfuehrer() = default;

    // Runs the program (looked up on PATH) with exactly these arguments.
    // Success when it ends with exit code 0, or when it is still running
    // after a short wait (a dial that takes its time goes on by itself). An
    // error carries the program's own output.
    virtual Erfolg ausfuehren(const QString& programm, const QStringList& argumente) = 0;

    // Asks the process to end (SIGTERM). A process that is already gone is
    // no error.
    virtual Erfolg beendeProzess(std::int64_t pid) = 0;
};

} // namespace tarimon
