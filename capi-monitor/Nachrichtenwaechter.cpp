// The worker loop: wait bounded, fetch, hand a copy to the main thread.
// Ends on a failed wait or when asked.
#include "capi-monitor/Nachrichtenwaechter.h"

namespace tarimon::capi {

namespace {

// After a failed fetch: a device that keeps signalling without delivering
// must not make this thread spin.
constexpr int PauseNachFehlerMs = 50;

} // namespace

Nachrichtenwaechter::Nachrichtenwaechter(CapiSchnittstelle& capi, unsigned applId, QObject* eltern)
    : QThread(eltern), m_capi(capi), m_applId(applId)
{
}

Nachrichtenwaechter::~Nachrichtenwaechter()
{
    anhalten();
}

void Nachrichtenwaechter::anhalten()
{
    m_anhalten = true;
    wait();
}

void Nachrichtenwaechter::run()
{
    while (!m_anhalten) {
        const unsigned r = m_capi.warten(m_applId, WarteintervallMs);
        if (m_anhalten)
            break;
        if (r == capifehler::WarteschlangeLeer)
            continue;
        if (r != capifehler::KeinFehler)
            break; // the application or the driver is gone
        QByteArray nachricht;
        const unsigned geholt = m_capi.holen(m_applId, nachricht);
        if (geholt == capifehler::KeinFehler)
            emit nachrichtEingegangen(nachricht);
        else if (geholt != capifehler::WarteschlangeLeer)
            msleep(PauseNachFehlerMs);
    }
}

} // namespace tarimon::capi
