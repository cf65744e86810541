#include "service/app/frmStart.h"

#include "common/einstellungen/Einstellungen.h"
#include "common/hilfen/Warten.h"
#include "platform/endpunkte/EndpunktProtokoll.h"
#include "platform/ports/Dialoge.h"
#include "platform/ports/Ordner.h"
#include "platform/ports/Programmstarter.h"
#include "platform/ports/Uhr.h"
#include "platform/waehlverbindungen/Waehlverbindungen.h"
#include "service/core/Dienstende.h"
#include "service/core/Trayanzeige.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScopedValueRollback>
#include <QScreen>
#include <QThread>

#include <cstdio>

namespace tarimon {

namespace {

constexpr int TwipsJeZoll = 1440;

// An endpoint that cannot listen leaves the service running unreachable for
// TRApp or TRCapi; nobody can mend that from a box, so the reason goes to
// stderr.
void endpunktPruefen(const Erfolg& gelauscht)
{
    if (!gelauscht)
        std::fprintf(stderr, "Tarimon: %s\n", qPrintable(gelauscht.fehler().beschreibung));
}

Bildschirmangaben bildschirmangaben()
{
    Bildschirmangaben b;
    if (const QScreen* schirm = QGuiApplication::primaryScreen()) {
        const double dpi = schirm->logicalDotsPerInchX();
        b.kleineSchriften = dpi < 100;
        const int twipsJePixel = dpi > 0 ? static_cast<int>(TwipsJeZoll / dpi) : 15;
        b.breiteTwips = schirm->size().width() * twipsJePixel;
        b.hoeheTwips = schirm->size().height() * twipsJePixel;
    }
    b.tahomaVorhanden = QFontDatabase::families().contains(QStringLiteral("Tahoma"), Qt::CaseInsensitive);
    return b;
}

} // namespace

frmStart::frmStart(Dienstports ports, Dienststand& stand, Autostart& autostart, Befehlszeile zeile,
                   QString programmdatei, QObject* eltern)
    : QObject(eltern), m_ports(ports), m_stand(stand), m_autostart(autostart), m_zeile(std::move(zeile)),
      m_programmdatei(std::move(programmdatei)), m_fenster(ports.ordner.laufzeitordner()),
      m_txtMessageLinker(ports.ordner.laufzeitordner()), m_txtCAPIMessageLinker(ports.ordner.laufzeitordner()),
      m_sender(ports.ordner.laufzeitordner())
{
    CheckRNA_Timer.setInterval(1000);
    Timer1.setInterval(4000);
    tmrAutoDial.setInterval(5000);
    tmrErinnerungen.setInterval(1005);
    connect(&CheckRNA_Timer, &QTimer::timeout, this, &frmStart::CheckRNA_Timer_Timer);
    connect(&Timer1, &QTimer::timeout, this, &frmStart::Timer1_Timer);
    connect(&tmrAutoDial, &QTimer::timeout, this, &frmStart::tmrAutoDial_Timer);
    connect(&tmrErinnerungen, &QTimer::timeout, this, &frmStart::tmrErinnerungen_Timer);
    m_isdnMonitorWache.setInterval(2000);
    connect(&m_isdnMonitorWache, &QTimer::timeout, this, [this] {
        // A monitor that died without its goodbye would leave the call
        // counting for ever: its end is taken as the goodbye.
        if (m_stand.verbindung.isdnverbindung && m_stand.kontext.aufzeichnungAktiv && !isdnMonitorLaeuft())
            m_ports.bausteine.erkennung.isdnText(QStringLiteral("TRCapi exit"));
    });

    connect(&m_tray, &Traysymbol::linksGeklickt, this, [this] {
        if (zielangabeOffen())
            return;
        mnuTrayWiederherstellen_Click();
        if (m_autowahl)
            m_autowahl->mittelklickTipp();
    });
    connect(&m_tray, &Traysymbol::mittelGeklickt, this, [this] {
        if (!zielangabeOffen() && m_autowahl)
            m_autowahl->mittelklick();
    });
    // Queued: the tray is first shown inside a start-up step, which a box
    // must not hold up.
    connect(&m_tray, &Traysymbol::ohneInfobereich, this, &frmStart::ohneInfobereichMelden, Qt::QueuedConnection);
    connect(m_tray.mnuTrayWiederherstellen, &QAction::triggered, this, &frmStart::mnuTrayWiederherstellen_Click);
    connect(m_tray.mnuTrayBeenden, &QAction::triggered, this, &frmStart::beendenAnfordern);
    connect(m_tray.mnuTrayAnmelden, &QAction::triggered, this, &frmStart::abmeldenAnfordern);
    connect(m_tray.mnuTrayVerbNeu, &QAction::triggered, this,
            [this] { m_ports.bausteine.erkennung.neuesZielStarten(); });
    connect(m_tray.mnuTrayAutoVerbinden, &QAction::triggered, this, [this] {
        if (!m_autowahl)
            return;
        switch (m_autowahl->umschalten()) {
        case Autowahl::Umschaltung::Aus:
            tmrAutoDial.stop();
            break;
        case Autowahl::Umschaltung::Ein:
            tmrAutoDial.start();
            break;
        case Autowahl::Umschaltung::KonfigurierenInTRApp:
            // A TRApp started now can only be asked once it has reported.
            if (trAppBereitstellen())
                (void)m_sender.sendenAnNummer(m_stand.zustand.hWndMessageLinkerApp,
                                              QStringLiteral("AUTOVERBINDEN_KONFIGURIEREN"));
            break;
        }
        m_tray.mnuTrayAutoVerbinden->setChecked(m_stand.zustand.fAutoDial);
    });

    connect(&m_fenster, &Endpunkt::wiederherstellenAngefordert, this, &frmStart::wiederherstellenAnfrage);
    // A close request is carried out on the next turn of the event loop,
    // never inside the delivery of the request.
    connect(&m_fenster, &Endpunkt::schliessenAngefordert, this, [this] {
        QTimer::singleShot(0, this, [this] {
            herunterfahren();
            emit beendet();
        });
    });
}

frmStart::~frmStart() = default;

bool frmStart::starten()
{
    // main made it before the first start and ends when it cannot; this is
    // for a start after a log-off, which finds it there.
    (void)m_ports.ordner.laufzeitordnerAnlegen();
    endpunktPruefen(m_fenster.lauschenAlsTitel(QStringLiteral("xxxx2")));
    // The titled endpoint takes linker texts as well: a tool started without
    // a window to report to ("/hWnd 0") finds the service by its title.
    m_fenster.setzeTextempfaenger([this](const QString& text) { return nachrichtVerarbeiten(text); });
    endpunktPruefen(m_txtMessageLinker.lauschenAlsNummer());
    m_txtMessageLinker.setzeTextempfaenger([this](const QString& text) { return nachrichtVerarbeiten(text); });
    endpunktPruefen(m_txtCAPIMessageLinker.lauschenAlsNummer());
    m_txtCAPIMessageLinker.setzeTextempfaenger([this](const QString& text) {
        // Handled on the next turn of the event loop, in the order the texts
        // came: a call may wait for the dial-up watcher or a dialog, which
        // TRCapi must not wait for (it gives up after half a second), and
        // texts arriving meanwhile must not be delivered inside this one.
        QTimer::singleShot(0, this, [this, text] { m_ports.bausteine.erkennung.isdnText(text); });
        return QString();
    });

    m_start = std::make_unique<Dienststart>(m_ports, *this, m_stand.kontext, m_stand.zustand);
    m_laeuft = true;
    const auto ergebnis = m_start->ausfuehren(m_zeile, bildschirmangaben(), m_txtMessageLinker.nummer());
    m_autowahl = std::make_unique<Autowahl>(m_stand.zustand, m_start->einstellungen(), m_ports.waehl, m_ports.dialoge);
    m_linker = std::make_unique<Nachrichtenverbinder>(m_stand.zustand, m_stand.kontext, m_stand.verbindung,
                                                      m_start->einstellungen(), m_ports.bausteine, *this);
    if (ergebnis.beenden) {
        m_laeuft = false;
        m_tray.entfernen();
        return false;
    }
    return true;
}

void frmStart::erinnerungstimerStarten()
{
    tmrErinnerungen.start();
}

void frmStart::tagestimerSetzen(bool an)
{
    an ? Timer1.start() : Timer1.stop();
}

void frmStart::autoWaehlTimerSetzen(bool an)
{
    an ? tmrAutoDial.start() : tmrAutoDial.stop();
}

void frmStart::ueberwachungStarten()
{
    Timer1.stop();
    m_tray.anzeigen(Traysymbol::Bild::Ueberwachen, tooltipText());
    CheckRNA_Timer.start(1000);
    CheckRNA_Timer_Timer();
}

void frmStart::ohneInfobereichMelden()
{
    if (!m_start)
        return;
    Einstellungen& e = m_start->einstellungen();
    if (e.leseSchalter(Schluessel::NoTrayHostWarning).wertOder(false))
        return;
    Meldung hinweis{trayanzeige::OhneInfobereich};
    hinweis.abwaehlbar = true;
    // best effort: a switch that cannot be written tells it once more
    if (m_ports.dialoge.hinweisZeigen(hinweis))
        (void)e.schreibeSchalter(Schluessel::NoTrayHostWarning, true);
}

void frmStart::aufzeichnungBeginnt()
{
    Timer1.stop();
    tmrAutoDial.stop();
    if (m_autowahl)
        m_autowahl->zuruecksetzen();
    CheckRNA_Timer.stop();
    m_tray.entfernen();
    m_stand.kontext.aufzeichnungAktiv = true;
    if (m_stand.verbindung.isdnverbindung)
        m_isdnMonitorWache.start();
}

void frmStart::aufzeichnungEndet()
{
    m_isdnMonitorWache.stop();
    m_stand.kontext.aufzeichnungAktiv = false;
    m_stand.verbindung.leeren();
    if (!m_laeuft)
        return;
    ueberwachungStarten();
    if (m_stand.zustand.fAutoDial)
        tmrAutoDial.start();
}

void frmStart::modemMenueeintragZeigen(bool sichtbar)
{
    m_tray.mnuTrayModemCheck->setVisible(sichtbar && m_ports.bausteine.modem.ueberwachungMoeglich());
}

void frmStart::abmeldeMenueeintrag(const QString& beschriftung, bool sichtbar)
{
    m_tray.mnuTrayAnmelden->setText(trayanzeige::beschriftung(beschriftung));
    m_tray.mnuTrayAnmelden->setVisible(sichtbar);
}

void frmStart::beendenMenueeintragZeigen(bool sichtbar)
{
    m_tray.mnuTrayBeenden->setVisible(sichtbar);
}

void frmStart::autoVerbindenMenueeintragHaken(bool an)
{
    m_tray.mnuTrayAutoVerbinden->setChecked(an);
}

void frmStart::traysymbolZeigen(bool erkannt, const QString& tooltip)
{
    m_tray.anzeigen(erkannt ? Traysymbol::Bild::Erkannt : Traysymbol::Bild::Ueberwachen, tooltip);
}

void frmStart::pruefintervallSetzen(int millisekunden)
{
    if (m_laeuft)
        CheckRNA_Timer.start(millisekunden);
}

void frmStart::pruefungAnhalten()
{
    CheckRNA_Timer.stop();
}

void frmStart::tagespruefungAusfuehren()
{
    Timer1_Timer();
}

void frmStart::traylistenZeigen(const QStringList& manuelleZiele, const std::optional<QStringList>& dfueEintraege)
{
    // Later, not now: a manual start from one of these items rebuilds the
    // lists while that item is still delivering its click.
    for (QAction* alt : std::as_const(m_zielaktionen)) {
        m_tray.mnuTrayManuellStarten->removeAction(alt);
        m_tray.mnuTrayRASStarten->removeAction(alt);
        alt->deleteLater();
    }
    m_zielaktionen.clear();
    // Captions double "&"; the item keeps the name itself for the start.
    if (!manuelleZiele.isEmpty())
        m_zielaktionen << m_tray.mnuTrayManuellStarten->addSeparator(); // mnuTrayDash1
    for (const QString& name : manuelleZiele) {
        QAction* eintrag = m_tray.mnuTrayManuellStarten->addAction(trayanzeige::beschriftung(name));
        connect(eintrag, &QAction::triggered, this,
                [this, name] { m_ports.bausteine.erkennung.manuelleVerbindungStarten(name); });
        m_zielaktionen << eintrag;
    }
    m_tray.mnuTrayRASStarten->menuAction()->setVisible(dfueEintraege.has_value());
    for (const QString& name : dfueEintraege.value_or(QStringList())) {
        QAction* eintrag = m_tray.mnuTrayRASStarten->addAction(trayanzeige::beschriftung(name));
        connect(eintrag, &QAction::triggered, this,
                [this, name] { m_ports.bausteine.erkennung.dfueEintragWaehlen(name); });
        m_zielaktionen << eintrag;
    }
}

void frmStart::anTRAppSenden(const QString& befehl)
{
    anTRAppSenden(Linkertext::zerlegen(befehl));
}

QString frmStart::tooltipText() const
{
    return trayanzeige::tooltip(m_stand.kontext.modemUeberwachen, m_stand.kontext.dfueUeberwachen,
                                m_stand.kontext.isdnUeberwachen == 1, m_stand.kontext.benutzerschluessel);
}

void frmStart::CheckRNA_Timer_Timer()
{
    m_ports.bausteine.erkennung.ueberwachungsTick();
}

void frmStart::Timer1_Timer()
{
    // The timer has no use for whether the date was new.
    if (m_start)
        (void)m_start->tagespruefen(m_ports.uhr.jetzt().date());
}

void frmStart::tmrAutoDial_Timer()
{
    if (m_autowahl && !m_autowahl->tick()) {
        tmrAutoDial.stop();
        m_tray.mnuTrayAutoVerbinden->setChecked(false);
    }
}

void frmStart::tmrErinnerungen_Timer()
{
    // Reminders are looked at once a minute; the timer runs every second so
    // that the minute is met closely.
    const int minute = m_ports.uhr.jetzt().time().minute();
    if (minute != m_letzteErinnerungsminute) {
        m_letzteErinnerungsminute = minute;
        m_ports.bausteine.erinnerungen.erinnerungenPruefen();
    }
}

void frmStart::wiederherstellenAnfrage()
{
    // TRApp may have gone since the check; the next request starts it anew.
    if (m_stand.zustand.hWndTRApp != 0 && m_sender.existiertNummer(m_stand.zustand.hWndTRApp)) {
        (void)m_sender.wiederherstellenAnfordern(endpunktprotokoll::nummernName(m_stand.zustand.hWndTRApp));
        return;
    }
    // During the login TRApp would open for nobody (as the administrator):
    // the login comes forward instead, and until the start-up is through
    // there is no tariff tree for TRApp yet.
    if (m_ports.bausteine.benutzer.anmeldungNachVorn() || m_stand.zustand.OnRun)
        return;
    if (m_ports.bausteine.tarife.tarifbaumHatKnoten())
        trAppStarten();
}

QString frmStart::nachrichtVerarbeiten(const QString& text)
{
    // Texts that arrive before the start-up is through (TRApp is started
    // last) find no linker yet and are dropped, as by a window not yet there.
    if (!m_linker)
        return {};
    const QScopedValueRollback inZustellung(m_inZustellung, true);
    return m_linker->empfangen(text);
}

void frmStart::anTRAppSenden(const Linkertext& text)
{
    if (m_inZustellung) {
        // An answer to TRApp while TRApp still waits for the delivery of its
        // question would wait for TRApp in turn: it goes out on the next turn
        // of the event loop, after the delivery.
        QTimer::singleShot(0, this, [this, text] { anTRAppSenden(text); });
        return;
    }
    // TRApp may have gone since the check; it asks for what it needs when it
    // registers on its next start.
    if (m_stand.zustand.hWndMessageLinkerApp != 0 && m_sender.existiertNummer(m_stand.zustand.hWndMessageLinkerApp))
        (void)m_sender.sendenAnNummer(m_stand.zustand.hWndMessageLinkerApp, text.text());
}

void frmStart::beendenVormerken()
{
    QTimer::singleShot(0, this, [this] {
        herunterfahren();
        emit beendet();
    });
}

void frmStart::abmeldenVormerken()
{
    QTimer::singleShot(0, this, &frmStart::abmeldenAnfordern);
}

void frmStart::tooltipAktualisieren()
{
    if (m_tray.sichtbar())
        m_tray.anzeigen(Traysymbol::Bild::Ueberwachen, tooltipText());
}

bool frmStart::isdnMonitorLaeuft() const
{
    return m_sender.existiert(QStringLiteral("TRCapi"));
}

bool frmStart::monitorStarten()
{
    return m_ports.starter.starten(QStringLiteral("TRCapi"),
                                   {QStringLiteral("/hwnd:%1").arg(m_txtCAPIMessageLinker.nummer())});
}

void frmStart::monitorSchliessen()
{
    // A monitor that cannot be reached has gone already.
    (void)m_sender.schliessenAnfordern(QStringLiteral("TRCapi"));
}

void frmStart::kurzWarten()
{
    QCoreApplication::processEvents();
    QThread::msleep(2);
}

void frmStart::ueberwachungsartenAktualisieren()
{
    if (m_linker)
        m_linker->ueberwachungsartenAktualisieren();
}

void frmStart::abmeldeMenueeintragZeigen(bool sichtbar)
{
    m_tray.mnuTrayAnmelden->setVisible(sichtbar);
}

void frmStart::trAppZeigen()
{
    // TRApp may have gone since the check; the next request starts it anew.
    if (m_stand.zustand.hWndTRApp != 0 && m_sender.existiertNummer(m_stand.zustand.hWndTRApp))
        (void)m_sender.wiederherstellenAnfordern(endpunktprotokoll::nummernName(m_stand.zustand.hWndTRApp));
    else
        trAppStarten();
}

bool frmStart::trAppBereitstellen()
{
    const auto gemeldet = [this] {
        return m_stand.zustand.hWndTRApp != 0 && m_stand.zustand.hWndMessageLinkerApp != 0;
    };
    if (m_stand.zustand.hWndTRApp != 0 && m_sender.existiertNummer(m_stand.zustand.hWndTRApp)) {
        trAppZeigen();
        return gemeldet();
    }
    // The old endpoints are gone with the old TRApp; the new one reports its own.
    m_stand.zustand.hWndTRApp = 0;
    m_stand.zustand.hWndMessageLinkerApp = 0;
    trAppStarten();
    // A TRApp that never reports must not hold the service for ever.
    return wartenBis(gemeldet, std::chrono::seconds(10));
}

bool frmStart::trAppStarten()
{
    return m_ports.starter.starten(QStringLiteral("TRApp"),
                                   {QStringLiteral("/Usr"), m_stand.kontext.benutzerschluessel, QStringLiteral("/hWnd"),
                                    QString::number(m_txtMessageLinker.nummer())});
}

void frmStart::mnuTrayWiederherstellen_Click()
{
    if (m_stand.zustand.hWndTRApp != 0 && m_sender.existiertNummer(m_stand.zustand.hWndTRApp)) {
        trAppZeigen();
        return;
    }
    // Without TRApp the tray still opens the recorded connections: the
    // history reads the same user's connection database.
    if (!trAppStarten())
        (void)m_ports.starter.starten(QStringLiteral("Tarimon-Verlauf"),
                                      {QStringLiteral("/Benutzer"), m_stand.kontext.benutzerschluessel});
}

bool frmStart::programmStarten(const QString& programm, const QStringList& argumente)
{
    return m_ports.starter.starten(programm, argumente);
}

void frmStart::beendenAnfordern()
{
    // A TRApp that has gone or does not answer in time is not waited for.
    if (m_stand.zustand.hWndMessageLinkerApp != 0)
        (void)m_sender.sendenAnNummer(m_stand.zustand.hWndMessageLinkerApp, QStringLiteral("BEENDEN"), 2000);
    herunterfahren();
    emit beendet();
}

void frmStart::abmeldenAnfordern()
{
    // A first-contact dialog or an ISDN call's claim waits in an event loop
    // on the detection that a log-off rebuilds: the log-off follows once
    // they are through.
    if (zielangabeOffen() || m_ports.bausteine.erkennung.erkennungBeschaeftigt()) {
        QTimer::singleShot(500, this, &frmStart::abmeldenAnfordern);
        return;
    }
    // A TRApp that has gone or does not answer in time is not waited for.
    if (m_stand.zustand.hWndMessageLinkerApp != 0)
        (void)m_sender.sendenAnNummer(m_stand.zustand.hWndMessageLinkerApp, QStringLiteral("BEENDEN"), 2000);
    m_ports.bausteine.benutzer.naechsteAnmeldungFragen();
    herunterfahren();
    neuStarten();
}

void frmStart::neuStarten()
{
    // The counter window of a connection the log-off has just stored goes on
    // a later turn of the event loop; the start-up rebuilds the settings and
    // tariff data it works with, so it must be gone first.
    if (m_ports.bausteine.aufzeichnung.aufzeichnungsfensterOffen()) {
        QTimer::singleShot(50, this, &frmStart::neuStarten);
        return;
    }
    if (!starten())
        emit beendet();
}

void frmStart::sitzungsende(bool fragenErlaubt)
{
    // Only the end of the desktop session may ask about hanging up; the
    // shutdown then finds the connection stored.
    if (m_laeuft)
        m_ports.bausteine.aufzeichnung.aufzeichnungBeiSitzungsende(fragenErlaubt);
    herunterfahren(false);
}

void frmStart::herunterfahren(bool fragen)
{
    if (!m_laeuft)
        return;
    m_laeuft = false;
    CheckRNA_Timer.stop();
    Timer1.stop();
    tmrAutoDial.stop();
    tmrErinnerungen.stop();
    m_isdnMonitorWache.stop();
    // A connection still counted, or its summary still open, is stored before
    // the service goes: a quit or a log-off must neither lose it nor leave its
    // counter window behind without the service. The user asked to quit, so
    // nothing is asked; the desktop session's end has asked already.
    m_ports.bausteine.aufzeichnung.aufzeichnungBeiSitzungsende(false);
    if (m_start)
        Dienstende(m_start->einstellungen(), m_ports.uhr, m_ports.dialoge, m_ports.bausteine, m_autostart)
            .ausfuehren(m_stand.kontext, m_programmdatei, fragen);
    m_tray.entfernen();
    m_txtCAPIMessageLinker.schliessen();
    m_txtMessageLinker.schliessen();
    m_fenster.schliessen();
}

} // namespace tarimon
