/*
 * Drives automatic dialling from the shared Dienstzustand counters and the settings. tick counts
 * five-second ticks toward lAutoDialTimerInterval and dials the AutoConnectRAS entry. umschalten
 * flips fAutoDial and stores AutoConnect. The middle-click handlers dial the default entry or show
 * the tip. m_waehl may be null, and the paths that dial check it. Setting writes ignore their
 * result.
 */
#include "service/core/Autowahl.h"

#include "common/einstellungen/Einstellungen.h"
#include "platform/ports/Dialoge.h"
#include "platform/waehlverbindungen/Waehlverbindungen.h"

namespace tarimon {

Autowahl::Autowahl(Dienstzustand& zustand, Einstellungen& einstellungen, Waehlverbindungen* waehl, Dialoge& dialoge)
    : m_zustand(zustand), m_einstellungen(einstellungen), m_waehl(waehl), m_dialoge(dialoge)
{
}

bool Autowahl::tick()
{
    // With an interval of 120, ticks 1 to 119 only count. On the 120th tick the count is no longer
    // below 120, so it resets to 0 and dials. An interval of 0 or 1 dials on every tick.
    if (++m_zustand.lAutoDialTimerIntervalCurrent < m_zustand.lAutoDialTimerInterval)
        return true;
    m_zustand.lAutoDialTimerIntervalCurrent = 0;
    if (!m_waehl) {
        m_dialoge.fehlermeldung(QStringLiteral(
            "AutoVerbinden erfordert eine Unterstützung für Wählverbindungen (pppd oder NetworkManager)!\n"
            "Diese ist auf Ihrem System nicht verfügbar.\n"
            "AutoVerbinden wurde daher deaktiviert."));
        // Without dial-up support the flag is cleared for this run and in the store. The false
        // return asks the caller to stop the timer.
        m_zustand.fAutoDial = false;
        // best effort: the next start without dial-up networking switches it
        // off again
        (void)m_einstellungen.schreibeSchalter(Schluessel::AutoConnect, false);
        return false;
    }
    // Unattended: a failure (no line, entry gone) is tried again next period.
    (void)m_waehl->waehlen(m_einstellungen.leseText(Schluessel::AutoConnectRAS));
    return true;
}

void Autowahl::mittelklick()
{
    // An unreadable setting reads as 0, which differs from 991, so nothing is dialled then either.
    if (!m_waehl || m_einstellungen.leseZahl(Schluessel::NoMiddleMouseButtonFunctions).wertOder(0) != 991)
        return;
    // waehlmeldung turns the dial result into an optional message; an empty result shows nothing.
    if (const auto meldung = waehlmeldung(m_waehl->waehlenStandard()))
        m_dialoge.fehlermeldung(*meldung);
}

void Autowahl::mittelklickTipp()
{
    // Tips default to shown and the suppression defaults to off when the settings cannot be read.
    if (!m_einstellungen.leseSchalter(Schluessel::ShowTips).wertOder(true) ||
        m_einstellungen.leseSchalter(Schluessel::NoMiddleMouseButtonDialTip).wertOder(false))
        return;
    Meldung tipp{
        QStringLiteral("Tipp: Klicken Sie mit der mittleren Maustaste bzw. mit dem Mausrad auf das "
                       "Telefonsymbol im Infobereich der Kontrollleiste, um sich auf die schnellste Weise ins Internet "
                       "einzuwählen. Dabei wird die Standard-DFÜ-Netzwerkverbindung benutzt.")};
    tipp.abwaehlbar = true;
    // best effort: a switch that cannot be written shows the tip once more
    if (m_dialoge.hinweisZeigen(tipp))
        (void)m_einstellungen.schreibeSchalter(Schluessel::NoMiddleMouseButtonDialTip, true);
}

void Autowahl::intervallLesen()
{
    m_zustand.lAutoDialTimerInterval =
        static_cast<long>(m_einstellungen.leseZahl(Schluessel::AutoConnect5SecondsIntervals).wertOder(120));
    // A count beyond a shortened interval is set five ticks short of it. For example, a count of
    // 100 with a new interval of 60 becomes 55, so the dial comes on the fifth tick after.
    if (m_zustand.lAutoDialTimerIntervalCurrent > m_zustand.lAutoDialTimerInterval)
        m_zustand.lAutoDialTimerIntervalCurrent = m_zustand.lAutoDialTimerInterval - 5;
}

Autowahl::Umschaltung Autowahl::umschalten()
{
    if (m_zustand.fAutoDial) {
        m_zustand.fAutoDial = false;
        // best effort, here and below: the switch holds for this run; the next
        // start reads what the store kept
        (void)m_einstellungen.schreibeSchalter(Schluessel::AutoConnect, false);
        return Umschaltung::Aus;
    }
    if (m_einstellungen.leseText(Schluessel::AutoConnectRAS).isEmpty())
        return Umschaltung::KonfigurierenInTRApp;
    (void)m_einstellungen.schreibeSchalter(Schluessel::AutoConnect, true);
    m_zustand.fAutoDial = true;
    // The interval is read when switching on, so the stored value applies from now.
    intervallLesen();
    return Umschaltung::Ein;
}

} // namespace tarimon
