// The InfoBar's window as its logic sees it: shown with its settings, filled
// after each tick, its rest bar emptied, closed. The Qt window is
// frmInfoBar; the tests use a fake.
#pragma once

#include "service/infobar/Infobarfelder.h"

namespace tarimon {

class Infobaranzeige {
public:
    virtual ~Infobaranzeige() = default;

    // Lays the window out for the fields the settings show and shows it.
    virtual void oeffnen(const Infobareinstellungen& einstellungen) = 0;
    virtual void anzeigen(const Infobarrahmen& rahmen, const Infobarfelder& felder) = 0;
    virtual void balkenLeeren() = 0;
    virtual void schliessen() = 0;
};

} // namespace tarimon
