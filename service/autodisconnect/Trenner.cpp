/*
 * Implements the Trennbaustein operations for automatic disconnection. It sends keep-alive echoes
 * to the address list and opens the AutoTrennen window with a fresh assistant. Once the user
 * activates it, the chosen window is kept in m_fenster for existence checks, attention blinking
 * and release. Shutdown reads the power-off choice that the window stored.
 */
#include "service/autodisconnect/Trenner.h"

namespace tarimon {

const QStringList Trenner::KeepAliveZiele{QStringLiteral("9.9.9.9"), QStringLiteral("1.1.1.1"),
                                          QStringLiteral("8.8.8.8"), QStringLiteral("149.112.112.112"),
                                          QStringLiteral("1.0.0.1"), QStringLiteral("8.8.4.4")};

Trenner::Trenner(Fensterwelt& welt, Echo& echo, Ausschalten& ausschalten, Dialoge& dialoge,
                 Einstellungen& einstellungen, AutoTrennenAnzeige& anzeige)
    : m_welt(welt), m_echo(echo), m_ausschalten(ausschalten), m_dialoge(dialoge), m_einstellungen(einstellungen),
      m_anzeige(anzeige)
{
}

Erfolg Trenner::keepAliveMoeglich()
{
    return m_echo.bereit();
}

void Trenner::keepAliveEcho(int ziel)
{
    // Indexes 0 to 5 pick one of the six addresses; anything else, such as 6 or -1, sends nothing.
    if (ziel < 0 || ziel >= KeepAliveZiele.size())
        return;
    // The echo only has to put traffic on the line; a lost one changes nothing.
    (void)m_echo.senden(KeepAliveZiele[ziel]);
}

bool Trenner::autoTrennenVerfuegbar()
{
    return m_welt.verfuegbar();
}

void Trenner::autoTrennenWaehlen(std::function<void(int)> aktiviert, std::function<void()> geschlossen)
{
    // A new assistant is made for each opening, so each run starts in the explanation phase with
    // no candidate.
    m_assistent = std::make_unique<AutoTrennenAssistent>(m_welt, m_einstellungen);
    m_anzeige.oeffnen(
        *m_assistent,
        [this, aktiviert = std::move(aktiviert)](int modus) {
            // The watched window is taken from the assistant at activation. Closing without
            // Aktivieren leaves m_fenster as it was.
            m_fenster = m_assistent->kandidat();
            if (aktiviert)
                aktiviert(modus);
        },
        std::move(geschlossen));
}

void Trenner::autoTrennenAbschalten()
{
    // Attention is switched off before the window is forgotten, so a blinking window does not keep
    // blinking.
    if (m_fenster)
        m_welt.aufmerksamkeit(*m_fenster, false);
    m_fenster.reset();
}

std::optional<bool> Trenner::autoTrennenFensterDa()
{
    if (!m_fenster)
        return std::nullopt;
    // nullopt means nothing is watched; false means the watched window has gone.
    return m_welt.existiert(*m_fenster);
}

void Trenner::autoTrennenBlinken(bool an)
{
    if (m_fenster)
        m_welt.aufmerksamkeit(*m_fenster, an);
}

void Trenner::herunterfahren()
{
    // This is the same switch the AutoTrennen window writes on close. Unset means shut down
    // without powering off.
    const bool abschalten = m_einstellungen.leseSchalter(Schluessel::PowerOffOnShutdown).wertOder(false);
    if (auto e = m_ausschalten.herunterfahren(abschalten); !e)
        m_dialoge.fehlermeldung(e.fehler().beschreibung);
}

void Trenner::autoTrennenBeenden()
{
    // The window closes first, which stores its power-off choice, and then the watched window is
    // released.
    m_anzeige.schliessen();
    autoTrennenAbschalten();
}

} // namespace tarimon
