/*
 * Resolves ModemPort to a device and reads its carrier. Short runs of unreadable readings give no
 * answer, and a run reaching UnlesbarGrenze gives no carrier.
 */
#include "service/modem/Modemueberwachung.h"

namespace tarimon {

Modemueberwachung::Modemueberwachung(Modemleitung& leitung) : m_leitung(leitung)
{
}

int Modemueberwachung::modemStatusport(const QString& modemPort)
{
    m_geraet = modemgeraet(modemPort);
    m_unlesbarInFolge = 0;
    return m_geraet.isEmpty() ? 0 : 1;
}

std::optional<bool> Modemueberwachung::modemTraeger()
{
    if (m_geraet.isEmpty())
        return false;
    switch (m_leitung.traeger(m_geraet)) {
    case Traegerzustand::Vorhanden:
        m_unlesbarInFolge = 0;
        return true;
    case Traegerzustand::Fehlt:
        m_unlesbarInFolge = 0;
        return false;
    case Traegerzustand::Unlesbar:
        break;
    }
    // With the limit 3, the first two unreadable readings in a row give nothing and the third
    // gives false. Any clear reading resets the count.
    if (++m_unlesbarInFolge >= UnlesbarGrenze)
        return false;
    return std::nullopt;
}

} // namespace tarimon
