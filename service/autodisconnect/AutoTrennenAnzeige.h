// The AutoTrennen window as the Trenner sees it.
#pragma once

#include "service/autodisconnect/AutoTrennenAssistent.h"

#include <functional>

namespace tarimon {

class AutoTrennenAnzeige {
public:
    virtual ~AutoTrennenAnzeige() = default;

    // Shows the window on `assistent`; `aktiviert` with 1 or 2 after
    // "Aktivieren", `geschlossen` when it goes (also after "Aktivieren").
    virtual void oeffnen(AutoTrennenAssistent& assistent, std::function<void(int modus)> aktiviert,
                         std::function<void()> geschlossen) = 0;
    virtual void schliessen() = 0;
};

} // namespace tarimon
