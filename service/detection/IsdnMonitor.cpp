// Starting, probing and closing TRCapi.
#include "service/detection/IsdnMonitor.h"

#include "common/einstellungen/Einstellungen.h"
#include "platform/ports/Uhr.h"
#include "service/core/Prozesskontext.h"
#include "service/detection/Isdnfenster.h"

namespace tarimon {

IsdnMonitor::IsdnMonitor(Isdnfenster& fenster, const Uhr& uhr) : m_fenster(fenster), m_uhr(uhr)
{
}

bool IsdnMonitor::beweistCapi(const QString& antwort)
{
    return antwort.startsWith(QLatin1String("1:")) || antwort.startsWith(QLatin1String("CAPI"));
}

int IsdnMonitor::starten(int checkIsdnCapi)
{
    if (checkIsdnCapi == 1) {
        (void)m_fenster.monitorStarten(); // a monitor that is missing now may be there at the next start
        return 1;
    }
    if (checkIsdnCapi != 99)
        return checkIsdnCapi;
    if (!m_fenster.monitorStarten())
        return 0;
    // The monitor answers within moments: its first text names the CAPI
    // driver or the reason why there is none. The wait is bounded on the
    // monotonic clock, so a clock being set meanwhile neither cuts it short
    // nor lengthens it.
    m_antwort.reset();
    m_pruefungLaeuft = true;
    const std::int64_t beginn = m_uhr.monotonMs();
    while (!m_antwort && m_uhr.monotonMs() - beginn <= PruefdauerMs)
        m_fenster.kurzWarten();
    m_pruefungLaeuft = false;
    // Without an answer the monitor is left running: after an error it ends
    // by itself.
    return m_antwort && beweistCapi(*m_antwort) ? 1 : 0;
}

void IsdnMonitor::beenden()
{
    if (!m_fenster.monitorLaeuft())
        return;
    m_fenster.monitorSchliessen();
    // A monitor that hangs must not hold the shutdown. Each look connects to
    // the monitor's endpoint, so it looks every 50 ms, not at every wait.
    const std::int64_t beginn = m_uhr.monotonMs();
    const auto innerhalbDerFrist = [&] { return m_uhr.monotonMs() - beginn <= SchliessdauerMs; };
    while (m_fenster.monitorLaeuft() && innerhalbDerFrist()) {
        const std::int64_t naechsterBlick = m_uhr.monotonMs() + 50;
        while (m_uhr.monotonMs() < naechsterBlick && innerhalbDerFrist())
            m_fenster.kurzWarten();
    }
}

bool IsdnMonitor::textEmpfangen(const QString& text, Einstellungen& einstellungen, Prozesskontext& kontext)
{
    if (m_pruefungLaeuft && !m_antwort) {
        // Only the first text answers the probe; what follows in the same
        // wait (a first status text) goes to the call handling.
        m_antwort = text;
        return true;
    }
    if (!istFehler(text))
        return false;
    // best effort: a value that cannot be written lets the next start try the
    // monitor again
    (void)einstellungen.schreibeZahl(Schluessel::CheckISDNCAPI, 0);
    kontext.isdnUeberwachen = 0;
    m_fenster.ueberwachungsartenAktualisieren();
    return true;
}

} // namespace tarimon
