// The dial-up connection watcher.
#include "service/detection/Verbindungsueberwachung.h"

#include "common/einstellungen/Einstellungen.h"
#include "platform/ports/Dialoge.h"
#include "platform/ports/Uhr.h"
#include "platform/waehlverbindungen/Waehlverbindungen.h"
#include "platform/waehlverbindungen/Waehlzustand.h"
#include "service/detection/DfueZielAssistent.h"
#include "service/detection/Dienstfenster.h"
#include "service/detection/Erkennungsdaten.h"
#include "service/detection/Erkennungsfenster.h"
#include "service/detection/Uebergabe.h"
#include "service/detection/Verbindungshinweis.h"
#include "service/detection/Verbindungsziele.h"

namespace tarimon {

namespace {

// Intervals of CheckRNA_Timer: while a target is resolved and the line awaited,
// and after a connection ended or was handed over.
constexpr int IntervallAufloesen = 500;
// Set after a hand-over and when the connection list becomes empty.
constexpr int IntervallDanach = 1200;

// Re-entry guard: message boxes of a tick keep the event loop, and so the
// timer, running.
class Wiedereintritt {
public:
    // The flag is raised for the guard's lifetime and cleared by the destructor on every return
    // path of `tick`, including the early ones.
    explicit Wiedereintritt(bool& flag) : m_flag(flag) { m_flag = true; }
    ~Wiedereintritt() { m_flag = false; }

private:
    bool& m_flag;
};

} // namespace

Verbindungsueberwachung::Verbindungsueberwachung(Erkennungsumgebung& umgebung, Zielumgebung& ziele,
                                                 std::function<void()> telefonbuchAuslesen)
    : m_umgebung(umgebung), m_ziele(ziele), m_telefonbuchAuslesen(std::move(telefonbuchAuslesen))
{
}

// The match is exact and case-sensitive; every other entry name is returned unchanged.
QString Verbindungsueberwachung::namensabbildung(const QString& eintrag)
{
    if (eintrag == QStringLiteral("TOSW-internal Settings"))
        return QStringLiteral("T-Online über die T-Online-Software");
    if (eintrag == QStringLiteral("The Internet (1)") || eintrag == QStringLiteral("The Internet (2)"))
        return QStringLiteral("AOL über die AOL-Software");
    return eintrag;
}

QString Verbindungsueberwachung::erstkontaktText(const QString& name)
{
    return QStringLiteral("Vantor Tarimon hat eben eine neue Verbindung mit %1 erkannt.\n\nVantor Tarimon kann "
                          "Verbindungen mit %1 in Zukunft automatisch aufzeichnen und z. B. die bei der Verbindung "
                          "anfallenden Gebühren und das Datenvolumen ermitteln.\n\nSoll Vantor Tarimon in Zukunft "
                          "Verbindungen mit %1 automatisch aufzeichnen?")
        .arg(name);
}

QString Verbindungsueberwachung::budgetMeldung()
{
    return QStringLiteral("Ihr Monatsbudget ist bereits überschritten!\nAus diesem Grund wurde die aktuelle "
                          "Verbindung getrennt.\nSie werden erst im kommenden Abrechnungsmonat wieder "
                          "Internet-Verbindungen herstellen können.\n\nBitte wenden Sie sich an den Administrator, "
                          "wenn Sie Fragen diesbezüglich haben.");
}

QString Verbindungsueberwachung::budgetMeldungNichtGetrennt(const Fehler& fehler)
{
    return QStringLiteral("Ihr Monatsbudget ist bereits überschritten!\nDie aktuelle Verbindung konnte jedoch nicht "
                          "getrennt werden:\n%1\n\nTrennen Sie sie bitte selbst. Sie werden erst im kommenden "
                          "Abrechnungsmonat wieder Internet-Verbindungen herstellen können.\n\nBitte wenden Sie sich "
                          "an den Administrator, wenn Sie Fragen diesbezüglich haben.")
        .arg(fehler.beschreibung);
}

QString Verbindungsueberwachung::leerlaufTooltip() const
{
    // Only the value 1 counts as ISDN watching; any other value gives a tooltip without ISDN.
    const bool isdn = m_umgebung.kontext.isdnUeberwachen == 1;
    const bool modem = m_umgebung.kontext.modemUeberwachen;
    if (isdn && modem)
        return QStringLiteral("Tarimon - Überwacht DFÜ-Netzwerk, ISDN-CAPI und Modem");
    if (isdn)
        return QStringLiteral("Tarimon - Überwacht DFÜ-Netzwerk und ISDN-CAPI");
    if (modem)
        return QStringLiteral("Tarimon - Überwacht DFÜ-Netzwerk und Modem");
    return QStringLiteral("Tarimon - Überwacht DFÜ-Netzwerk");
}

// This returns false without a handle or without a dial-up interface. A failed state query counts
// as down. The moment is stored only while `m_leitungSeit` is empty, with wall and monotonic time
// taken together. Callers reset it whenever a connection is taken up anew.
bool Verbindungsueberwachung::leitungPruefen()
{
    const Verbindungshandle handle = m_umgebung.verbindung.waehlhandle;
    if (handle == 0 || !m_umgebung.waehl)
        return false;
    const auto zustand = m_umgebung.waehl->verbindungszustand(handle);
    const bool oben = zustand.ok() && waehlzustand::istVorhanden(*zustand);
    if (oben && !m_leitungSeit)
        m_leitungSeit = Zeitpunkt{m_umgebung.uhr.jetzt(), m_umgebung.uhr.monotonMs()};
    return oben;
}

void Verbindungsueberwachung::tick()
{
    // A tick started from inside a message box of the running tick returns at once.
    if (m_imTick)
        return;
    const Wiedereintritt wache(m_imTick);
    Waehlverbindungen* waehl = m_umgebung.waehl;
    Dienstzustand& z = m_umgebung.zustand;
    Verbindungskontext& v = m_umgebung.verbindung;
    if (!m_umgebung.kontext.dfueUeberwachen || !waehl)
        return;

    // Both switches are read once, on the first tick that gets past the checks, and default to on.
    // Later changes to them do not reach this watcher.
    if (!m_initialisiert) {
        const Einstellungen& e = m_umgebung.einstellungen;
        z.ShowRASConn = e.leseSchalter(Schluessel::RASConfirmConn).wertOder(true) &&
                        e.leseSchalter(Schluessel::ShowNotifications).wertOder(true);
        m_initialisiert = true;
    }

    const auto verbindungen = waehl->verbindungen();
    // A failed read changes no state, not even `m_verbindungVorhanden`.
    if (!verbindungen)
        return; // looked at again on the next tick

    // With no connection listed, a held handle is released through `leerlauf`, and `m_ruhend` is
    // cleared so the next connection is taken up afresh.
    if (verbindungen->empty()) {
        if (v.waehlhandle != 0)
            leerlauf();
        m_verbindungVorhanden = false;
        m_ruhend = 0;
        return;
    }

    // Only the first connection counts; others running at the same time are
    // not recorded.
    const Waehlverbindung erste = verbindungen->front();
    m_verbindungVorhanden = true;
    // A connection left alone still counts as present, because of the line above, so the modem
    // part stays off while it runs.
    if (erste.handle == m_ruhend)
        return;
    if (m_zielAufgeloest && erste.handle != v.waehlhandle) {
        // The connection being resolved ended and another one is first now.
        m_zielAufgeloest = false;
        m_angekuendigt = false;
        m_leitungSeit.reset();
    }

    // `aufloesen` may leave the target unresolved, for example after a budget hang-up, "Don't
    // record", a busy store or a wizard without a decision. The tick then ends, and only a busy
    // store is retried on the next tick.
    if (!m_zielAufgeloest) {
        aufloesen(erste);
        if (!m_zielAufgeloest)
            return;
    }

    // The line is checked before the notice so that its moment is noted even on the tick that
    // announces it.
    const bool oben = leitungPruefen();
    // The announcement runs once per resolved connection: first the daily check, then the notice
    // if notices are on.
    if (!m_angekuendigt) {
        m_angekuendigt = true;
        m_umgebung.fenster.tagespruefungAusfuehren();
        if (z.ShowRASConn)
            m_umgebung.erkennungsfenster.verbindungshinweisZeigen(Verbindungshinweis::erstellen(
                v.verbindungsname, m_zieltarif, m_internettarif, m_umgebung.daten, m_umgebung.uhr.jetzt()));
    }
    // Until the line is up, ticks repeat at the resolving interval.
    if (!oben)
        return;

    // `leitungPruefen` just returned true, so the moment is set. All state is reset and the handle
    // is marked `m_ruhend` before the hand-over. The result of `oeffnen` is not looked at. For
    // this one tick `dfueVerbindungVorhanden` reads false; from the next tick it is true again
    // while the connection stays listed.
    const Zeitpunkt beginn = *m_leitungSeit;
    m_angekuendigt = false;
    m_zielAufgeloest = false;
    m_verbindungVorhanden = false;
    m_leitungSeit.reset();
    m_ruhend = v.waehlhandle;
    m_umgebung.fenster.pruefintervallSetzen(IntervallDanach);
    uebergabe::oeffnen(m_umgebung, m_internettarif, beginn.wand, beginn.monoton);
}

// This finds the target of a newly seen first connection and, when it is to be recorded, sets
// `m_zielAufgeloest`. Every path that leaves the connection alone sets `m_ruhend` instead.
void Verbindungsueberwachung::aufloesen(const Waehlverbindung& erste)
{
    Dienstzustand& z = m_umgebung.zustand;
    Verbindungskontext& v = m_umgebung.verbindung;

    // A user without the right to go past the budget may not go online once
    // the monthly budget is used up.
    if (!z.rechte.darf(Recht::BudgetTrennen) &&
        m_umgebung.daten.monatsbudgetErreicht(m_umgebung.einstellungen, m_umgebung.uhr.jetzt().date())) {
        const Erfolg getrennt = m_umgebung.waehl->auflegen(erste.handle);
        m_verbindungVorhanden = false;
        // pppd takes a moment to end: no second hang-up and message meanwhile.
        // One that could not be ended is not tried again every tick either;
        // the message says so instead of claiming it was ended.
        m_ruhend = erste.handle;
        m_umgebung.dialoge.hinweis(getrennt ? budgetMeldung() : budgetMeldungNichtGetrennt(getrennt.fehler()),
                                   Meldungssymbol::Warnung);
        return;
    }

    // The tray icon changes before the store is asked, so it also shows while the wizard is open.
    m_umgebung.fenster.traysymbolZeigen(true, QString::fromUtf8(ErkanntTooltip));
    v.waehlhandle = erste.handle;
    v.verbindungsname = namensabbildung(erste.eintrag);
    // The reset and the check together note a line that is already up at this moment, instead of
    // keeping a moment from an earlier connection.
    m_leitungSeit.reset();
    leitungPruefen();

    auto tarif = m_ziele.ziele.tarif(Zielart::DfueEintrag, v.verbindungsname);
    if (!tarif)
        return; // the store is busy: asked again on the next tick, never taken for an unknown entry
    QString zieltarif = *tarif;
    QString internettarif = m_ziele.ziele.internettarif(Zielart::DfueEintrag, v.verbindungsname);

    // While the wizard is open the check timer is halted and `RASZonenAngabeNow` is raised.
    // Afterwards the timer restarts at the resolving interval whatever the outcome.
    if (zieltarif == Verbindungsziele::Unbekannt) {
        z.RASZonenAngabeNow = true;
        m_umgebung.fenster.pruefungAnhalten();
        DfueZielAssistent::Angaben angaben;
        angaben.eintrag = erste.eintrag;
        angaben.name = v.verbindungsname;
        angaben.handle = erste.handle;
        angaben.infotext = erstkontaktText(v.verbindungsname);
        angaben.betriebssystemCode = m_umgebung.kontext.betriebssystemCode;
        angaben.warnseiteUeberspringen = z.fDialerWindowVisible;
        angaben.dienstauswahl = m_umgebung.dienstbaum.ausgewaehlterSchluessel();
        DfueZielAssistent assistent(m_ziele, m_umgebung.waehl, angaben);
        // The user may take his time: the moment the line comes up is noted
        // meanwhile, so the recording does not start late by that time.
        m_umgebung.erkennungsfenster.dfueZielErfragen(assistent, [this] { leitungPruefen(); });
        z.RASZonenAngabeNow = false;
        m_umgebung.fenster.pruefintervallSetzen(IntervallAufloesen);

        const auto& entscheidung = assistent.entscheidung();
        // The tray lists are rebuilt only when the wizard actually stored the entry.
        if (entscheidung && entscheidung->gespeichert && m_telefonbuchAuslesen)
            m_telefonbuchAuslesen();
        // No decision at all is treated like a hang-up in the wizard: the connection is left alone
        // until it ends.
        if (!entscheidung || entscheidung->art == DfueZielentscheidung::Art::Getrennt) {
            m_ruhend = erste.handle;
            return;
        }
        // The choice itself, not a second read: it holds also when it could
        // not be stored.
        zieltarif = entscheidung->tarif;
        internettarif = entscheidung->internettarif;
    }

    if (zieltarif == Verbindungsziele::NichtAufzeichnen) {
        m_ruhend = erste.handle;
        return;
    }
    m_zieltarif = zieltarif;
    m_internettarif = internettarif;
    // An empty tariff means the Internet tariff includes the telephone charges; the tree keeps its
    // selection then. The result of `tarifWaehlen` is not checked: after its error box, resolution
    // goes on with whatever the tree has selected.
    if (!zieltarif.isEmpty())
        uebergabe::tarifWaehlen(m_umgebung, zieltarif);
    m_zielAufgeloest = true;
    m_umgebung.fenster.pruefintervallSetzen(IntervallAufloesen);
}

// This is reached only when the list is empty and a handle is held. It leaves `m_ruhend` alone;
// `tick` clears that right after.
void Verbindungsueberwachung::leerlauf()
{
    m_angekuendigt = false;
    m_zielAufgeloest = false;
    m_leitungSeit.reset();
    m_umgebung.fenster.traysymbolZeigen(false, leerlaufTooltip());
    if (m_umgebung.zustand.ShowRASConn)
        m_umgebung.erkennungsfenster.verbindungshinweisSchliessen();
    m_umgebung.verbindung.waehlhandle = 0;
    m_verbindungVorhanden = false;
    m_umgebung.fenster.pruefintervallSetzen(IntervallDanach);
}

// If the connection is still listed, the next tick no longer finds its handle in `m_ruhend` and
// resolves it again as a new one.
void Verbindungsueberwachung::aufzeichnungBeendet()
{
    m_ruhend = 0;
    m_angekuendigt = false;
    m_zielAufgeloest = false;
    m_leitungSeit.reset();
}

} // namespace tarimon
