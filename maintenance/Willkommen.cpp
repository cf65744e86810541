/*
 * Steps the start window along: weiter and dienstBeenden ask the service lock, update heading,
 * text and flags, and return whether the maintenance window may follow. The window reads those
 * getters after each step.
 */
#include "maintenance/Willkommen.h"

#include "maintenance/Notdiensttexte.h"

namespace tarimon::notdienst {

Willkommen::Willkommen(const Dienstsperre& sperre, Warten warten)
    : m_sperre(sperre), m_warten(std::move(warten)), m_ueberschrift(texte::willkommen()), m_text(texte::einfuehrung())
{
}

Willkommen::Schritt Willkommen::weiter()
{
    // The hint shows only until the first press.
    m_hinweis = false;
    if (!m_sperre.dienstLaeuft())
        return Schritt::Wartung;
    // A repeated press keeps the text and turns the heading red.
    if (m_beenden) { // told before
        m_ueberschrift = texte::dienstLaeuftNoch();
        m_rot = true;
    } else {
        m_text = texte::dienstLaeuft();
        m_beenden = true;
    }
    return Schritt::DienstLaeuft;
}

Willkommen::Schritt Willkommen::dienstBeenden()
{
    // The service ends on the next turn of its loop, after its last writes.
    if (m_sperre.beendenAnfordern() &&
        m_warten([this] { return !m_sperre.dienstLaeuft(); }, std::chrono::milliseconds(10000)))
        return Schritt::Wartung;
    // The request may fail or the wait time out just as the service ends, so it is checked once
    // more.
    if (!m_sperre.dienstLaeuft())
        return Schritt::Wartung;
    m_text = texte::dienstLaeuft() + QStringLiteral("\n\n") + texte::dienstNichtBeendet();
    return Schritt::DienstLaeuft;
}

} // namespace tarimon::notdienst
