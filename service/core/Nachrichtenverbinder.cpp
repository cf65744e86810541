/*
 * Splits each text the linker delivers into a command and a parameter, then dispatches on the
 * command. Some commands set fields of the shared service state or process context, some call a
 * hook of a service part, and some answer TRApp through the window interface. Replies travel as
 * commands of their own, so empfangen returns an empty string for every text.
 * ueberwachungsartenAktualisieren re-reads the watcher settings and starts or stops the ISDN
 * monitor; it is public and is also reached through a command.
 */
#include "service/core/Nachrichtenverbinder.h"

#include "common/einstellungen/Einstellungen.h"
#include "platform/ports/Plattformkennung.h"

namespace tarimon {

namespace {
const QString Trenner = QStringLiteral("|+|");
} // namespace

Linkertext Linkertext::zerlegen(const QString& text)
{
    // Only the first separator counts: "A|+|b|+|c" gives command "A" and parameter "b|+|c".
    const qsizetype pos = text.indexOf(Trenner);
    if (pos < 0)
        return {text, QString()};
    return {text.left(pos), text.mid(pos + Trenner.size())};
}

QString Linkertext::text() const
{
    // An empty parameter adds no separator, so zerlegen(text()) gives back the same command and
    // parameter.
    return parameter.isEmpty() ? befehl : befehl + Trenner + parameter;
}

Nachrichtenverbinder::Nachrichtenverbinder(Dienstzustand& zustand, Prozesskontext& kontext,
                                           const Verbindungskontext& verbindung, Einstellungen& einstellungen,
                                           const Dienstbausteine& bausteine, Linkerfenster& fenster)
    : m_zustand(zustand), m_kontext(kontext), m_verbindung(verbindung), m_einstellungen(einstellungen),
      m_bausteine(bausteine), m_fenster(fenster)
{
}

QString Nachrichtenverbinder::empfangen(const QString& text)
{
    // An empty text is answered at once, before any splitting.
    if (text.isEmpty())
        return {};
    const Linkertext t = Linkertext::zerlegen(text);
    const QString& b = t.befehl;
    // Reads a switch and takes false when the setting yields no value.
    const auto schalter = [this](Schluessel s) { return m_einstellungen.leseSchalter(s).wertOder(false); };

    if (b == u"TRAPP_HANDLE_SENT") {
        m_zustand.hWndMessageLinkerApp = t.parameter.trimmed().toLongLong(); // not a number: 0
    } else if (b == u"TRAPP_MAINWINDOW_HANDLE_SENT") {
        m_zustand.hWndTRApp = t.parameter.trimmed().toLongLong();
    } else if (b == u"VERBINDUNGSSTATUS_MELDEN") {
        // While nothing is being recorded, TRApp gets the literal "KEINE VERBINDUNG" instead of a
        // connection name.
        m_fenster.anTRAppSenden(
            {QStringLiteral("VERBINDUNGSSTATUS_MELDUNG"),
             m_kontext.aufzeichnungAktiv ? m_verbindung.verbindungsname : QStringLiteral("KEINE VERBINDUNG")});
    } else if (b == u"CAPICHECKSTATUS_MELDEN") {
        // Only the value 1 reports "1"; both 0 and the undecided 99 report "0".
        m_fenster.anTRAppSenden({QStringLiteral("CAPICHECKSTATUS_MELDUNG"),
                                 m_kontext.isdnUeberwachen == 1 ? QStringLiteral("1") : QStringLiteral("0")});
    } else if (b == u"ONLINE_ERINNERUNGEN_AKTUALISIEREN") {
        m_bausteine.erinnerungen.erinnerungenAktualisieren();
    } else if (b == u"VERBINDUNGSZIELE_RAS_AKTUALISIEREN" || b == u"VERBINDUNGSZIELE_MANUELL_AKTUALISIEREN") {
        m_bausteine.erkennung.telefonbuchAuslesen();
    } else if (b == u"AUTOCONNECT_CONFIGURED") {
        m_zustand.fAutoDial = schalter(Schluessel::AutoConnect);
        m_zustand.lAutoDialTimerInterval =
            static_cast<long>(m_einstellungen.leseZahl(Schluessel::AutoConnect5SecondsIntervals).wertOder(120));
        // Keeps the running count below a shortened interval: with a new interval of 60 and a
        // current count of 100, the count becomes 55.
        if (m_zustand.lAutoDialTimerInterval < m_zustand.lAutoDialTimerIntervalCurrent)
            m_zustand.lAutoDialTimerIntervalCurrent = m_zustand.lAutoDialTimerInterval - 5;
        m_fenster.autoVerbindenMenueeintragHaken(m_zustand.fAutoDial);
        // The auto-dial timer is switched only when no recording runs; the menu check mark above
        // is set in every case.
        if (!m_kontext.aufzeichnungAktiv)
            m_fenster.autoWaehlTimerSetzen(m_zustand.fAutoDial);
    } else if (b == u"DIALERWARNUNG_SIMULIEREN") {
        m_bausteine.dialer.dialerwarnungSimulieren();
    } else if (b == u"TELEFONTARIFE_AKTUALISIEREN") {
        m_bausteine.tarife.tarifbaumNeuAufbauen();
    } else if (b == u"BUILD_NEW_DATABASE") {
        // it shows its own error box; TRApp waits for no answer
        (void)m_bausteine.datenbank.neueDatenbankAnlegen(t.parameter.isEmpty() ? m_kontext.verbindungsdatenbank
                                                                               : t.parameter);
    } else if (b == u"FEIERTAGE_ZURÜCKSETZEN") {
        // Without a parameter, the connection database of the process context is used.
        m_bausteine.datenbank.feiertagslisteNeuAufbauen(t.parameter.isEmpty() ? m_kontext.verbindungsdatenbank
                                                                              : t.parameter);
    } else if (b == u"BENUTZER_HINZUGEFÜGT") {
        m_fenster.abmeldeMenueeintragZeigen(true);
    } else if (b == u"BENUTZER_ALLE_GELÖSCHT") {
        m_fenster.abmeldeMenueeintragZeigen(false);
    } else if (b == u"KENNWORT_GEÄNDERT") {
        // The context takes the new password before the tariff and detection parts are told to
        // take it over.
        m_kontext.datenbankkennwort = t.parameter;
        m_bausteine.tarife.datenbankkennwortUebernehmen();
        m_bausteine.erkennung.datenbankkennwortUebernehmen();
    } else if (b == u"SPEZIALTARIFE_AKTUALISIEREN") {
        auto& tarif = m_zustand.tarif;
        // The UserOwnsSelect510 field is filled from the UserOwnsSelect5plus key.
        tarif.UserHasISDN = schalter(Schluessel::UserHasISDN);
        tarif.UserOwnsSelect510 = schalter(Schluessel::UserOwnsSelect5plus);
        tarif.UserOwnsSelect530 = schalter(Schluessel::UserOwnsSelect5_30);
        tarif.UserOwnsTISDNxxl = schalter(Schluessel::UserOwnsTISDNxxl);
        tarif.UserOwnsAktivPlus = schalter(Schluessel::UserOwnsAktivPlus);
        tarif.UserOwnsTNet100 = schalter(Schluessel::UserOwnsTNet100);
    } else if (b == u"PTA_TARIFMODELL_AKTUALISIEREN") {
        // A missing tariff model setting gives 2, and a missing Austria digital switch gives true.
        m_zustand.tarif.Tarifmodel = static_cast<int>(m_einstellungen.leseZahl(Schluessel::Tarifmodel).wertOder(2));
        m_zustand.tarif.ATDigital = m_einstellungen.leseSchalter(Schluessel::AustriaDigital).wertOder(true);
    } else if (b == u"BUDGETS_AKTUALISIEREN") {
        m_bausteine.budgets.budgetsAktualisieren();
    } else if (b == u"KATEGORIEN_BEARBEITET") {
        m_bausteine.aufzeichnung.kategorienBearbeitet();
    } else if (b == u"MANUELLE_VERBINDUNGSAUFZEICHNUNG") {
        m_bausteine.erkennung.manuelleVerbindungStarten(t.parameter);
    } else if (b == u"ÜBERWACHUNGSARTEN_AKTUALISIEREN") {
        ueberwachungsartenAktualisieren();
    } else if (b == u"ABMELDEN") {
        m_fenster.abmeldenVormerken();
    } else if (b == u"BEENDEN") {
        m_fenster.beendenVormerken();
    }
    // Any command not matched above falls through to here without effect.
    return {}; // unknown commands are ignored
}

void Nachrichtenverbinder::ueberwachungsartenAktualisieren()
{
    // Uses the current value as the fallback, so an unreadable setting leaves DFÜ watching as it
    // was.
    m_kontext.dfueUeberwachen = m_einstellungen.leseSchalter(Schluessel::CheckRAS).wertOder(m_kontext.dfueUeberwachen);
    // Modem watching stays off on a platform without modem monitoring, whatever the setting says.
    m_kontext.modemUeberwachen = m_einstellungen.leseSchalter(Schluessel::CheckModem).wertOder(false) &&
                                 Plattformkennung::modemUeberwachungMoeglich;
    // A missing setting gives 99, the undecided state.
    m_kontext.isdnUeberwachen = static_cast<int>(m_einstellungen.leseZahl(Schluessel::CheckISDNCAPI).wertOder(99));
    const bool laeuft = m_fenster.isdnMonitorLaeuft();
    // Starting the monitor stores its result as the new ISDN status, which may differ from 1. A
    // status of 0 or 99 stops a running monitor.
    if (m_kontext.isdnUeberwachen == 1 && !laeuft)
        m_kontext.isdnUeberwachen = m_bausteine.erkennung.isdnMonitorStarten(1);
    else if (m_kontext.isdnUeberwachen != 1 && laeuft)
        m_bausteine.erkennung.isdnMonitorBeenden();
    m_zustand.fDialerÜberwachen = m_einstellungen.leseSchalter(Schluessel::DialerWarning).wertOder(true);
    // The status port is resolved only when the modem is watched; otherwise it keeps its earlier
    // value.
    if (m_kontext.modemUeberwachen)
        m_kontext.modemStatusport = m_bausteine.modem.modemStatusport(m_einstellungen.leseText(Schluessel::ModemPort));
    m_fenster.modemMenueeintragZeigen(m_kontext.modemUeberwachen);
    // A RAS connection is confirmed only when both the confirmation switch and the notifications
    // switch are on.
    m_zustand.ShowRASConn = m_einstellungen.leseSchalter(Schluessel::RASConfirmConn).wertOder(true) &&
                            m_einstellungen.leseSchalter(Schluessel::ShowNotifications).wertOder(true);
    // Runs last, after every watcher flag has been updated.
    m_fenster.tooltipAktualisieren();
}

} // namespace tarimon
