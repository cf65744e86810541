// Where the subsystems join the counter service.
#include "service/app/Dienstverbund.h"

#include "common/einstellungen/Einstellungen.h"
#include "platform/ports/Dialoge.h"
#include "platform/waehlverbindungen/Waehlzustand.h"
#include "service/app/frmStart.h"
#include "service/core/Dienstende.h"
#include "service/database/AlteVersion.h"
#include "service/database/Datenbankbauer.h"
#include "service/database/Feiertagskalender.h"
#include "service/database/Formatpruefung.h"
#include "service/database/Wiederherstellung.h"
#include "service/database/gui/frmFeiertagsgruss.h"
#include "service/database/gui/frmRestore.h"
#include "service/recording/gui/frmCounter.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QTimer>

#include <cstdio>
#include <utility>

namespace tarimon {

Dienstverbund::Dienstverbund(Einstellungsspeicher& speicher, const Uhr& uhr, Dialoge& dialoge, Waehlverbindungen* waehl)
    : m_speicher(speicher), m_uhr(uhr), m_dialoge(dialoge), m_waehl(waehl)
{
}

Dienstverbund::~Dienstverbund() = default;

void Dienstverbund::anschliessen(frmStart& fenster)
{
    m_fenster = &fenster;
    QObject::connect(&fenster, &frmStart::neuesZielGewaehlt, &fenster, [this] {
        if (m_erkennung)
            m_erkennung->neuesZielStarten();
    });
    QObject::connect(&fenster, &frmStart::dfueEintragGewaehlt, &fenster, [this](const QString& eintrag) {
        if (m_erkennung)
            m_erkennung->dfueEintragWaehlen(eintrag);
    });
}

void Dienstverbund::antwortdateiVerwenden(Antwortdatei antworten)
{
    m_antwortfenster = std::make_unique<Antwortfenster>(std::move(antworten), m_erkennungsfenster);
}

Einstellungen& Dienstverbund::einstellungen()
{
    const Prozesskontext& k = m_fenster->kontext;
    const QString fuer =
        k.benutzerschluessel + u'|' + k.programmordner + u'|' + QString::number(static_cast<int>(k.land));
    if (!m_einstellungen || m_einstellungenFuer != fuer) {
        m_einstellungen = std::make_unique<Einstellungen>(m_speicher, k.benutzerschluessel,
                                                          Einstellungen::Umgebung{k.programmordner, QLocale(), k.land});
        m_einstellungenFuer = fuer;
    }
    return *m_einstellungen;
}

tarife::Tarifbaum::Einstellungen Dienstverbund::baumeinstellungen()
{
    const Einstellungen& e = einstellungen();
    tarife::Tarifbaum::Einstellungen b;
    b.land = m_fenster->kontext.land;
    b.HideTelecom = e.leseSchalter(Schluessel::HideTelecom).wertOder(false);
    b.UserOwnsSelect530 = e.leseSchalter(Schluessel::UserOwnsSelect5_30).wertOder(false);
    b.UserOwnsSelect5Plus = e.leseSchalter(Schluessel::UserOwnsSelect5plus).wertOder(false);
    return b;
}

datenbank::frmUpdate& Dienstverbund::fortschritt()
{
    // Made when a database step first needs it, not at every start.
    if (!m_fortschritt)
        m_fortschritt = std::make_unique<datenbank::frmUpdate>();
    return *m_fortschritt;
}

datenbank::Datenbankumgebung Dienstverbund::datenbankumgebung(const Prozesskontext& k)
{
    datenbank::Datenbankumgebung u{m_dialoge, m_uhr, einstellungen()};
    u.land = k.land;
    u.programmordner = k.programmordner;
    u.datenordner = k.datenordner;
    u.verbindungsdatenbank = k.verbindungsdatenbank;
    u.verbindung = k.datenbankkennwort;
    return u;
}

Erfolg Dienstverbund::alteVersionUpgraden(const QString& version)
{
    if (!m_fenster)
        return {};
    auto umgebung = datenbankumgebung(m_fenster->kontext);
    if (auto e = datenbank::AlteVersion(umgebung, fortschritt(), QStringLiteral("7.00")).AlteVersionUpgraden(version);
        !e)
        return e;
    // The targets of "5.20" already carry the new tariff names.
    if (version != QStringLiteral("5.20"))
        (void)Verbindungsziele(einstellungen()).tarifpfadeUmstellen();
    return {};
}

Ergebnis<bool> Dienstverbund::datenbankformatPruefen(const Prozesskontext& kontext, Dienstzustand& zustand)
{
    auto umgebung = datenbankumgebung(kontext);
    auto ergebnis = datenbank::Formatpruefung(umgebung, m_eurofenster, fortschritt()).DBVersionPruefen();
    if (!ergebnis)
        return ergebnis.fehler();
    zustand.dNaechsteProviderBewertung = ergebnis->naechsteProviderBewertung;
    return !ergebnis->beenden;
}

bool Dienstverbund::datenbankNeuAnlegen(const Prozesskontext& kontext, bool nachfragen)
{
    auto umgebung = datenbankumgebung(kontext);
    datenbank::Datenbankbauer bauer(umgebung);
    return nachfragen ? bauer.DBNeuAngelegt() : bauer.ErsteDatenbankAnlegen();
}

Erfolg Dienstverbund::altesFormatUebernehmen(const Prozesskontext& kontext)
{
    return datenbank::AlteVersion::altesFormatUebernehmen(datenbankumgebung(kontext));
}

Erfolg Dienstverbund::datenbankKomprimieren(const Prozesskontext& kontext)
{
    auto umgebung = datenbankumgebung(kontext);
    return datenbank::Formatpruefung(umgebung, m_eurofenster, fortschritt()).VerbindungsdatenbankKomprimieren();
}

void Dienstverbund::wiederherstellen(const QString& wiederherstellungsdatei)
{
    sicherungWiederherstellen(wiederherstellungsdatei, true);
}

std::optional<Verbindungshandle> Dienstverbund::laufendeDfueVerbindung(const QString& verbindungsname)
{
    if (!m_waehl || verbindungsname.isEmpty())
        return std::nullopt;
    const auto verbindungen = m_waehl->verbindungen();
    if (!verbindungen)
        return std::nullopt;
    for (const Waehlverbindung& v : *verbindungen) {
        if (Verbindungsueberwachung::namensabbildung(v.eintrag).compare(verbindungsname, Qt::CaseInsensitive) != 0)
            continue;
        const auto zustand = m_waehl->verbindungszustand(v.handle);
        if (zustand && *zustand != waehlzustand::Getrennt)
            return v.handle;
    }
    return std::nullopt;
}

void Dienstverbund::sicherungWiederherstellen(const QString& wiederherstellungsdatei, bool fortsetzenErlaubt)
{
    if (!m_fenster)
        return;
    const Prozesskontext& k = m_fenster->kontext;
    Wiederherstellungsdatei datei(QFileInfo(wiederherstellungsdatei).absolutePath() + u'/');
    const auto satz = datenbank::Wiederherstellung::laden(datei, m_dialoge);
    if (!satz)
        return;
    if (fortsetzenErlaubt) {
        if (const auto handle = laufendeDfueVerbindung(satz->verbindungsname)) {
            // Stored now, the connection would end up as two rows, the second
            // charged from a new first unit; the record stays until the
            // recording goes on.
            m_fortsetzung =
                Fortsetzung{satz->verbindungsname, *handle, satz->verbindungsbeginn, wiederherstellungsdatei};
            const QString zeile = QStringLiteral("Tarimon: Die Verbindung „%1“ besteht noch; ihre Aufzeichnung wird "
                                                 "ab %2 fortgesetzt.\n")
                                      .arg(satz->verbindungsname, satz->verbindungsbeginn.toString(Qt::ISODate));
            std::fputs(zeile.toUtf8().constData(), stderr);
            return;
        }
    }
    DatenbankVerbindungsspeicher speicher(k.verbindungsdatenbank, k.datenbankkennwort);
    DatenbankKategorien kategorien(k.verbindungsdatenbank, k.datenbankkennwort);
    tarife::InternettarifdatenDatenbank internettarife(k.programmordner + QStringLiteral("TRProvider.dat"),
                                                       k.verbindungsdatenbank, k.datenbankkennwort);
    datenbank::Wiederherstellung logik(
        {datei, speicher, einstellungen(), &kategorien, &internettarife, m_waehl, anzeigeformat(k),
         [this](Geld monat, Geld woche) { budgetverbrauchWiederhergestellt(monat, woche); }, &m_dialoge},
        *satz);
    datenbank::frmRestore::anzeigen(logik);
}

std::optional<QString> Dienstverbund::feiertagAm(const Prozesskontext& kontext, const QDate& tag)
{
    const datenbank::Feiertagskalender kalender(kontext.verbindungsdatenbank, kontext.datenbankkennwort,
                                                datenbankumgebung(kontext).optionen());
    // The table reaches a few years ahead; in its last year (or with an older
    // database that ends earlier) it is written anew for the years to come.
    if (const auto letzter = kalender.letzterTag(); letzter.ok() && (!*letzter || (*letzter)->year() <= tag.year()))
        feiertagslisteNeuAufbauen(kontext.verbindungsdatenbank);
    return kalender.am(tag);
}

void Dienstverbund::feiertagsgrussZeigen(const Prozesskontext& kontext, const QString& feiertag, const QDate& tag)
{
    if (const auto neu = datenbank::frmFeiertagsgruß::anzeigen(einstellungen(), kontext.land, tag, feiertag);
        neu && m_fenster)
        m_fenster->zustand.tarif.IsFeiertag = *neu;
}

void Dienstverbund::feiertagslisteNeuAufbauen(const QString& datenbank)
{
    if (!m_fenster)
        return;
    auto umgebung = datenbankumgebung(m_fenster->kontext);
    if (auto e = datenbank::Datenbankbauer(umgebung).BuildHolidayList(datenbank); !e)
        m_dialoge.programmfehler(e.fehler());
}

bool Dienstverbund::neueDatenbankAnlegen(const QString& pfad)
{
    if (!m_fenster)
        return false;
    auto umgebung = datenbankumgebung(m_fenster->kontext);
    QString ziel = pfad;
    const Erfolg e = datenbank::Datenbankbauer(umgebung).BuildNewDB(ziel, true);
    if (!e)
        m_dialoge.programmfehler(e.fehler());
    return e.ok();
}

void Dienstverbund::tarifbaumFuellen()
{
    if (!m_fenster)
        return;
    // At every start-up, also after a log-off: the tree and the detection are
    // built for the user who is logged in now.
    m_isdnAnrufe.reset();
    m_erkennung.reset();
    m_dienstbaum.reset();
    const tarife::Tarifbaum::Einstellungen baum = baumeinstellungen();
    m_tarifdaten = std::make_unique<tarife::TarifdatenDatenbank>(m_fenster->kontext.verbindungsdatenbank,
                                                                 m_fenster->kontext.datenbankkennwort);
    m_dienstbaum = std::make_unique<tarife::Tarifbaum>(*m_tarifdaten, baum);
    (void)m_dienstbaum->FillTarifTree(false); // a failure to fill is ignored
    const Prozesskontext& k = m_fenster->kontext;
    m_erkennungsdaten = std::make_unique<DatenbankErkennungsdaten>(k.programmordner + QStringLiteral("TRProvider.dat"),
                                                                   k.verbindungsdatenbank, k.datenbankkennwort,
                                                                   datenbankumgebung(k).optionen());
    m_erkennung = std::make_unique<Erkennung>(Erkennungsumgebung{
        einstellungen(), m_waehl, m_uhr, m_dialoge, *m_erkennungsdaten, *m_tarifdaten, baum, *m_dienstbaum, *m_fenster,
        m_antwortfenster ? static_cast<Erkennungsfenster&>(*m_antwortfenster) : m_erkennungsfenster, *this,
        m_fenster->kontext, m_fenster->verbindung, m_fenster->zustand});
    m_isdnAnrufe = std::make_unique<IsdnAnrufe>(*m_erkennung, *m_fenster);
    if (!m_isdnTextVorErkennung.isEmpty()) {
        // After the start-up, as any text is handled.
        QTimer::singleShot(0, m_fenster, [this, text = std::exchange(m_isdnTextVorErkennung, QString())] {
            if (m_isdnAnrufe)
                m_isdnAnrufe->textEmpfangen(text);
        });
    }
}

QString Dienstverbund::gewaehlterTarif() const
{
    return m_dienstbaum ? m_dienstbaum->ausgewaehlterSchluessel() : QString();
}

bool Dienstverbund::tarifbaumHatKnoten() const
{
    return !m_dienstbaum || !m_dienstbaum->wurzeln().empty();
}

void Dienstverbund::tarifbaumNeuAufbauen()
{
    // The selected key survives the rebuild; a failure keeps the built-in
    // carriers, as at start.
    if (m_dienstbaum)
        (void)m_dienstbaum->neuAufbauen();
}

void Dienstverbund::telefonbuchAuslesen(Dienstzustand&)
{
    if (m_erkennung)
        m_erkennung->TelefonbuchAuslesen();
}

void Dienstverbund::manuelleVerbindungStarten(const QString& ziel)
{
    if (m_erkennung)
        m_erkennung->manuelleVerbindungStarten(ziel);
}

void Dienstverbund::ueberwachungsTick(Prozesskontext&, Verbindungskontext&, Dienstzustand&)
{
    if (m_erkennung)
        m_erkennung->ueberwachungsTick();
}

IsdnMonitor& Dienstverbund::isdnMonitor()
{
    if (!m_isdnMonitor)
        m_isdnMonitor = std::make_unique<IsdnMonitor>(*m_fenster, m_uhr);
    return *m_isdnMonitor;
}

int Dienstverbund::isdnMonitorStarten(int checkIsdnCapi)
{
    return m_fenster ? isdnMonitor().starten(checkIsdnCapi) : checkIsdnCapi;
}

void Dienstverbund::isdnMonitorBeenden()
{
    if (m_fenster)
        isdnMonitor().beenden();
}

bool Dienstverbund::erkennungBeschaeftigt() const
{
    return m_isdnAnrufe && m_isdnAnrufe->inArbeit();
}

void Dienstverbund::isdnText(const QString& text)
{
    if (!m_fenster || isdnMonitor().textEmpfangen(text, einstellungen(), m_fenster->kontext))
        return;
    if (m_isdnAnrufe)
        m_isdnAnrufe->textEmpfangen(text);
    else
        m_isdnTextVorErkennung = text;
}

bool Dienstverbund::Providerbindung::istZugeordnet(const QString& provName)
{
    const Verbindungsziele ziele(m_einstellungen);
    for (const Zielart art : {Zielart::DfueEintrag, Zielart::IsdnNummer, Zielart::Modemziel, Zielart::Manuell}) {
        for (const QString& name : ziele.namen(art)) {
            if (ziele.internettarif(art, name).compare(provName, Qt::CaseInsensitive) == 0)
                return true;
        }
    }
    return false;
}

void Dienstverbund::providerlisteAktualisieren()
{
    // Not during a connection: the recording rolls its own tariff over.
    if (!m_fenster || m_fenster->kontext.aufzeichnungAktiv)
        return;
    const Prozesskontext& k = m_fenster->kontext;
    auto umgebung = datenbankumgebung(k);
    // The tariff database must be in the current format before its tariffs
    // are read; a cancelled conversion leaves the periods for the next start.
    const auto geprueft = datenbank::Formatpruefung(umgebung, m_eurofenster, fortschritt()).TarifdatenbankPruefen();
    if (!geprueft || *geprueft != datenbank::Formatpruefung::Tarifergebnis::InOrdnung)
        return;
    tarife::InternettarifdatenDatenbank quelle(k.programmordner + QStringLiteral("TRProvider.dat"),
                                               k.verbindungsdatenbank, k.datenbankkennwort);
    Providerbindung bindung(einstellungen());
    (void)tarife::Providerliste(quelle, &bindung).ProviderlisteAktualisieren(m_uhr.jetzt().date());
}

Dienstverbund::Aufzeichnungsteile::Aufzeichnungsteile(const Prozesskontext& k, Einstellungen& einstellungen)
    : speicher(k.verbindungsdatenbank, k.datenbankkennwort), daten(k.verbindungsdatenbank, k.datenbankkennwort),
      kategorien(k.verbindungsdatenbank, k.datenbankkennwort),
      internettarife(k.programmordner + QStringLiteral("TRProvider.dat"), k.verbindungsdatenbank, k.datenbankkennwort),
      bindung(einstellungen), providerpflege(internettarife, &bindung)
{
}

bool Dienstverbund::aufzeichnungOeffnen(const Aufzeichnungsuebergabe& uebergabe, Verbindungskontext&)
{
    if (!m_fenster || m_fenster->kontext.aufzeichnungAktiv)
        return false;
    Prozesskontext& kontext = m_fenster->kontext;
    Dienstzustand& zustand = m_fenster->zustand;
    Aufzeichnungsbeginn beginn{uebergabe.beginn, uebergabe.beginnMonotonMs, uebergabe.internettarif};
    if (const auto fortsetzung = std::exchange(m_fortsetzung, std::nullopt)) {
        if (m_fenster->verbindung.waehlhandle == fortsetzung->handle) {
            beginn.beginn = fortsetzung->beginn;
            beginn.beginnMonotonMs = m_uhr.monotonMs() - fortsetzung->beginn.msecsTo(m_uhr.jetzt());
            beginn.vorlaufAbgezogen = true;
        } else {
            // Its connection went before the watcher took it over: the record
            // is restored as usual before the new recording writes its own.
            sicherungWiederherstellen(fortsetzung->datei, false);
        }
    }
    m_fenster->aufzeichnungBeginnt();
    // One line on the terminal per recording: a background program's only
    // trace of what it took over, and what the end-to-end tests watch for.
    const QString zeile = QStringLiteral("Tarimon: Aufzeichnung übergeben: Verbindung „%1“, Tarif „%2“, "
                                         "Internet-Tarif „%3“, Beginn %4\n")
                              .arg(m_fenster->verbindung.verbindungsname, uebergabe.tarifschluessel,
                                   uebergabe.internettarif, beginn.beginn.toString(Qt::ISODate));
    std::fputs(zeile.toUtf8().constData(), stderr);
    std::fflush(stderr);
    // The tariff of the coming recording is the node selected in the tree.
    zustand.tarif.Carrier = tarife::Tarifbaum::carrierVon(uebergabe.tarifschluessel);
    zustand.tarif.Tarifzone = uebergabe.tarifzone;

    // What the recording works with belongs to its counter window and goes
    // with it: the window of the previous connection may still be on its way
    // out (its record stored, its deletion pending) when the next one opens.
    auto teile = std::make_shared<Aufzeichnungsteile>(kontext, einstellungen());
    auto umgebung = std::make_shared<Aufzeichnungsumgebung>(
        Aufzeichnungsumgebung{m_uhr, m_dialoge, einstellungen(), kontext, m_fenster->verbindung, zustand, *this,
                              teile->bausteine, teile->speicher, teile->prozesse, *m_tarifdaten, anzeigeformat(kontext),
                              m_waehl, &teile->internettarife, &teile->providerpflege, &teile->daten});
    umgebung->ohneBildschirm = QGuiApplication::platformName() == QStringLiteral("offscreen");
    frmCounter* zaehler = frmCounter::oeffnen(*umgebung, &teile->kategorien, beginn);
    QObject::connect(zaehler, &QObject::destroyed, [teile, umgebung] {});
    m_zaehler = zaehler;
    return true;
}

void Dienstverbund::kategorienBearbeitet()
{
    auto* zaehler = qobject_cast<frmCounter*>(m_zaehler.data());
    if (Zusammenfassung* zusammenfassung = zaehler ? zaehler->zusammenfassung() : nullptr)
        zusammenfassung->KategorienlisteAktualisieren();
}

bool Dienstverbund::aufzeichnungsfensterOffen() const
{
    return !m_zaehler.isNull();
}

tarife::Anzeigeformat Dienstverbund::anzeigeformat(const Prozesskontext& k)
{
    return {k.waehrung, k.waehrungsstellen};
}

void Dienstverbund::isdnVerbindungBeendet()
{
    auto* zaehler = qobject_cast<frmCounter*>(m_zaehler.data());
    if (zaehler && zaehler->logik().zustand().art == Verbindungsart::Isdn)
        zaehler->logik().ISDNDisconnected();
}

void Dienstverbund::anTRAppSenden(const QString& befehl, const QString& parameter)
{
    if (m_fenster)
        m_fenster->anTRAppSenden(Linkertext{befehl, parameter});
}

bool Dienstverbund::trAppBereit()
{
    return m_fenster && m_fenster->zustand.hWndTRApp != 0;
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
    m_fenster->zustand.hWndTRApp = 0;
    m_fenster->trAppStarten();
    return true;
}

bool Dienstverbund::autoBeendenSchalter()
{
    return m_fenster && m_fenster->befehlszeile().autoBeenden;
}

bool Dienstverbund::datenbankNeuAnlegen()
{
    return m_fenster && datenbankNeuAnlegen(m_fenster->kontext, true);
}

void Dienstverbund::ueberwachungFortsetzen()
{
    if (!m_fenster)
        return;
    // On the next turn of the event loop: the recording that asks is still
    // finishing its end, and the watcher's first look may hand the next
    // connection over at once.
    QTimer::singleShot(0, m_fenster, [this] {
        // A manual start may have opened the next recording meanwhile.
        if (m_fenster->kontext.aufzeichnungAktiv)
            return;
        m_fenster->aufzeichnungEndet();
        if (m_erkennung)
            m_erkennung->ueberwachung().aufzeichnungBeendet();
    });
}

void Dienstverbund::aufzeichnungBeiSitzungsende(bool fragenErlaubt)
{
    auto* zaehler = qobject_cast<frmCounter*>(m_zaehler.data());
    if (!zaehler || !m_fenster)
        return;
    if (!zaehler->logik().laeuft()) {
        // Counted to its end, its summary still open: closed as its own
        // timer would close it, which stores the connection.
        if (Zusammenfassung* zusammenfassung = zaehler->zusammenfassung())
            zusammenfassung->accept();
        return;
    }
    const Verbindungskontext& v = m_fenster->verbindung;
    const bool auflegen = Dienstende::trennenBeimAbmelden(m_dialoge, fragenErlaubt, v.waehlhandle != 0,
                                                          !m_fenster->kontext.benutzerschluessel.isEmpty(),
                                                          m_fenster->zustand.fRechtNichtSpeichern, v.verbindungsname);
    zaehler->logik().windowsEndet(auflegen);
}

void Dienstverbund::dienstBeenden()
{
    if (m_fenster)
        m_fenster->beendenVormerken();
}

} // namespace tarimon
