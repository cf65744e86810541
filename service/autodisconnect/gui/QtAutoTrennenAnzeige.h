// The AutoTrennen window on the desktop, as the Trenner opens and closes it.
#pragma once

#include "service/autodisconnect/AutoTrennenAnzeige.h"
#include "service/autodisconnect/gui/frmAutoTrennen.h"

#include <QPointer>

namespace tarimon {

class Dialoge;

class QtAutoTrennenAnzeige final : public AutoTrennenAnzeige {
public:
    explicit QtAutoTrennenAnzeige(Dialoge& dialoge) : m_dialoge(dialoge) {}
    ~QtAutoTrennenAnzeige() override;

    void oeffnen(AutoTrennenAssistent& assistent, std::function<void(int)> aktiviert,
                 std::function<void()> geschlossen) override;
    void schliessen() override;
    frmAutoTrennen* fenster() const { return m_fenster; }

private:
    Dialoge& m_dialoge;
    QPointer<frmAutoTrennen> m_fenster;
};

} // namespace tarimon
