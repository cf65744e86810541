// Texts to the counter service's endpoint with a 500 ms wait; a failure is
// dropped quietly, as a text box that did not answer in time would be.
#include "capi-monitor/programm/EndpunktTextsenke.h"

namespace tarimon::capi {

EndpunktTextsenke::EndpunktTextsenke(const QString& laufzeitordner, qint64 dienstnummer)
    : m_sender(laufzeitordner), m_nummer(dienstnummer)
{
}

void EndpunktTextsenke::senden(const QString& text)
{
    // A service that is gone or busy loses this text; the next status text
    // describes every line in full, and the timer notices a service that
    // has gone.
    (void)m_sender.sendenAnNummer(m_nummer, text, WartezeitMs);
}

bool EndpunktTextsenke::vorhanden()
{
    return m_sender.existiertNummer(m_nummer);
}

} // namespace tarimon::capi
