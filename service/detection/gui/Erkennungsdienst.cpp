/*
 * Builds the connection detection and forwards the service's commands to it. erkennungAufbauen
 * tears down the old ISDN call handler and detection, then makes a new database reader, Erkennung
 * and IsdnAnrufe from the service state, settings and tariff tree. The forwarding methods do
 * nothing while no detection exists, so they are harmless before a successful build. The ISDN
 * monitor is made on first use and is kept across rebuilds. Monitor text goes to the monitor first
 * and then to the call handler; text that arrives before a handler exists is kept and replayed
 * after the next build, on a timer owned by m_takt.
 */
#include "service/detection/gui/Erkennungsdienst.h"

#include "service/database/Datenbankumgebung.h"

#include <QTimer>

#include <utility>

namespace tarimon {

Erkennungsdienst::Erkennungsdienst(Benutzereinstellungen& einstellungen, Dienststand& stand,
                                   tarife::Tarifdienst& tarife, Aufzeichnungsstart& aufzeichnung,
                                   Waehlverbindungen* waehl, const Uhr& uhr, Dialoge& dialoge)
    : m_einstellungen(einstellungen), m_stand(stand), m_tarife(tarife), m_aufzeichnung(aufzeichnung), m_waehl(waehl),
      m_uhr(uhr), m_dialoge(dialoge)
{
}

Erkennungsdienst::~Erkennungsdienst() = default;

void Erkennungsdienst::anschliessen(Dienstfenster& fenster, Isdnfenster& isdnfenster)
{
    m_fenster = &fenster;
    m_isdnfenster = &isdnfenster;
}

void Erkennungsdienst::antwortdateiVerwenden(Antwortdatei antworten)
{
    m_antwortfenster = std::make_unique<Antwortfenster>(std::move(antworten), m_erkennungsfenster);
}

void Erkennungsdienst::erkennungAufbauen()
{
    // The calls go before the detection they work for.
    m_isdnAnrufe.reset();
    m_erkennung.reset();
    tarife::Tarifbaum* baum = m_tarife.baum();
    tarife::Tarifdatenquelle* tarifdaten = m_tarife.tarifdaten();
    // Without a service window, tree or tariff data, detection stays torn down, and every
    // forwarding method below does nothing until a later build succeeds.
    if (!m_fenster || !baum || !tarifdaten)
        return;
    const Prozesskontext& k = m_stand.kontext;
    Einstellungen& einstellungen = m_einstellungen();
    const datenbank::Datenbankumgebung datenbank{m_dialoge, m_uhr, einstellungen};
    // The reader is replaced only after the old detection and calls are gone, because the ones
    // made on the previous build refer to the old reader.
    m_daten =
        std::make_unique<DatenbankErkennungsdaten>(k.programmordner + QStringLiteral("TRProvider.dat"),
                                                   k.verbindungsdatenbank, k.datenbankkennwort, datenbank.optionen());
    // When an answer file was given, its window stands in for the on-screen one for this build.
    m_erkennung = std::make_unique<Erkennung>(Erkennungsumgebung{
        einstellungen, m_waehl, m_uhr, m_dialoge, *m_daten, *tarifdaten, m_tarife.baumeinstellungen(), *baum,
        *m_fenster, m_antwortfenster ? static_cast<Erkennungsfenster&>(*m_antwortfenster) : m_erkennungsfenster,
        m_aufzeichnung, m_stand.kontext, m_stand.verbindung, m_stand.zustand});
    m_isdnAnrufe = std::make_unique<IsdnAnrufe>(*m_erkennung, *m_isdnfenster, m_dialerpruefung);
    if (!m_isdnTextVorErkennung.isEmpty()) {
        // After the start-up, as any text is handled.
        QTimer::singleShot(0, &m_takt, [this, text = std::exchange(m_isdnTextVorErkennung, QString())] {
            if (m_isdnAnrufe)
                m_isdnAnrufe->textEmpfangen(text);
        });
    }
}

void Erkennungsdienst::telefonbuchAuslesen()
{
    if (m_erkennung)
        m_erkennung->TelefonbuchAuslesen();
}

void Erkennungsdienst::manuelleVerbindungStarten(const QString& ziel)
{
    if (m_erkennung)
        m_erkennung->manuelleVerbindungStarten(ziel);
}

void Erkennungsdienst::neuesZielStarten()
{
    if (m_erkennung)
        m_erkennung->neuesZielStarten();
}

void Erkennungsdienst::dfueEintragWaehlen(const QString& eintrag)
{
    if (m_erkennung)
        m_erkennung->dfueEintragWaehlen(eintrag);
}

void Erkennungsdienst::ueberwachungsTick()
{
    if (!m_erkennung)
        return;
    m_erkennung->ueberwachungsTick();
    // The modem part gets the watcher's dial-up state as it stands after this tick.
    if (m_modemteil)
        m_modemteil->tick(m_erkennung->umgebung(), m_erkennung->ueberwachung().dfueVerbindungVorhanden());
}

void Erkennungsdienst::ueberwachungFortsetzen()
{
    // On the next turn of the event loop: the recording that asks is still
    // finishing its end, and the watcher's first look may hand the next
    // connection over at once.
    QTimer::singleShot(0, &m_takt, [this] {
        // A manual start may have opened the next recording meanwhile.
        if (m_stand.kontext.aufzeichnungAktiv || !m_fenster)
            return;
        m_fenster->aufzeichnungEndet();
        if (m_erkennung)
            m_erkennung->ueberwachung().aufzeichnungBeendet();
    });
}

IsdnMonitor& Erkennungsdienst::isdnMonitor()
{
    // Made on first use; every caller checks m_isdnfenster first, since the monitor is built on
    // it.
    if (!m_isdnMonitor)
        m_isdnMonitor = std::make_unique<IsdnMonitor>(*m_isdnfenster, m_uhr);
    return *m_isdnMonitor;
}

int Erkennungsdienst::isdnMonitorStarten(int checkIsdnCapi)
{
    // Without an ISDN window, the value passed in comes back unchanged.
    return m_isdnfenster ? isdnMonitor().starten(checkIsdnCapi) : checkIsdnCapi;
}

void Erkennungsdienst::isdnMonitorBeenden()
{
    if (m_isdnfenster)
        isdnMonitor().beenden();
}

void Erkennungsdienst::datenbankkennwortUebernehmen()
{
    if (m_daten)
        m_daten->verbindungsKennwortSetzen(m_stand.kontext.datenbankkennwort);
}

bool Erkennungsdienst::erkennungBeschaeftigt() const
{
    return m_isdnAnrufe && m_isdnAnrufe->inArbeit();
}

void Erkennungsdienst::isdnText(const QString& text)
{
    // When the monitor reports the text as handled, it goes no further. Otherwise it goes to the
    // call handler, or it is stored; a stored text replaces any earlier one, so only the last is
    // kept.
    if (!m_isdnfenster || isdnMonitor().textEmpfangen(text, m_einstellungen(), m_stand.kontext))
        return;
    if (m_isdnAnrufe)
        m_isdnAnrufe->textEmpfangen(text);
    else
        m_isdnTextVorErkennung = text;
}

} // namespace tarimon
