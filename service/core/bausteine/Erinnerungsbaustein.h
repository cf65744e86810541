// The online reminders: reloaded at start and when TRApp changed them,
// checked once a minute by the service window's timer.
#pragma once

namespace tarimon {

class Erinnerungsbaustein {
public:
    virtual ~Erinnerungsbaustein() = default;

    virtual void erinnerungenAktualisieren() = 0;
    // Shows the reminders that are due.
    virtual void erinnerungenPruefen() = 0;
    // The service ends or logs off: the reminder windows close without
    // writing anything.
    virtual void erinnerungenSchliessen() = 0;
};

} // namespace tarimon
