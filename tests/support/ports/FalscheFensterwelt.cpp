/*
 * Keeps a scripted set of windows in a map keyed by ids counted up from m_naechste, plus the
 * active window and the attention calls. The test-side methods change windows through gesucht,
 * which fails the test on an unknown id and then does nothing. The Fensterwelt queries go through
 * sichtbar, so while verfuegbar is off every window looks absent and nothing is active. minimiert
 * answers from the script whatever the availability.
 */
#include "tests/support/ports/FalscheFensterwelt.h"

#include <gtest/gtest.h>

namespace tarimon::test {

Fensterkennung FalscheFensterwelt::oeffnen(const QString& titel, Fensterart art)
{
    // Ids only count up, so a closed window's id is never handed out again.
    const Fensterkennung neu = m_naechste++;
    m_fenster[neu] = Fenster{titel, art, false, false};
    return neu;
}

FalscheFensterwelt::Fenster* FalscheFensterwelt::gesucht(Fensterkennung fenster, const char* wozu)
{
    const auto it = m_fenster.find(fenster);
    if (it == m_fenster.end()) {
        // ADD_FAILURE marks the test failed but lets it run on, and callers then skip their
        // change.
        ADD_FAILURE() << "FalscheFensterwelt::" << wozu << ": kein offenes Fenster " << fenster;
        return nullptr;
    }
    return &it->second;
}

void FalscheFensterwelt::schliessen(Fensterkennung fenster)
{
    if (!gesucht(fenster, "schliessen"))
        return;
    m_fenster.erase(fenster);
    // Closing the active window leaves no window active.
    if (m_aktiv == fenster)
        m_aktiv.reset();
}

void FalscheFensterwelt::minimieren(Fensterkennung fenster)
{
    if (Fenster* f = gesucht(fenster, "minimieren")) {
        f->minimiert = true;
        if (m_aktiv == fenster)
            m_aktiv.reset();
    }
}

void FalscheFensterwelt::aktivieren(std::optional<Fensterkennung> fenster)
{
    // An empty value makes no window active; an unknown id leaves the active window as it was.
    if (fenster) {
        Fenster* f = gesucht(*fenster, "aktivieren");
        if (!f)
            return;
        f->minimiert = false;
    }
    m_aktiv = fenster;
}

void FalscheFensterwelt::setzeTitel(Fensterkennung fenster, const QString& titel)
{
    if (Fenster* f = gesucht(fenster, "setzeTitel"))
        f->titel = titel;
}

void FalscheFensterwelt::setzeVollbild(Fensterkennung fenster, bool an)
{
    if (Fenster* f = gesucht(fenster, "setzeVollbild"))
        f->vollbild = an;
}

bool FalscheFensterwelt::minimiert(Fensterkennung fenster) const
{
    const auto it = m_fenster.find(fenster);
    return it != m_fenster.end() && it->second.minimiert;
}

const FalscheFensterwelt::Fenster* FalscheFensterwelt::sichtbar(Fensterkennung fenster) const
{
    if (!m_verfuegbar)
        return nullptr;
    const auto it = m_fenster.find(fenster);
    return it == m_fenster.end() ? nullptr : &it->second;
}

std::optional<Fensterkennung> FalscheFensterwelt::aktivesFenster()
{
    return m_verfuegbar ? m_aktiv : std::nullopt;
}

QString FalscheFensterwelt::titel(Fensterkennung fenster)
{
    const Fenster* f = sichtbar(fenster);
    return f ? f->titel : QString();
}

bool FalscheFensterwelt::existiert(Fensterkennung fenster)
{
    return sichtbar(fenster) != nullptr;
}

bool FalscheFensterwelt::eigenesOderDesktop(Fensterkennung fenster)
{
    const Fenster* f = sichtbar(fenster);
    return f && (f->art == Fensterart::Eigen || f->art == Fensterart::Desktop);
}

void FalscheFensterwelt::aufmerksamkeit(Fensterkennung fenster, bool an)
{
    // Calls made while unavailable are not recorded.
    if (m_verfuegbar)
        m_rufe.push_back({fenster, an});
}

bool FalscheFensterwelt::titelSetzen(Fensterkennung fenster, const QString& titel)
{
    const auto it = m_fenster.find(fenster);
    // An unknown id or an unavailable world gives false and changes nothing.
    if (!m_verfuegbar || it == m_fenster.end())
        return false;
    it->second.titel = titel;
    return true;
}

bool FalscheFensterwelt::istDialog(Fensterkennung fenster)
{
    const Fenster* f = sichtbar(fenster);
    return f && f->art == Fensterart::Dialog;
}

bool FalscheFensterwelt::vollbild(Fensterkennung fenster)
{
    const Fenster* f = sichtbar(fenster);
    return f && f->vollbild;
}

} // namespace tarimon::test
