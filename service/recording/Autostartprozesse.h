// Starting the programs of a target's auto-run list and ending those that go
// with the connection. Programs start without a shell; their parameters are
// split as a command line would be.
#pragma once

#include "service/recording/Autostartprogramme.h"

namespace tarimon {

class Autostartprozesse {
public:
    virtual ~Autostartprozesse() = default;

    // True when the program was started. A program to be ended with the
    // connection is kept for alleBeenden().
    virtual bool starten(const Autostartprogramm& programm) = 0;
    // Ends every kept program that still runs.
    virtual void alleBeenden() = 0;
};

} // namespace tarimon
