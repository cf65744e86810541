/*
 * Runs the InfoBar of one recording on top of an Infobaranzeige window. Opening shows a tip,
 * rereads the bar settings and the unit-warning seconds, then opens the window. While the bar is
 * open, Infobarberechnung turns each tick's recording and tariff state into frame and field
 * contents for the window. m_offen guards every call, so a repeated open or close, or a tick while
 * closed, does nothing.
 */
#include "service/infobar/Infobar.h"

namespace tarimon {

namespace {

using K = Schluessel;

const QString InfoBarTipp = QStringLiteral(
    "Tipp: Klicken Sie in der InfoBar auf den Fortschrittsbalken, um das Fenster zu verschieben (Mauscursor wird zu "
    "einer Hand).\nKlicken Sie mit der rechten Maustaste auf den Fortschrittsbalken, um die InfoBar anzupassen.\n\n"
    "Wenn Sie die InfoBar nicht erreichen können, weil sie vor der Maus flieht, halten Sie die Strg-Taste gedrückt, "
    "und nähern Sie sich der InfoBar von unten her.");

const QString StrgTipp = QStringLiteral(
    "Tipp: Wenn Sie Schwierigkeiten haben, die InfoBar mit der Maus zu fassen, weil diese vor Ihren Mausbewegungen "
    "flieht, halten Sie die Strg-Taste gedrückt, während Sie sich der InfoBar mit der Maus nähern.");

} // namespace

Infobar::Infobar(Infobaranzeige& anzeige, Einstellungen& einstellungen, Dialoge& dialoge, tarife::Anzeigeformat format,
                 QString tarifzone)
    : m_anzeige(anzeige), m_einstellungen(einstellungen), m_dialoge(dialoge), m_format(std::move(format)),
      m_tarifzone(std::move(tarifzone))
{
}

void Infobar::infobarOeffnen()
{
    // A second open is ignored, so the tip and the settings read happen once per opening.
    if (m_offen)
        return;
    tippZeigen();
    m_e = Infobareinstellungen::lesen(m_einstellungen);
    // Falls back to 15 seconds when the value is missing or unreadable.
    m_einheitenwarnungSek = static_cast<int>(m_einstellungen.leseZahl(K::UnitWarningSek).wertOder(15));
    m_offen = true;
    m_anzeige.oeffnen(m_e);
}

void Infobar::infobarSchliessen()
{
    if (!m_offen)
        return;
    m_offen = false;
    m_anzeige.schliessen();
}

void Infobar::infobarAktualisieren(const Aufzeichnungszustand& z, const tarife::Tarifzustand& t)
{
    if (!m_offen)
        return;
    m_anzeige.anzeigen(Infobarberechnung::rahmen(m_e, z, t, m_tarifzone),
                       Infobarberechnung::felder(m_e, z, t, m_format, m_einheitenwarnungSek));
}

void Infobar::infobarEinheitenbalkenLeeren()
{
    if (m_offen)
        m_anzeige.balkenLeeren();
}

void Infobar::tippZeigen()
{
    // With tips on and the main tip not yet dismissed, only that tip shows; otherwise the Ctrl tip
    // shows until it is dismissed. So with tips off, the Ctrl tip still appears.
    const bool tipps = m_einstellungen.leseSchalter(K::ShowTips).wertOder(true);
    const auto zeigen = [this](const QString& text, Schluessel nichtMehr) {
        Meldung m{text};
        m.abwaehlbar = true;
        // best effort: a switch that cannot be written shows the tip once more
        if (m_dialoge.hinweisZeigen(m))
            (void)m_einstellungen.schreibeSchalter(nichtMehr, true);
    };
    if (tipps && !m_einstellungen.leseSchalter(K::NoInfoBarTip).wertOder(false))
        zeigen(InfoBarTipp, K::NoInfoBarTip);
    else if (!m_einstellungen.leseSchalter(K::NoInfoBarStrgTip).wertOder(false))
        zeigen(StrgTipp, K::NoInfoBarStrgTip);
}

} // namespace tarimon
