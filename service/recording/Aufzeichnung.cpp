/*
 * Runs one connection recording from set-up to summary. EinstellungenTreffen plans the connection,
 * loads the tariffs, sums, budgets, warnings and title display, takes a first tick and starts the
 * timer. On each timer tick, UpdateTimerNow takes a snapshot in erfassen, lets the Zaehlwerk
 * compute the tick's effects and ausfuehren carries them out, from the recovery record to notices,
 * hang-up and the end. The counter state m_z is shared by reference with the Zaehlwerk, and every
 * blocking dialog is followed by blockierungBeendet so its open time is not taken for an
 * interruption. beenden releases the connection and leads, directly or through the summary window,
 * to zusammenfassungGeschlossen, which files the connection and emits abgeschlossen.
 */
#include "service/recording/Aufzeichnung.h"

#include "service/recording/Zaehleraktionen.h"

#include "platform/waehlverbindungen/Waehlzustand.h"
#include "service/recording/Aufzeichnungsende.h"
#include "service/recording/Zaehlertexte.h"

#include <QFileInfo>

#include <cstdio>

namespace tarimon {

namespace {

using K = Schluessel;

// The counter takes the Internet tariffs only when the environment supplies them; the events
// pointer lets the counter report into the recording's message store.
std::unique_ptr<tarife::Kostenzaehler> kostenzaehler(Aufzeichnungsumgebung& u, tarife::Tarifereignisse* ereignisse)
{
    if (u.internettarife)
        return std::make_unique<tarife::Kostenzaehler>(u.tarifdaten, *u.internettarife, u.format, ereignisse);
    return std::make_unique<tarife::Kostenzaehler>(u.tarifdaten, u.format, ereignisse);
}

const QString SchliessenFrage =
    QStringLiteral("Das Schließen des Vantor Tarimon-Verbindungsfensters trennt die Verbindung.\n"
                   "Möchten Sie das Fenster schließen und somit die Verbindung trennen?");

const QString RechtzeitigTrennenHinweis = QStringLiteral(
    "\"Vor Einheitsende trennen\" bewirkt, dass Vantor Tarimon die Verbindung automatisch sieben Sekunden vor "
    "Ende der aktuellen Tarifeinheit trennt. Dadurch können Sie die laufende Einheit bis zuletzt bedenkenlos "
    "ausnutzen, ohne aus Versehen in eine neue Tarifeinheit zu gelangen.");

const QString StummschaltenHinweis = QStringLiteral(
    "\"Stummschalten\" bewirkt, dass sämtliche Warn- und Hinweisfenster, die Vantor Tarimon normalerweise während "
    "einer Verbindung einblendet, vorübergehend deaktiviert werden.\n\nDies ist nützlich, wenn Sie z. B. während "
    "eines Online-Spiels oder einer Powerpoint-Präsentation durch keinerlei Warnfenstereinblendungen von Vantor "
    "Tarimon gestört werden möchten.");

} // namespace

// m_werk works on references to the counter, the message store and m_z, so the state it changes in
// a tick is the same state the recording reads afterwards.
Aufzeichnung::Aufzeichnung(Aufzeichnungsumgebung& umgebung, Zaehleransicht& ansicht, QObject* eltern)
    : QObject(eltern), m_u(umgebung), m_ansicht(ansicht), m_zaehler(kostenzaehler(umgebung, &m_meldungen)),
      m_werk(*m_zaehler, umgebung.dienst.tarif, m_meldungen, m_z, umgebung.format), m_datei(umgebung.prozess.tempordner)
{
    m_takt.setInterval(Zaehlwerk::Takt);
    connect(&m_takt, &QTimer::timeout, this, &Aufzeichnung::UpdateTimerNow);
    // Polled every 400 ms until the dial-up layer returns an address; ipAbfragen then stops the
    // timer.
    m_ipAbfrage.setInterval(400);
    connect(&m_ipAbfrage, &QTimer::timeout, this, &Aufzeichnung::ipAbfragen);
    connect(&m_autostartTakt, &QTimer::timeout, this, &Aufzeichnung::autostartTakt);
    m_zeitraumwechsel.setInterval(10000);
    // Cycles the sum period 1 → 2 → 3 → 1 every ten seconds (3 % 3 + 1 = 1); a title display set
    // to period 4 follows this cycle.
    connect(&m_zeitraumwechsel, &QTimer::timeout, this, [this] { m_z.iSummenzeitraum = m_z.iSummenzeitraum % 3 + 1; });
}

Aufzeichnung::~Aufzeichnung() = default;

void Aufzeichnung::EinstellungenTreffen(const Aufzeichnungsbeginn& beginn)
{
    const QDateTime jetzt = m_u.uhr.jetzt();
    const std::int64_t monoton = m_u.uhr.monotonMs();
    const QDate heute = jetzt.date();
    Verbindungskontext& v = m_u.verbindung;
    // Set before the set-up starts; only beenden clears it.
    m_u.prozess.aufzeichnungAktiv = true;

    m_plan =
        Einrichtung::planen(m_u.einstellungen, v, m_u.dienst, beginn, m_u.bausteine.online.bewertungFaellig(heute));
    m_z.art = m_plan.art;
    m_z.verbindungsname = v.verbindungsname;
    m_z.waehlhandle = v.waehlhandle;
    m_z.fTippsZeigen = m_plan.tippsZeigen;
    m_z.fRueckruftippAus = m_plan.rueckruftippAus;
    m_z.fProvidertarifTippAus = m_plan.providertippAus;

    // The connection start on both clocks, moved back by the lead time: the
    // line was charged before the connection showed up.
    const QDateTime start =
        beginn.beginn.isValid() ? beginn.beginn : (v.verbindungsbeginn.isValid() ? v.verbindungsbeginn : jetzt);
    // Without a monotonic start from the caller, one is derived from the wall-clock gap: start
    // 12:00:00, now 12:00:05 and monotonic 90000 ms give 85000 ms.
    const std::int64_t startMonoton =
        beginn.beginnMonotonMs != 0 ? beginn.beginnMonotonMs : monoton - start.msecsTo(jetzt);
    // A lead time the caller has already taken off is not taken off twice. With a lead time of 15
    // s, the example gives a start of 11:59:45 and 70000 ms.
    const int vorlauf = beginn.vorlaufAbgezogen ? 0 : m_plan.vorlaufzeit;
    m_z.verbindungsbeginn = start.addSecs(-vorlauf);
    m_z.beginnMonotonMs = startMonoton - std::int64_t{vorlauf} * 1000;
    // The moved start goes back into the connection context, so both hold the same begin.
    v.verbindungsbeginn = m_z.verbindungsbeginn;

    summenLesen(heute);

    // The Internet tariff first: one that includes the telephone charges
    // replaces the telephone tariff.
    if (!m_plan.provName.isEmpty())
        internettarifLaden(jetzt);
    // A failed set-up does not stop the recording; the error is kept as text for the window.
    if (const Erfolg eingerichtet = m_zaehler->AufzeichnungEinrichten(m_u.dienst.tarif, jetzt); !eingerichtet)
        tariffehlerMerken(eingerichtet.fehler());
    auto& internet = m_zaehler->zustand().internet;
    // A zero basis becomes 1024, so the volume figures derived from it in einrichtungsanzeige
    // never use a zero basis.
    if (internet.lProvDatenvolumenBasis == 0)
        internet.lProvDatenvolumenBasis = 1024;

    m_z.wochenbudget = m_u.bausteine.budgets.wochenbudget(heute);
    // The consumption at the start is kept next to the running figure.
    m_z.wochenbudget.verbrauchVorher = m_z.wochenbudget.verbrauch;
    m_z.monatsbudget = m_u.bausteine.budgets.monatsbudget(heute);
    m_z.monatsbudget.verbrauchVorher = m_z.monatsbudget.verbrauch;
    // An active budget's consumption replaces the week or month sum read in summenLesen.
    if (m_z.wochenbudget.aktiv)
        m_z.cSummeWoche = m_z.wochenbudget.verbrauch;
    if (m_z.monatsbudget.aktiv)
        m_z.cSummeMonat = m_z.monatsbudget.verbrauch;
    m_u.bausteine.warnungen.einrichten(
        Warnplan{m_plan.warnungen, m_plan.pausen, m_plan.benachrichtigungen, m_plan.alarme, m_u.prozess.programmordner},
        m_z, m_zaehler->zustand());

    // The title information follows the tariff just loaded.
    const Titeleinstellungen titel = Titeleinstellungen::lesen(m_u.einstellungen);
    // Without title information, m_titel stays empty and titelAnwenden returns the tray tip
    // unchanged.
    if (titel.an) {
        m_titelauswahl = Titelinformation::auswahl(titel, m_zaehler->zustand());
        m_titelzeitraum = titel.summenzeitraum;
        m_titel = std::make_unique<Titelanzeige>(m_u.fensterwelt ? *m_u.fensterwelt : m_keineFenster,
                                                 Titelanzeige::Optionen{titel.dialoge, titel.browsernameEntfernen});
    }
    // The InfoBar opens on full screen unless the switch says otherwise.
    m_infobarBeiVollbild = m_u.einstellungen.leseSchalter(K::AutoshowIfIEFullscreen).wertOder(true);
    m_z.iSummenzeitraum = 1;
    m_zeitraumwechsel.start();

    m_ansicht.einrichten(einrichtungsanzeige());
    Tickwirkungen einrichtung;
    // The set-up's messages are collected in a local set of effects; only its notices are used,
    // and they are shown after the first tick.
    m_meldungen.uebertragen(einrichtung, m_z);
    // An always-on tariff (DSL) is used without a dial-up lead time: its users
    // are not reminded of one at every connection.
    if (m_plan.vorlaufhinweis && internet.Nutzbarkeit != 1)
        einrichtung.hinweise.prepend(*m_plan.vorlaufhinweis);

    // fInfoBarShown must follow the bar, so that infobarUmschalten and beenden close it.
    if (m_plan.infoBarBeimStart) {
        m_z.fInfoBarShown = true;
        m_u.bausteine.infobar.infobarOeffnen();
    }

    // Autostart programs, keep-alive and the IP address apply only to dial-up connections.
    if (m_z.art == Verbindungsart::Dfue) {
        if (m_u.daten) {
            const auto zeilen = m_u.daten->autostartzeilen(m_z.verbindungsname);
            // A failed read or an empty list leaves the autostart timer off; its first interval is
            // ErsterTakt, and autostartTakt changes it afterwards.
            if (zeilen.ok() && !zeilen->isEmpty()) {
                m_autostart = Autostartprogramme(*zeilen);
                m_autostartTakt.start(Autostartprogramme::ErsterTakt);
            }
        }
        // Kept alive from the start when the target says so; a machine that
        // cannot send echoes says why on the terminal, not in a box at every
        // connection.
        if (m_plan.keepAlive) {
            // Only the result of the check decides the flag: on failure the connection is recorded
            // without keep-alive.
            const Erfolg moeglich = m_u.bausteine.trennen.keepAliveMoeglich();
            m_z.fVerbindungAufrechterhalten = moeglich.ok();
            if (!moeglich)
                std::fprintf(stderr, "Tarimon: %s\n", qPrintable(moeglich.fehler().beschreibung));
        }
        // The first query runs at once; if no address is negotiated yet, the timer repeats it.
        if (m_u.waehl) {
            m_ipAbfrage.start();
            ipAbfragen();
        }
    }

    // The first tick; the timer runs from here until the recording ends.
    m_z.fMinimiert = m_plan.minimiertStarten;
    // The time spent in set-up so far must not count as an interruption in the first tick.
    m_werk.unterbrechungVerwerfen(m_u.uhr.monotonMs());
    // The first tick may already end the recording or mark the connection as ended; the checks
    // below depend on both flags.
    UpdateTimerNow();
    // The set-up's notices follow the first tick: it has written the
    // recovery record, so a crash while a notice stands open (the lead-time
    // hint waits for a click) does not lose the connection.
    if (!m_beendet && !einrichtung.hinweise.isEmpty()) {
        for (const auto& h : einrichtung.hinweise)
            hinweisZeigen(h);
        // The time the notices stood open is discarded as well.
        blockierungBeendet();
    }
    // Set even when the recording has already ended; auflegen starts the timer only for a
    // recording that was set up.
    m_z.fEingerichtet = true;
    if (m_beendet)
        return;
    m_takt.start();
    // The timer runs, so the tick that sees fVerbindungBeendet ends the recording without the
    // window ever showing.
    if (m_z.fVerbindungBeendet)
        return; // the next tick ends it
    m_ansicht.zeigen(m_z.fMinimiert);
    m_u.anbindung.anTRAppSenden(QStringLiteral("VERBINDUNG_HERGESTELLT"), m_z.verbindungsname);
}

void Aufzeichnung::internettarifLaden(const QDateTime& jetzt)
{
    // The provider name comes from the plan; a failure here leaves the counter without Internet
    // fees, not without a recording.
    Erfolg geladen = m_zaehler->InternettarifLaden(m_plan.provName, jetzt, m_u.providerpflege);
    // A connection database that has gone is offered anew (the user is asked),
    // then the tariff is read once more. Only when the file is really gone: a
    // new empty database must never replace one that merely failed to open.
    if (!geladen && geladen.fehler().nummer == fehlernr::DatenbankNichtGefunden &&
        !QFileInfo::exists(m_u.prozess.verbindungsdatenbank) && m_u.anbindung.datenbankNeuAnlegen())
        geladen = m_zaehler->InternettarifLaden(m_plan.provName, jetzt, m_u.providerpflege);
    // On success, no error text is kept, so no notice appears in the window.
    if (geladen)
        return;
    // The connection is counted on without Internet fees; the window says so
    // rather than showing a cost that silently lacks them.
    m_sInternettarifFehler = QStringLiteral("Der Internet-Tarif „%1“ konnte nicht geladen werden (%2, Fehlernummer "
                                            "%3). Für diese Verbindung werden keine Internet-Gebühren berechnet.")
                                 .arg(m_plan.provName, geladen.fehler().beschreibung)
                                 .arg(geladen.fehler().nummer);
}

void Aufzeichnung::tariffehlerMerken(const Fehler& fehler)
{
    // The tables could not be read: the counter runs on without the tariff
    // (or without the zone's base fee and seconds billing, or the Internet
    // tariff's step of the hour), and the window says so rather than showing
    // a cost that silently lacks them.
    const tarife::Tarifauswahl& t = m_u.dienst.tarif;
    // Only the text is kept; einrichtungsanzeige joins it into the tariff notice.
    m_sTariffehler = QStringLiteral("Die Tarife von „%1 (%2)“ konnten nicht vollständig gelesen werden (%3, "
                                    "Fehlernummer %4). Die angezeigten Gebühren können unvollständig sein.")
                         .arg(t.Tarifzone, t.Carrier, fehler.beschreibung)
                         .arg(fehler.nummer);
}

void Aufzeichnung::summenLesen(const QDate& heute)
{
    if (!m_u.daten)
        return;
    // Each sum is read on its own; a failed read leaves the value already in m_z.
    if (const auto summe = m_u.daten->summeHeute(); summe.ok()) {
        m_z.cSummeHeute = summe->gebuehren;
        m_z.lDauerHeuteVorher = summe->dauer;
    }
    // dayOfWeek is 1 for Monday, so on a Wednesday (3) seitMontag is 2 and the range runs from
    // this Monday to next Monday (addDays(5)).
    const int seitMontag = heute.dayOfWeek() - 1;
    if (const auto woche = m_u.daten->summeZwischen(heute.addDays(-seitMontag), heute.addDays(7 - seitMontag));
        woche.ok())
        m_z.cSummeWoche = *woche;
    if (const auto monat = m_u.daten->summeImMonat(heute.month(), heute.year()); monat.ok())
        m_z.cSummeMonat = *monat;
}

Einrichtungsanzeige Aufzeichnung::einrichtungsanzeige() const
{
    const tarife::Tarifzustand& s = m_zaehler->zustand();
    Einrichtungsanzeige a;
    // A connection without a name is shown as "(Unbekannt)".
    a.ziel = m_z.verbindungsname.isEmpty() ? QStringLiteral("(Unbekannt)") : m_z.verbindungsname;
    a.beginn = Zaehlertexte::kurzeUhrzeit(m_z.verbindungsbeginn.time());
    a.tariftext = m_zaehler->Tariftext(m_u.dienst.tarif);
    a.provName = s.internet.provName;
    a.symbol = m_plan.symbol;
    a.datenreiter = m_plan.datenreiter;
    // The period lines appear only with the data tab and a loaded Internet tariff.
    a.zeitraumzeilen = m_plan.datenreiter && !s.internet.provName.isEmpty();
    a.ipAdresse = m_plan.ipAdresse;
    // AutoTrennen is offered only when the plan does not hide the disconnect functions and the
    // disconnect component offers it.
    a.autoTrennen = !m_plan.trennfunktionenVerbergen && m_u.bausteine.trennen.autoTrennenVerfuegbar();
    a.aufrechterhalten = m_z.art == Verbindungsart::Dfue;
    a.vorEinheitsendeTrennen = !m_plan.trennfunktionenVerbergen && !s.fEinheitenwarnungAus;
    a.aufzeichnungBeenden = m_plan.aufzeichnungBeenden;
    a.bewerten = m_plan.bewerten;
    a.einheitenBeschriftung = s.sEinheitenBeschriftung;
    a.fortschrittMaximum = static_cast<int>(s.slFortschrittMaximum);
    a.fortschrittVerborgen = s.fFortschrittVerborgen;
    a.einheitenVerborgen = s.fEinheitenVerborgen;
    a.preisAnzeige = s.sPreisAnzeige;
    a.preisAnzeigeVerborgen = s.fPreisAnzeigeVerborgen;
    // Empty texts are dropped before joining: a tariff error plus a tariff notice gives two lines,
    // and three empty texts give an empty notice.
    QStringList hinweise{m_sTariffehler, m_sInternettarifFehler, s.sTarifHinweis};
    hinweise.removeAll(QString());
    a.tarifHinweis = hinweise.join(u'\n');
    a.wochenbudget = m_z.wochenbudget;
    a.monatsbudget = m_z.monatsbudget;
    a.wochenbudgetKopf = Zaehlertexte::budgetkopf(m_z.wochenbudget, false, m_u.format.waehrung);
    a.monatsbudgetKopf = Zaehlertexte::budgetkopf(m_z.monatsbudget, true, m_u.format.waehrung);

    const tarife::Internettarifzustand& i = s.internet;
    a.provGebuehrenBeschriftung = i.sProvGebührenBeschriftung;
    a.provPreisAnzeige = i.sProvPreisAnzeige;
    // Free minutes are shown only when the tariff grants any.
    if (i.ProvFreiminutenGesamt > 0) {
        a.freizeitAnzeige = i.sFreizeitAnzeige;
        a.freizeitGesamt = i.ProvFreiminutenGesamt;
    }
    // The traffic allowance is shown in bytes (0 decimals) and in MB and GB (2 decimals each), all
    // derived from the same fixed-point value and the tariff's volume basis.
    if (i.cProvTrafficKontingent > Geld()) {
        const std::int32_t basis = i.lProvDatenvolumenBasis;
        const auto& f = m_u.format.waehrung;
        const double b = static_cast<double>(i.cProvTrafficKontingent.fix());
        a.freivolumenBytes = Zaehlertexte::zahl(b, 0, true, f) + QStringLiteral(" Bytes");
        a.freivolumenMB = Zaehlertexte::zahl(b / Zaehlertexte::megabyte(basis), 2, true, f) + QStringLiteral(" MB");
        a.freivolumenGB = Zaehlertexte::zahl(b / Zaehlertexte::gigabyte(basis), 2, false, f) + QStringLiteral(" GB");
    }
    a.provEnthaeltTelefon = i.provEnthältTelgebühren;
    a.kostenVerborgen = i.fKostenanzeigeVerborgen;
    a.downloadrechner = i.fDownloadrechner;
    a.volumenpreis = i.slTrafficEinheitPreis;
    a.onlineVonHand = m_u.bausteine.online.vonHandVerfuegbar();
    // Rating needs manual online access, whatever the plan says.
    a.bewerten = a.bewerten && a.onlineVonHand;
    a.minimierenBeimStart = m_plan.minimiertStarten;
    return a;
}

// ---- commands that lead out of the counter window ----

void Aufzeichnung::tarifgrafikOeffnen()
{
    // The button's target depends on the Internet tariff loaded now, not on the tariff at set-up.
    const tarife::Internettarifzustand& i = m_zaehler->zustand().internet;
    // The button reads "Downloadkosten-Rechner" for a tariff billed by
    // volume: it opens what it names.
    if (i.fDownloadrechner) {
        m_ansicht.downloadrechnerZeigen();
        return;
    }
    tarifgrafikStarten();
}

void Aufzeichnung::tarifgrafikStarten()
{
    const tarife::Internettarifzustand& i = m_zaehler->zustand().internet;
    // The arguments carry the chosen tariff, provider, telephone inclusion and user key.
    const QStringList argumente =
        zaehleraktionen::tarifblickArgumente(m_u.anbindung.gewaehlterTarif(), i.provName, i.provEnthältTelgebühren,
                                             m_u.dienst.tarif, m_u.prozess.benutzerschluessel);
    // A program that cannot be started is reported as a missing file.
    if (!m_u.anbindung.programmStarten(QStringLiteral("Tarifblick"), argumente))
        programmFehlt(QStringLiteral("Tarifblick"));
}

void Aufzeichnung::providerEigenschaften()
{
    // Without an Internet tariff there is no provider to show, and nothing happens.
    const QString& provName = m_zaehler->zustand().internet.provName;
    if (provName.isEmpty())
        return;
    // The window number of the link is passed as the parent window.
    if (!m_u.anbindung.programmStarten(QStringLiteral("Providerwerk"),
                                       {QStringLiteral("/Prop"), provName, QStringLiteral("/Usr"),
                                        m_u.prozess.benutzerschluessel, QStringLiteral("/hWnd"),
                                        QString::number(m_u.anbindung.linkernummer())}))
        programmFehlt(QStringLiteral("Providerwerk"));
}

void Aufzeichnung::programmFehlt(const QString& programm)
{
    m_u.dialoge.hinweis(QStringLiteral("Die Datei ") + programm + QStringLiteral(" konnte nicht gefunden werden!\n") +
                            QStringLiteral("Bitte installieren Sie Vantor Tarimon neu."),
                        Meldungssymbol::Fehler);
}

bool Aufzeichnung::tippZeigen(const Aufzeichnungshinweis& tipp)
{
    // The result tells the caller whether the tip was shown: it is not shown when tips are off or
    // when its "don't show again" switch is set.
    if (!m_z.fTippsZeigen || m_u.einstellungen.leseSchalter(hinweisschluessel(tipp.tag)).wertOder(false))
        return false;
    hinweisZeigen(tipp);
    return true;
}

void Aufzeichnung::mittlereMaustaste()
{
    // 991 is the switch's default: the middle button hangs up. Any other
    // value switches the middle button's functions off.
    if (m_u.einstellungen.leseZahl(K::NoMiddleMouseButtonFunctions).wertOder(991) == 991)
        trennen();
}

Momentaufnahme Aufzeichnung::erfassen() const
{
    Momentaufnahme m;
    m.jetzt = m_u.uhr.jetzt();
    m.monotonMs = m_u.uhr.monotonMs();
    // Only dial-up and modem connections are queried; ISDN and manual connections carry just the
    // time.
    switch (m_z.art) {
    case Verbindungsart::Dfue:
        if (m_u.waehl) {
            if (const auto zustand = m_u.waehl->verbindungszustand(m_z.waehlhandle); zustand.ok()) {
                m.waehlzustand = *zustand;
                // Statistics are read only from a connection that has not been cut off.
                if (*zustand != waehlzustand::Getrennt) {
                    if (const auto statistik = m_u.waehl->statistik(m_z.waehlhandle); statistik.ok())
                        m.statistik = *statistik;
                }
            }
        }
        break;
    case Verbindungsart::Modem:
        m.traeger = m_u.bausteine.modem.modemTraeger();
        break;
    case Verbindungsart::Isdn:
    case Verbindungsart::Manuell:
        break;
    }
    // The AutoTrennen window is looked for only while AutoTrennen is on.
    if (m_z.AutoTrennen != 0)
        m.autoTrennenFensterDa = m_u.bausteine.trennen.autoTrennenFensterDa();
    return m;
}

void Aufzeichnung::infobarUmschalten()
{
    if (m_beendet)
        return;
    // After a manual toggle, vollbildPruefen no longer closes the bar on its own.
    m_z.fInfoBarAutomatisch = false; // the user decides from now on
    if (m_z.fInfoBarShown) {
        m_z.fInfoBarShown = false;
        m_u.bausteine.infobar.infobarSchliessen();
        return;
    }
    m_z.fInfoBarShown = true;
    m_u.bausteine.infobar.infobarOeffnen();
    // The bar shows the figures of this moment, not of the next tick.
    UpdateTimerNow();
}

void Aufzeichnung::UpdateTimerNow()
{
    // A tick whose effects open a modal dialog runs the event loop, where the timer can fire
    // again; m_imTick drops that nested tick, and m_beendet drops ticks after the end.
    if (m_imTick || m_beendet)
        return;
    m_imTick = true;
    const Tickwirkungen w = m_werk.tick(erfassen());
    ausfuehren(w);
    m_imTick = false;
}

void Aufzeichnung::ausfuehren(const Tickwirkungen& w)
{
    // The Zaehlwerk may change the tick rate; zero or the current rate leaves the timer alone.
    if (w.intervallMs > 0 && w.intervallMs != m_takt.interval())
        m_takt.setInterval(w.intervallMs);
    // A record that cannot be written now is written at the next publication.
    if (w.wiederherstellungssatz)
        (void)m_datei.schreiben(*w.wiederherstellungssatz);
    // The budget component gets the new consumption only when a tick changed it.
    if (w.budgetverbrauchGeaendert)
        m_u.bausteine.budgets.budgetverbrauchGeaendert(m_z.wochenbudget, m_z.monatsbudget);
    if (w.keepAliveZiel)
        m_u.bausteine.trennen.keepAliveEcho(*w.keepAliveZiel);
    if (w.autoTrennenBlinken)
        m_u.bausteine.trennen.autoTrennenBlinken(*w.autoTrennenBlinken);
    // Hourly tasks: a change of the billing period may refill the free time or volume, and hourly
    // notices follow.
    if (w.stundenaufgaben) {
        const QDateTime jetzt = m_u.uhr.jetzt();
        const auto wechsel =
            m_zaehler->AbrechnungszeitraumImLaufPruefen(*w.stundenaufgaben, jetzt.date(), m_u.providerpflege);
        // The recording counts on with the new period either way; the tables
        // are rolled over again at the next start.
        if (wechsel.fehler)
            std::fprintf(stderr, "Tarimon: Der neue Abrechnungszeitraum wurde nicht gespeichert: %s\n",
                         qPrintable(wechsel.fehler->beschreibung));
        // A refill is reported once, together with the counter state after the change.
        if (wechsel.freizeitAufgefuellt || wechsel.freivolumenAufgefuellt)
            m_u.bausteine.warnungen.kontingentAufgefuellt(wechsel.freizeitAufgefuellt, wechsel.freivolumenAufgefuellt,
                                                          m_zaehler->zustand());
        m_u.bausteine.warnungen.stundenhinweise(m_z, jetzt);
    }
    if (w.infobarEinheitenbalkenLeeren)
        m_u.bausteine.infobar.infobarEinheitenbalkenLeeren();
    if (w.infobarAktualisieren)
        m_u.bausteine.infobar.infobarAktualisieren(m_z, m_zaehler->zustand());
    // A tick that ran to its end: full screen and the title look at the
    // window in front.
    if (!w.trayTipp.isEmpty()) {
        // The full-screen check runs before the tip is built, so the bar's state is settled first.
        vollbildPruefen();
        m_ansicht.trayTippSetzen(titelAnwenden(w.trayTipp));
    }
    if (w.anzeige)
        m_ansicht.anzeigen(*w.anzeige);

    // Notices and warnings may block; the time they stand open is connection
    // time and is not taken for an interruption.
    bool blockiert = false;
    // Tariff change notices are shown only when the user enabled them and the recording is not
    // muted.
    if (m_plan.benachrichtigungen.Tarifchange && !m_z.Stummschaltung) {
        for (const auto& wechsel : w.tarifwechsel) {
            m_u.bausteine.warnungen.tarifwechselZeigen(wechsel);
            blockiert = true;
        }
    }
    for (const auto& h : w.hinweise) {
        hinweisZeigen(h);
        blockiert = true;
    }
    if (w.freizeitAufgebraucht)
        m_u.bausteine.warnungen.freizeitAufgebraucht(m_zaehler->zustand());
    if (w.freivolumenAufgebraucht)
        m_u.bausteine.warnungen.freivolumenAufgebraucht(m_zaehler->zustand());
    if (w.maximalgebuehrErreicht)
        m_u.bausteine.warnungen.maximalgebuehrErreicht(m_zaehler->zustand());
    if (w.einheitenwarnung) {
        if (const auto rot = m_u.bausteine.warnungen.einheitenwarnung(m_z, m_zaehler->zustand())) {
            m_z.fEinheitenwarnungRot = *rot;
            symboleZeigen();
        }
    }
    if (w.warnungen)
        m_u.bausteine.warnungen.warnungen(m_z, m_zaehler->zustand());
    if (w.minutenaufgaben) {
        // Online means a dial handle exists or the dial-up layer reports an Internet connection.
        const bool online = m_z.waehlhandle != 0 || (m_u.waehl && m_u.waehl->internetVerbunden());
        m_u.bausteine.online.minutenaufgaben(online);
        blockiert = true;
    }
    // Every effect that can open a window resets the interruption measure after it closes.
    if (blockiert || w.freizeitAufgebraucht || w.freivolumenAufgebraucht || w.maximalgebuehrErreicht || w.warnungen)
        blockierungBeendet();

    if (w.waehlhandleLeeren)
        m_u.verbindung.waehlhandle = 0;
    // The hang-up comes before the end, so beenden sees the line already put down.
    if (w.auflegen)
        auflegen();
    if (w.beenden)
        beenden();
}

QString Aufzeichnung::titelAnwenden(const QString& gebuehrentipp)
{
    // Without title information, the fee tip is used unchanged.
    if (!m_titelauswahl || !m_titel)
        return gebuehrentipp;
    // Period 4 follows the ten-second cycle of iSummenzeitraum; any other value is fixed.
    const int zeitraum = m_titelzeitraum == 4 ? m_z.iSummenzeitraum : m_titelzeitraum;
    const Titeltext t = Titelinformation::text(*m_titelauswahl, zeitraum, m_z, m_zaehler->zustand(), m_u.format);
    return m_titel->anwenden(t.text, gebuehrentipp);
}

void Aufzeichnung::vollbildPruefen()
{
    Fensterwelt* welt = m_u.fensterwelt;
    if (!m_infobarBeiVollbild || !welt || !welt->verfuegbar())
        return;
    // Our own windows and the desktop change nothing, or the bar would close itself as soon as it
    // takes the focus.
    const std::optional<Fensterkennung> vorn = welt->aktivesFenster();
    // Our own windows (the InfoBar itself) say nothing about the browser.
    if (!vorn || welt->eigenesOderDesktop(*vorn))
        return;
    // The bar opens on full screen only if it is not already shown, and is marked as opened
    // automatically.
    if (welt->vollbild(*vorn)) {
        if (!m_z.fInfoBarShown) {
            m_z.fInfoBarShown = true;
            m_z.fInfoBarAutomatisch = true;
            m_u.bausteine.infobar.infobarOeffnen();
            m_u.bausteine.infobar.infobarAktualisieren(m_z, m_zaehler->zustand());
            m_ansicht.infobarZustandZeigen();
        }
    } else if (m_z.fInfoBarAutomatisch) {
        // Only a bar opened automatically closes again when full screen ends; one the user opened
        // stays.
        m_z.fInfoBarShown = false;
        m_z.fInfoBarAutomatisch = false;
        m_u.bausteine.infobar.infobarSchliessen();
        m_ansicht.infobarZustandZeigen();
    }
}

bool Aufzeichnung::hinweisZeigen(const Aufzeichnungshinweis& h)
{
    // Only a notice with a tag offers "don't show again", since the switch is stored under that
    // tag.
    Meldung meldung{h.text};
    meldung.abwaehlbar = !h.tag.isEmpty();
    // Returns whether the user ticked "don't show again".
    const bool nichtMehr = m_u.dialoge.hinweisZeigen(meldung);
    // best effort: a switch that cannot be written shows the hint once more
    if (nichtMehr && !h.tag.isEmpty())
        (void)m_u.einstellungen.schreibeSchalter(hinweisschluessel(h.tag), true);
    return nichtMehr;
}

void Aufzeichnung::blockierungBeendet()
{
    // The interruption measure restarts from now, so the time a window stood open counts as
    // connection time.
    m_werk.unterbrechungVerwerfen(m_u.uhr.monotonMs());
}

void Aufzeichnung::auflegen()
{
    // Only dial-up lines can be hung up here, and only while the recording runs.
    if (m_z.art != Verbindungsart::Dfue || m_beendet)
        return;
    m_ansicht.auflegenZeigen();
    // The next tick sees the connection gone and ends the recording.
    if (!m_takt.isActive() && m_z.fEingerichtet)
        m_takt.start();
    // The timer is started first, so a failed hang-up still leaves ticks running.
    leitungAuflegen();
}

void Aufzeichnung::leitungAuflegen()
{
    if (!m_u.waehl)
        return;
    // e is true on success; the error text is read only on failure.
    const Erfolg e = m_u.waehl->auflegen(m_z.waehlhandle);
    // A line that stays up goes on costing: the user must hang up himself
    // and is told why Tarimon could not. Once per recording, as every tick
    // of AutoTrennen and every unit of "Vor Einheitsende trennen" tries
    // again; not while the session ends, when nobody can answer a box.
    if (e || m_auflegenfehlerGezeigt || m_z.fShutDownIsHappening)
        return;
    // Set before the box opens, so ticks during the box do not open another one.
    m_auflegenfehlerGezeigt = true;
    m_u.dialoge.fehlermeldung(QStringLiteral("Vantor Tarimon konnte die Verbindung „%1“ nicht trennen; sie besteht "
                                             "möglicherweise weiter. Trennen Sie sie bitte selbst.\n\n%2")
                                  .arg(m_z.verbindungsname, e.fehler().beschreibung));
    blockierungBeendet();
}

void Aufzeichnung::trennen()
{
    if (m_beendet)
        return;
    // The Zaehlwerk decides what disconnecting means; its effects run like those of a tick.
    ausfuehren(m_werk.trennen());
}

void Aufzeichnung::ISDNDisconnected()
{
    // The timer stops first, so no tick runs between the watcher's report and the end.
    m_takt.stop();
    m_z.fVerbindungBeendet = true;
    m_u.verbindung.isdnverbindung = false;
    beenden();
}

bool Aufzeichnung::schliessenAnfragen(bool durchBenutzer)
{
    if (m_beendet)
        return true;
    // Modem and ISDN recordings end only when their watcher says so.
    if ((m_z.art == Verbindungsart::Modem && !m_z.fVerbindungBeendet) || m_z.art == Verbindungsart::Isdn) {
        // The close is refused and the window is minimised instead.
        m_z.fMinimiert = true;
        m_ansicht.zeigen(true);
        return false;
    }
    // Closes that do not come from the user go ahead without asking.
    if (!durchBenutzer)
        return true;
    // Yes is the default answer.
    const Antwort antwort = m_u.dialoge.frage(SchliessenFrage, Antwort::Ja);
    blockierungBeendet();
    if (antwort != Antwort::Ja)
        return false;
    // Only dial-up lines are hung up; a manual connection just ends its recording.
    if (m_z.art == Verbindungsart::Dfue) {
        m_z.fVomBenutzerGetrennt = true;
        auflegen();
    }
    return true;
}

void Aufzeichnung::windowsEndet(bool auflegenErlaubt)
{
    // These flags reach Aufzeichnungsende and the hang-up in beenden; when hanging up is not
    // allowed, the line stays up.
    m_z.fShutDownIsHappening = true;
    m_z.fDontDisconnectNow = !auflegenErlaubt;
    beenden();
}

void Aufzeichnung::symboleZeigen()
{
    // The symbols show the unit warning, mute and disconnect-before-unit-end all at once, from
    // m_z.
    m_ansicht.symboleZeigen(m_z.fEinheitenwarnungRot, m_z.Stummschaltung, m_z.fVorEinheitsendeTrennen);
}

bool Aufzeichnung::verbindungAufrechterhaltenSetzen(bool an)
{
    // Switching on is checked only when keep-alive is off; a failed check is reported and leaves
    // it off.
    if (an && !m_z.fVerbindungAufrechterhalten) {
        const Erfolg moeglich = m_u.bausteine.trennen.keepAliveMoeglich();
        if (!moeglich) {
            m_u.dialoge.fehlermeldung(moeglich.fehler().beschreibung);
            blockierungBeendet();
            an = false;
        }
    }
    // Returns the state actually set, which can differ from the one asked for.
    m_z.fVerbindungAufrechterhalten = an;
    m_ansicht.trennzustandZeigen(m_z.AutoTrennen != 0, an);
    return an;
}

void Aufzeichnung::autoTrennenUmschalten()
{
    if (m_beendet)
        return;
    // Connections found by the modem or ISDN watcher have no AutoTrennen; the user is told so.
    if (m_z.art == Verbindungsart::Modem || m_z.art == Verbindungsart::Isdn) {
        m_u.dialoge.information(QStringLiteral("AutoTrennen steht für Verbindungen, die durch die Modem- oder\n"
                                               "ISDN-CAPI-Überwachung erkannt wurden, nicht zur Verfügung!"));
        blockierungBeendet();
        return;
    }
    // When AutoTrennen is on, this switches it off, and a notice without a tag confirms that.
    if (m_z.AutoTrennen != 0) {
        m_z.AutoTrennen = 0;
        m_u.bausteine.trennen.autoTrennenAbschalten();
        m_ansicht.trennzustandZeigen(false, m_z.fVerbindungAufrechterhalten);
        hinweisZeigen({QStringLiteral("Sie haben das AutoTrennen wieder abgeschaltet. Die Verbindung wird daher nicht "
                                      "automatisch getrennt werden!"),
                       {}});
        blockierungBeendet();
        return;
    }
    // The counter window is minimised while the user picks a mode; the second callback brings it
    // back.
    m_ansicht.zeigen(true);
    m_u.bausteine.trennen.autoTrennenWaehlen(
        [this](int modus) {
            // The choice may come after the recording has ended, and is then ignored.
            if (m_beendet)
                return;
            m_z.AutoTrennen = static_cast<std::int16_t>(modus);
            m_ansicht.trennzustandZeigen(true, m_z.fVerbindungAufrechterhalten);
        },
        [this] {
            if (!m_beendet)
                m_ansicht.zeigen(false);
        });
}

void Aufzeichnung::stummschaltungSetzen(bool an)
{
    // Setting the same state again neither redraws nor shows the tip.
    if (m_z.Stummschaltung == an)
        return;
    m_z.Stummschaltung = an;
    symboleZeigen();
    // The tip is shown only when switching on, tips are enabled and its switch is not set.
    if (an && m_z.fTippsZeigen && !m_u.einstellungen.leseSchalter(K::NoSilentModeTip).wertOder(false)) {
        hinweisZeigen({StummschaltenHinweis, QStringLiteral("Stummschalten")});
        blockierungBeendet();
    }
}

void Aufzeichnung::vorEinheitsendeTrennenSetzen(bool an)
{
    if (m_z.fVorEinheitsendeTrennen == an)
        return;
    m_z.fVorEinheitsendeTrennen = an;
    symboleZeigen();
    if (!an)
        return;
    // -1 resets the marker of the unit already disconnected at, so the coming unit is handled
    // afresh.
    m_z.lVorEinheitsendeGetrennt = -1;
    if (m_z.fTippsZeigen && !m_u.einstellungen.leseSchalter(K::NoUnitDisconnectTip).wertOder(false)) {
        hinweisZeigen({RechtzeitigTrennenHinweis, QStringLiteral("RechtzeitigTrennen")});
        blockierungBeendet();
    }
}

void Aufzeichnung::beenden()
{
    // beenden runs at most once; later calls from ticks, watchers or the session end return here.
    if (m_beendet)
        return;
    m_beendet = true;
    m_takt.stop();
    m_ipAbfrage.stop();
    m_autostartTakt.stop();
    const QDateTime jetzt = m_u.uhr.jetzt();
    m_u.prozess.aufzeichnungAktiv = false;

    Aufzeichnungsende::Einstellungen e;
    e.ShowZusammenfassung = m_u.einstellungen.leseSchalter(K::ShowZusammenfassung).wertOder(true);
    e.Modemzone = m_u.dienst.Modemzone;
    e.modemverbindungen = m_u.einstellungen.leseListe(K::ModemConnections);
    e.symbol = m_plan.symbol;
    // The summary data is computed while the counter state is still complete, before the bar, the
    // view and the connection are closed.
    Zusammenfassungsdaten daten =
        Aufzeichnungsende::abschliessen(m_z, m_zaehler->zustand(), m_u.dienst.tarif, jetzt, m_u.uhr.monotonMs(), e);

    m_u.bausteine.warnungen.aufzeichnungEndet();
    m_u.bausteine.trennen.autoTrennenBeenden();
    m_zeitraumwechsel.stop();
    if (m_titel)
        m_titel->zuruecksetzen();
    if (m_z.fInfoBarShown) {
        m_z.fInfoBarShown = false;
        m_u.bausteine.infobar.infobarSchliessen();
    }
    if (m_u.einstellungen.leseSchalter(K::EndConnSound).wertOder(false))
        m_u.bausteine.warnungen.klangAbspielen(m_u.prozess.programmordner + QStringLiteral("Verbindung trennen.wav"));
    // The counter window is hidden before the summary opens.
    m_ansicht.verbergen();

    // The final figures go to the recovery record too: should the program end
    // while the summary is open, the restore finds the whole connection. One
    // that cannot be written leaves the last record of the ticks.
    (void)m_datei.schreiben(m_werk.wiederherstellungssatz(jetzt));

    // Each connection type clears its own flag in the context; a dial-up line is hung up unless
    // the session end forbids it.
    switch (m_z.art) {
    case Verbindungsart::Dfue:
        if (!m_z.fDontDisconnectNow)
            leitungAuflegen();
        m_u.verbindung.waehlhandle = 0;
        break;
    case Verbindungsart::Isdn:
        m_u.verbindung.isdnverbindung = false;
        break;
    case Verbindungsart::Manuell:
        m_u.verbindung.manuelleVerbindung = false;
        break;
    case Verbindungsart::Modem:
        break; // cleared when the record is written, with the modem target
    }
    m_z.fVerbindungAufrechterhalten = false;
    // Processes the recording started, such as autostart programs, are ended with the connection.
    m_u.prozesse.alleBeenden();
    m_u.anbindung.anTRAppSenden(QStringLiteral("VERBINDUNG_GETRENNT"));

    // Kept so zusammenfassungGeschlossen has the data, whether it is called from the summary
    // window or directly below.
    m_zusammenfassung = daten;
    if (daten.zeigen) {
        m_ansicht.zusammenfassungOeffnen(daten);
        return;
    }
    // Without a summary, the filing runs at once with the comment from m_z.
    Zusammenfassungseingaben eingaben;
    eingaben.kommentar = m_z.kommentar;
    zusammenfassungGeschlossen(eingaben);
}

bool Aufzeichnung::beendenModus() const
{
    return Verbindungsabschluss::beendenModus(m_u.einstellungen, m_u.anbindung.autoBeendenSchalter(),
                                              m_u.dienst.rechte);
}

void Aufzeichnung::zusammenfassungGeschlossen(const Zusammenfassungseingaben& eingaben)
{
    // Runs once: it needs summary data and no finished filing.
    if (!m_zusammenfassung || m_abschluss)
        return;
    Verbindungsabschluss abschluss({m_u.speicher, m_datei, m_u.einstellungen, m_u.dialoge, m_u.anbindung, m_u.bausteine,
                                    m_u.verbindung, m_u.internettarife, m_u.trAppGrenze});
    // Whether the program ends after this connection is decided from settings, the link's switch
    // and the user rights.
    const bool beenden = beendenModus();
    const bool herunterfahren = m_zusammenfassung->herunterfahren;
    m_abschluss = abschluss.abschliessen(*m_zusammenfassung, eingaben, beenden, m_u.uhr.jetzt().date());
    // The context is emptied only after the filing has read it.
    m_u.verbindung.leeren();
    if (herunterfahren)
        m_u.bausteine.trennen.herunterfahren();
    emit abgeschlossen();
}

void Aufzeichnung::ipAbfragen()
{
    // Without a dial-up layer, or once the recording has ended, polling stops.
    if (!m_u.waehl || m_beendet) {
        m_ipAbfrage.stop();
        return;
    }
    const auto adresse = m_u.waehl->ipAdresse(m_z.waehlhandle);
    if (!adresse.ok())
        return; // not negotiated yet: ask again
    // The address is kept in m_z and shown once; no further query follows.
    m_ipAbfrage.stop();
    m_z.sIPAdresse = *adresse;
    m_ansicht.ipAdresseSetzen(m_z.sIPAdresse);
}

void Aufzeichnung::autostartTakt()
{
    // The first run came after ErsterTakt; the later ones run at Takt.
    m_autostartTakt.setInterval(Autostartprogramme::Takt);
    for (const auto& p : m_autostart.tick()) {
        // The connection goes on without it; nobody waits for an answer here.
        if (!m_u.prozesse.starten(p))
            std::fprintf(stderr, "Tarimon: Das Autostart-Programm „%s“ konnte nicht gestartet werden.\n",
                         qPrintable(p.programm));
    }
    // The timer stops once every program has been started.
    if (m_autostart.alleGestartet())
        m_autostartTakt.stop();
}

} // namespace tarimon
