/*
 * Runs the modem part of each watcher tick. It reads the carrier through Modemueberwachung, and on
 * a carrier that was not declined it either asks for the destination through Modemzielabfrage and
 * Modemzielwahl or takes the default destination. It then writes the tariff choice into the
 * service state and opens the recording through uebergabe. IgnoreModemConn in the shared service
 * state outlives a tick: it is set when the user declines and cleared only by a definite
 * no-carrier reading.
 */
#include "service/modem/Modemwaechter.h"

#include "common/einstellungen/Einstellungen.h"
#include "platform/ports/Dialoge.h"
#include "platform/ports/Uhr.h"
#include "service/detection/Dienstfenster.h"
#include "service/detection/Uebergabe.h"
#include "service/detection/Verbindungsziele.h"
#include "service/modem/Modemueberwachung.h"

namespace tarimon {

namespace {
// The check interval handed to the service window after each detected carrier, whether it is
// recorded or declined.
constexpr int IntervallDanach = 1200;
}

Modemwaechter::Modemwaechter(Modemueberwachung& modem, Modemzielabfrage& abfrage) : m_modem(modem), m_abfrage(abfrage)
{
}

void Modemwaechter::tick(Erkennungsumgebung& u, bool dfueVerbindungVorhanden)
{
    if (!u.kontext.modemUeberwachen)
        return;
    // The hint check comes before the suspension and connection tests, so it runs on the first
    // tick with modem watching on even while watching is suspended or a recording is active.
    starthinweis(u);
    if (m_modem.ueberwachungAusgesetzt() || dfueVerbindungVorhanden || u.kontext.aufzeichnungAktiv)
        return;
    const std::optional<bool> traeger = m_modem.modemTraeger();
    // Only a definite no-carrier matches here; an empty optional does not equal false. This keeps
    // a declined call ignored through unreadable readings.
    if (traeger == false) {
        u.zustand.IgnoreModemConn = false;
        return;
    }
    if (!traeger || u.zustand.IgnoreModemConn)
        return; // unreadable for a moment, or declined
    verbindungErkannt(u);
}

void Modemwaechter::starthinweis(Erkennungsumgebung& u)
{
    if (m_starthinweisGeprueft)
        return;
    m_starthinweisGeprueft = true;
    // A missing ConfirmModemZone counts as true, so the hint appears only when that switch is
    // explicitly off and the warning has not been switched off.
    if (u.einstellungen.leseSchalter(Schluessel::ConfirmModemZone).wertOder(true) ||
        u.einstellungen.leseSchalter(Schluessel::NoModemConnWarning).wertOder(false))
        return;
    Meldung hinweis{Starthinweis};
    hinweis.abwaehlbar = true;
    // best effort: a switch that cannot be written shows the hint once more
    if (u.dialoge.hinweisZeigen(hinweis))
        (void)u.einstellungen.schreibeSchalter(Schluessel::NoModemConnWarning, true);
}

Modemzielentscheidung Modemwaechter::erfragen(Erkennungsumgebung& u)
{
    // The dialog logic gets the stored modem destinations, the tree's current selection and the
    // last connection's values as its presets.
    Verbindungsziele ziele(u.einstellungen);
    Zielumgebung zielumgebung{ziele, u.daten, u.dialoge, u.tarifdaten, u.baumeinstellungen};
    Modemzielwahl wahl(zielumgebung, {ziele.namen(Zielart::Modemziel), u.dienstbaum.ausgewaehlterSchluessel(),
                                      u.einstellungen.leseText(Schluessel::LastModemConnection),
                                      u.einstellungen.leseText(Schluessel::LastModemProvider),
                                      u.einstellungen.leseText(Schluessel::LastModemProviderZone)});
    m_abfrage.fragen(wahl);
    // After this line a decision always exists, because vorgabeNehmen sets one on both of its
    // paths; the dereference below relies on that.
    if (!wahl.entscheidung())
        wahl.vorgabeNehmen(); // a dialog closed without a decision counts the connection all the same
    return *wahl.entscheidung();
}

void Modemwaechter::verbindungErkannt(Erkennungsumgebung& u)
{
    Verbindungskontext& v = u.verbindung;
    Dienstzustand& z = u.zustand;
    // Clears the connection context and marks it as a modem connection, not ISDN, before any
    // destination is chosen.
    v.verbindungsname.clear();
    v.isdnverbindung = false;
    v.modemverbindung = true;

    const bool fragen = u.einstellungen.leseSchalter(Schluessel::AskForModemDestination).wertOder(true);
    if (fragen) {
        // Every way out of this branch calls pruefintervallSetzen again, either on the declined
        // path or after the switch.
        u.fenster.pruefungAnhalten();
        const Modemzielentscheidung e = erfragen(u);
        switch (e.art) {
        case Modemzielentscheidung::Art::NichtAufzeichnen:
            // Keeps later ticks from asking again for the same carrier until it drops.
            z.IgnoreModemConn = true;
            v.modemverbindung = false;
            u.fenster.pruefintervallSetzen(IntervallDanach);
            return;
        case Modemzielentscheidung::Art::Voreinstellung:
            zielUebernehmen(u, e.ziel);
            break;
        case Modemzielentscheidung::Art::Einstellungen:
            z.ModemProvider = e.internettarif;
            z.Modemzone = e.tarifschluessel;
            // An empty tariff key (the tree is off or nothing was confirmed) leaves the tree's
            // current tariff selected.
            if (!z.Modemzone.isEmpty())
                uebergabe::tarifWaehlen(u, z.Modemzone);
            break;
        }
    } else {
        // When asking is off, the default destination is used; an empty default falls back to the
        // tree's current tariff.
        zielUebernehmen(u, u.einstellungen.leseText(Schluessel::DefaultModemDestination));
    }
    u.fenster.pruefintervallSetzen(IntervallDanach);
    // Opens the recording with the Internet tariff in ModemProvider and both the wall-clock and
    // the monotonic time.
    uebergabe::oeffnen(u, z.ModemProvider, u.uhr.jetzt(), u.uhr.monotonMs());
}

void Modemwaechter::zielUebernehmen(Erkennungsumgebung& u, const QString& name)
{
    Dienstzustand& z = u.zustand;
    u.verbindung.verbindungsname = name;
    if (name.isEmpty()) {
        // No default destination: the tariff selected in the tree now.
        z.Modemzone.clear();
        z.ModemProvider.clear();
        return;
    }
    const Verbindungsziele ziele(u.einstellungen);
    // A stored destination without a tariff also leaves Modemzone empty, so the tree's current
    // tariff stays selected.
    z.Modemzone = ziele.tarif(Zielart::Modemziel, name).wertOder(QString());
    z.ModemProvider = ziele.internettarif(Zielart::Modemziel, name);
    if (!z.Modemzone.isEmpty())
        uebergabe::tarifWaehlen(u, z.Modemzone);
}

QString Modemwaechter::tooltip(bool dfue, bool isdn, bool ausgesetzt)
{
    // Two cases for each combination of watched sources: watching suspended or active.
    if (dfue && isdn)
        return ausgesetzt ? QStringLiteral("Tarimon - Überwacht DFÜ-Netzwerk und ISDN-CAPI; Modem aus")
                          : QStringLiteral("Tarimon - Überwacht DFÜ-Netzwerk, ISDN-CAPI und Modem");
    if (dfue)
        return ausgesetzt ? QStringLiteral("Tarimon - Überwacht DFÜ-Netzwerk; Modem-Überwachung aus")
                          : QStringLiteral("Tarimon - Überwacht DFÜ-Netzwerk und Modem");
    if (isdn)
        return ausgesetzt ? QStringLiteral("Tarimon - Überwacht ISDN-CAPI;Modem-Überwachung ausgesetzt")
                          : QStringLiteral("Tarimon - Überwacht ISDN-CAPI und Modem");
    return ausgesetzt ? QStringLiteral("Tarimon - Modem-Überwachung ausgesetzt")
                      : QStringLiteral("Tarimon - Überwacht Modem");
}

} // namespace tarimon
