// The progress window of the format conversions ("frmUpdate"): a text, and a
// bar where the work can say how far it is. The window shows it; tests and
// runs without a screen use the base class, which shows nothing.
#pragma once

#include <QString>

namespace tarimon::datenbank {

class Fortschrittsanzeige {
public:
    virtual ~Fortschrittsanzeige() = default;

    // Opens the window with `text`; without bar when `mitBalken` is false.
    virtual void zeigen(const QString& /*text*/, bool /*mitBalken*/) {}
    virtual void prozent(int /*wert*/) {}
    virtual void schliessen() {}
};

} // namespace tarimon::datenbank
