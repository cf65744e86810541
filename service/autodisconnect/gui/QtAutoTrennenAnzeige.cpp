/*
 * Shows one frmAutoTrennen at a time. The QPointer turns null once the window, which deletes
 * itself on close, is gone.
 */
#include "service/autodisconnect/gui/QtAutoTrennenAnzeige.h"

namespace tarimon {

QtAutoTrennenAnzeige::~QtAutoTrennenAnzeige()
{
    delete m_fenster.data();
}

void QtAutoTrennenAnzeige::oeffnen(AutoTrennenAssistent& assistent, std::function<void(int)> aktiviert,
                                   std::function<void()> geschlossen)
{
    // Any earlier window is closed first, which runs its close handling and its geschlossen
    // callback.
    schliessen();
    m_fenster = new frmAutoTrennen(assistent, m_dialoge, std::move(aktiviert), std::move(geschlossen));
    m_fenster->show();
    m_fenster->raise();
    m_fenster->activateWindow();
}

void QtAutoTrennenAnzeige::schliessen()
{
    if (m_fenster)
        m_fenster->close();
}

} // namespace tarimon
