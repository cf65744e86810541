#include "service/dialer/Dialerwarnung.h"

#include "common/einstellungen/Einstellungen.h"
#include "service/core/Benutzereinstellungen.h"
#include "service/core/Dienstzustand.h"
#include "service/dialer/Dialerpruefung.h"

#include <cstdio>

namespace tarimon {

Dialerwarnung::Dialerwarnung(Benutzereinstellungen& einstellungen, Dienstzustand& zustand, Dialerwarnfenster& fenster)
    : m_einstellungen(einstellungen), m_zustand(zustand), m_fenster(fenster)
{
}

void Dialerwarnung::pruefen(const QString& statustext)
{
    if (!m_zustand.fDialerÜberwachen || m_zustand.fDialerWindowVisible)
        return;
    const auto nummer =
        dialer::zuWarnendeNummer(statustext, m_einstellungen().leseText(Schluessel::DialerWarningWhitelist));
    if (!nummer) {
        m_gewarnteNummer.clear(); // the call has ended
        return;
    }
    // Every state of a call (ringing, connected, charge information) comes
    // as a text of its own: one warning per call is enough.
    if (*nummer == m_gewarnteNummer)
        return;
    m_gewarnteNummer = *nummer;
    zeigen(*nummer, false);
}

void Dialerwarnung::dialerwarnungSimulieren()
{
    zeigen(QString::fromUtf8(Simulationsnummer), true);
}

void Dialerwarnung::zeigen(const QString& nummer, bool simulation)
{
    m_zustand.fDialerWindowVisible = true;
    m_fenster.zeigen(nummer, simulation, [this, nummer, simulation](bool nichtMehrWarnen) {
        m_zustand.fDialerWindowVisible = false;
        if (!nichtMehrWarnen || simulation)
            return;
        Einstellungen& e = m_einstellungen();
        // Only ever extended; a number that is there twice does no harm.
        const Erfolg gespeichert =
            e.schreibeText(Schluessel::DialerWarningWhitelist,
                           e.leseText(Schluessel::DialerWarningWhitelist) + nummer + QStringLiteral("x"));
        if (!gespeichert)
            std::fprintf(stderr, "Tarimon: %s\n", qPrintable(gespeichert.fehler().beschreibung));
    });
}

} // namespace tarimon
