/*
 * Sends the refresh text to the caller's endpoint number when given and present, else to the
 * service endpoint, returning which one took it.
 */
#include "carrier-tool/programm/Benachrichtigung.h"

#include "platform/endpunkte/EndpunktSender.h"

namespace tarimon::carrier {

QString Benachrichtigung::senden() const
{
    const QString text = QStringLiteral("TELEFONTARIFE_AKTUALISIEREN");
    const EndpunktSender sender(m_ordner);
    // A zero hWnd goes straight to the fallback.
    if (m_hWnd != 0 && sender.existiertNummer(m_hWnd) && sender.sendenAnNummer(m_hWnd, text))
        return QString::number(m_hWnd);
    const QString dienst = QStringLiteral("xxxx2");
    if (sender.existiert(dienst) && sender.senden(dienst, text))
        return dienst;
    return {};
}

} // namespace tarimon::carrier
