/*
 * Builds every subsystem once and wires them to each other through references and lambdas that
 * capture this; the constructor body adds the links that the subsystems' constructors do not take.
 * The service window is attached later with anschliessen(), and until then every forwarding method
 * does nothing and returns false or 0. The shared Dienststand m_stand is handed out by reference
 * to most subsystems, and the whole set reaches the window as Dienstbausteine.
 */
#include "service/app/Dienstverbund.h"

#include "platform/modemleitung/SimulierteModemleitung.h"
#include "platform/ports/Dialoge.h"
#include "service/app/frmStart.h"
#include "service/detection/Verbindungsziele.h"
#include "service/users/Systembenutzer.h"

#include <QAction>

#include <cstdio>

namespace tarimon {

// Members are built in their declaration order in the header, not the order written here. Some
// lambdas reach members built after the subsystem that holds them, such as the reminders' hang-up
// lambda calling m_aufzeichnung, which is built later. This works only because none of these
// lambdas runs before construction ends.
Dienstverbund::Dienstverbund(Einstellungsspeicher& speicher, const Uhr& uhr, Dialoge& dialoge, Waehlverbindungen* waehl,
                             Desktop desktop)
    : m_einstellungen(speicher, m_stand.kontext), m_budgetfenster(dialoge),
      m_budgets([this]() -> Einstellungen& { return m_einstellungen(); }, m_stand.kontext, uhr, dialoge,
                m_budgetfenster),
      m_erinnerungsanzeige(dialoge),
      m_erinnerungen({[this]() -> Einstellungen& { return m_einstellungen(); }, m_stand.kontext, uhr, dialoge,
                      m_erinnerungsanzeige, m_erinnerungsanzeige,
                      [this](const QString& programm, const QStringList& argumente) {
                          return programmStarten(programm, argumente);
                      },
                      [this](const QString& befehl) { anTRAppSenden(befehl, {}); },
                      [this] { m_aufzeichnung.verbindungTrennen(); }}),
      m_modemleitung(modemleitungAusUmgebung()), m_modem(*m_modemleitung), m_modemabfrage(dialoge.unbeaufsichtigt()),
      m_modemwaechter(m_modem, m_modemabfrage), m_dialerfenster(dialoge.unbeaufsichtigt()),
      m_dialer(m_einstellungen, m_stand.zustand, m_dialerfenster),
      m_datenbank(m_einstellungen, m_stand.kontext, dialoge, uhr,
                  [this] {
                      // Targets of the old generation still name their tariffs the old way.
                      if (auto e = Verbindungsziele(m_einstellungen()).tarifpfadeUmstellen(); !e)
                          std::fprintf(stderr, "Tarimon: %s\n", qPrintable(e.fehler().beschreibung));
                  }),
      m_benutzer({m_einstellungen, m_stand.kontext, dialoge, uhr, m_anmeldefenster,
                  [this](const QString& pfad) { return m_datenbank.neueDatenbankAnlegen(pfad); },
                  benutzer::systembenutzername()}),
      m_tarife(m_einstellungen, m_stand.kontext, dialoge, uhr, [this] { return m_datenbank.tarifdatenbankBereit(); }),
      m_aufzeichnung(m_einstellungen, m_stand, *this,
                     GemeinsameBausteine{m_budgets, m_online, m_modem, desktop.klang, desktop.fensterwelt, desktop.echo,
                                         desktop.ausschalten, desktop.desktopmeldungen},
                     m_tarife, waehl, uhr, dialoge),
      m_erkennung(m_einstellungen, m_stand, m_tarife, m_aufzeichnung, waehl, uhr, dialoge)
{
    // Both refresh hooks lead to the same budget update, so a changed database and newly charged
    // base fees each make the budgets count again.
    m_erkennung.modemteilSetzen(m_modemwaechter);
    m_erkennung.dialerpruefungSetzen([this](const QString& statustext) { m_dialer.pruefen(statustext); });
    m_datenbank.budgetsAktualisierenMit([this] { m_budgets.budgetsAktualisieren(); });
    m_tarife.nachGrundgebuehrenMit([this] { m_budgets.budgetsAktualisieren(); });
}

Dienstverbund::~Dienstverbund() = default;

// The bundle holds references into this object, so it stays usable only as long as the
// Dienstverbund lives.
Dienstbausteine Dienstverbund::bausteine()
{
    return {m_benutzer, m_datenbank,    m_tarife, m_erkennung, m_aufzeichnung,
            m_budgets,  m_erinnerungen, m_online, m_modem,     m_dialer};
}

void Dienstverbund::anschliessen(frmStart& fenster)
{
    m_fenster = &fenster;
    m_erkennung.anschliessen(fenster, fenster);
    // Unchecking the menu item suspends modem watching. The tray tooltip is redrawn only while no
    // recording is active, with isdnUeberwachen counted as on only when it equals 1.
    QObject::connect(fenster.modemMenueeintrag(), &QAction::toggled, &fenster, [this](bool ueberwachen) {
        m_modem.ueberwachungAussetzen(!ueberwachen);
        const Prozesskontext& k = m_stand.kontext;
        if (!k.aufzeichnungAktiv)
            m_fenster->traysymbolZeigen(
                false, Modemwaechter::tooltip(k.dfueUeberwachen, k.isdnUeberwachen == 1, !ueberwachen));
    });
}

void Dienstverbund::anTRAppSenden(const QString& befehl, const QString& parameter)
{
    if (m_fenster)
        m_fenster->anTRAppSenden(Linkertext{befehl, parameter});
}

// A nonzero endpoint in the shared state means TRApp has reported itself; trAppStarten() sets it
// back to 0, so this reads false until the newly started TRApp reports again.
bool Dienstverbund::trAppBereit()
{
    return m_stand.zustand.hWndTRApp != 0;
}

void Dienstverbund::trAppNachVorn()
{
    if (m_fenster)
        m_fenster->trAppZeigen();
}

bool Dienstverbund::trAppStarten()
{
    if (!m_fenster)
        return false;
    // TRApp reports its new endpoint once it runs.
    m_stand.zustand.hWndTRApp = 0;
    m_fenster->trAppStarten();
    return true;
}

// False without a window, otherwise whatever the window reports for the start.
bool Dienstverbund::programmStarten(const QString& programm, const QStringList& argumente)
{
    return m_fenster && m_fenster->programmStarten(programm, argumente);
}

qint64 Dienstverbund::linkernummer()
{
    return m_fenster ? m_fenster->linkernummer() : 0;
}

bool Dienstverbund::autoBeendenSchalter()
{
    return m_fenster && m_fenster->befehlszeile().autoBeenden;
}

// The reminders learn whether this is a dialled connection: for example a dial handle of 0 and an
// empty internet tariff give false, while either a nonzero handle or any tariff name gives true.
void Dienstverbund::aufzeichnungBeginnt(const QString& internettarif)
{
    if (m_fenster)
        m_fenster->aufzeichnungBeginnt();
    m_erinnerungen.aufzeichnungBeginnt(m_stand.verbindung.waehlhandle != 0 || !internettarif.isEmpty());
}

// Passing true together with the shared context creates the database anew.
bool Dienstverbund::datenbankNeuAnlegen()
{
    return m_datenbank.datenbankNeuAnlegen(m_stand.kontext, true);
}

// Only marks the end with the window, which carries it out itself.
void Dienstverbund::dienstBeenden()
{
    if (m_fenster)
        m_fenster->beendenVormerken();
}

} // namespace tarimon
