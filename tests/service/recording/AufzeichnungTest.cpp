// The live recording end to end against fakes: set-up by kind of connection
// and lead time, ticks, the end, the summary hand-over and the stored row,
// with the recovery record alive until the row is safe.
#include "service/recording/Aufzeichnung.h"

#include "platform/waehlverbindungen/Waehlzustand.h"
#include "service/recording/Aufzeichnungsende.h"
#include "service/tariffs/InternettarifdatenImSpeicher.h"
#include "tests/service/recording/Aufzeichnungsstand.h"

#include "tests/service/recording/Zaehlwerkbank.h"
#include "tests/support/ports/FalscheFensterwelt.h"
#include <QFile>

#include <QEventLoop>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

using namespace tarimon;
using test::geld;

namespace {

// Aufzeichnungsstand supplies the fakes used below (clock, dialer, settings, dialogs, tariff
// data); daten is declared before umgebung, so it is already constructed when umgebungMit receives
// its address.
class AufzeichnungTest : public ::testing::Test, public test::Aufzeichnungsstand {
public:
    test::DatenImTest daten;
    Aufzeichnungsumgebung umgebung = umgebungMit(&daten);
    test::AnsichtImTest ansicht;
    // Tests that loop reset this pointer, so each pass destroys the previous recording before a
    // new one starts.
    std::unique_ptr<Aufzeichnung> a;

    // Points the state and program folders into the test profile, builds the single-band test
    // network and takes its City zone as the service's tariff; each settings write is asserted so
    // a rejected write stops the test at once.
    void SetUp() override
    {
        prozess.tempordner = profil.pfad("state/tarimon/");
        prozess.programmordner = profil.pfad("data/tarimon/");
        test::testnetzAnlegen(tarifdaten, {test::Band{}});
        dienst.tarif.Carrier = QStringLiteral("Testnetz");
        dienst.tarif.Tarifzone = QStringLiteral("City");
        // No lead-time hints unless a test asks for them.
        ASSERT_TRUE(einstellungen.schreibeZahl(Schluessel::RASHandshakeTime, 0).ok());
        ASSERT_TRUE(einstellungen.schreibeSchalter(Schluessel::NoRASTimeWarning, true).ok());
        ASSERT_TRUE(einstellungen.schreibeSchalter(Schluessel::NoModemTimeWarning, true).ok());
        // With the summary on, the end waits for zusammenfassungGeschlossen before storing the
        // row; OhneZusammenfassungWirdSofortGespeichert turns it off.
        ASSERT_TRUE(einstellungen.schreibeSchalter(Schluessel::ShowZusammenfassung, true).ok());
        ASSERT_TRUE(einstellungen.schreibeSchalter(Schluessel::MinimizeOnStart, false).ok());
        ASSERT_TRUE(einstellungen.schreibeSchalter(Schluessel::EndConnSound, false).ok());
        ASSERT_TRUE(einstellungen.schreibeSchalter(Schluessel::EndOnConnBreak, false).ok());
    }

    // Registers a phonebook entry and an established connection in the fake dialer, then stores
    // the handle and name in the shared connection state that the recording reads at set-up;
    // "Büro" matches the per-destination keys the tests write.
    Verbindungshandle dfueVerbinden(const QString& name = QStringLiteral("Büro"))
    {
        waehl.eintragHinzufuegen(name);
        const Verbindungshandle h = waehl.verbindungHinzufuegen(name, waehlzustand::Verbunden);
        verbindung.waehlhandle = h;
        verbindung.verbindungsname = name;
        return h;
    }

    // An invalid start is replaced by the clock's wall and monotonic time; a valid one given by
    // the caller is kept, as for a continued recording. The start goes into the connection state
    // before the recording is built and set up.
    void starten(Aufzeichnungsbeginn beginn = {})
    {
        if (!beginn.beginn.isValid()) {
            beginn.beginn = uhr.jetzt();
            beginn.beginnMonotonMs = uhr.monotonMs();
        }
        verbindung.verbindungsbeginn = beginn.beginn;
        a = std::make_unique<Aufzeichnung>(umgebung, ansicht);
        a->EinstellungenTreffen(beginn);
    }

    // One second on the fake clock and one tick per step, so sekunden(70) means 70 ticks.
    void sekunden(int n)
    {
        for (int i = 0; i < n; ++i) {
            uhr.vorstellenSekunden(1);
            a->UpdateTimerNow();
        }
    }

    // Reads the recovery file in the state folder; yields nullopt both when the read fails and
    // when it holds no record.
    std::optional<Wiederherstellungssatz> sicherung()
    {
        const auto s = Wiederherstellungsdatei(prozess.tempordner).lesen();
        return s.ok() ? *s : std::nullopt;
    }
};

} // namespace

TEST_F(AufzeichnungTest, EineDfueVerbindungVonAnfangBisZumGespeichertenDatensatz)
{
    const Verbindungshandle h = dfueVerbinden();
    waehl.ipAdresseSetzen(h, QStringLiteral("192.0.2.1"));
    // A per-destination lead time of 20 s for "Büro".
    ASSERT_TRUE(einstellungen.schreibeZahl({Schluessel::RASHandshakeTime_, "Büro"}, 20).ok());
    starten();

    // Set-up: the lead time moves the start back, the first tick shows it.
    ASSERT_TRUE(ansicht.einrichtung);
    EXPECT_EQ(ansicht.einrichtung->ziel, "Büro");
    // The lead time moves the start back 20 s, from 10:00:00 on the clock to 09:59:40, which the
    // next check shows in full.
    EXPECT_EQ(ansicht.einrichtung->beginn, "09:59");
    EXPECT_EQ(ansicht.einrichtung->tariftext, "City (Testnetz), Tarif 0-24");
    EXPECT_TRUE(ansicht.einrichtung->datenreiter);
    EXPECT_EQ(verbindung.verbindungsbeginn, QDateTime(QDate(2004, 1, 5), QTime(9, 59, 40)));
    ASSERT_TRUE(ansicht.anzeige);
    // The first tick counts the 20 lead seconds as connected time.
    EXPECT_EQ(ansicht.anzeige->sVerbunden, "00:00:20");
    EXPECT_EQ(ansicht.gezeigtMinimiert, false);
    EXPECT_EQ(ansicht.ipAdresse, "192.0.2.1");
    EXPECT_TRUE(prozess.aufzeichnungAktiv);
    EXPECT_EQ(anbindung.gesendet, QStringList{"VERBINDUNG_HERGESTELLT:Büro"});
    // 700 ms with the default band; compare 100 ms for 4-second units in
    // KurzeEinheitenTickenSchneller.
    EXPECT_EQ(a->taktintervall(), 700);
    ASSERT_TRUE(sicherung());
    EXPECT_EQ(sicherung()->verbindungsbeginn, QDateTime(QDate(2004, 1, 5), QTime(9, 59, 40)));

    // 70 s of traffic, then the connection goes.
    waehl.datenHinzufuegen(h, 2000, 500000);
    sekunden(70);
    // 20 lead seconds plus 70 ticks are 90 s, two units at 0,06 € each, so 0,12 €.
    EXPECT_EQ(ansicht.anzeige->sKosten, "0,12 €");
    waehl.verbindungEntfernen(h);
    // The tick after the removal notices the line is gone; the duration is 20 + 70 + 1 = 91 s,
    // still two units.
    sekunden(1);

    EXPECT_FALSE(a->laeuft());
    EXPECT_TRUE(ansicht.verborgen);
    EXPECT_FALSE(prozess.aufzeichnungAktiv);
    // Ending clears the dial handle to 0 in the shared connection state.
    EXPECT_EQ(verbindung.waehlhandle, 0);
    ASSERT_TRUE(ansicht.zusammenfassung);
    const Zusammenfassungsdaten& d = *ansicht.zusammenfassung;
    EXPECT_EQ(d.ueberschrift, Aufzeichnungsende::VerbindungGetrennt);
    EXPECT_EQ(d.varVerbGebühren, geld("0.12"));
    EXPECT_EQ(d.Verbindungseinheiten, 2);
    EXPECT_EQ(d.dauer, 91);
    EXPECT_EQ(d.sIPAdresse, "192.0.2.1");
    EXPECT_EQ(d.cDatenEmpfangen, Geld::ausGanzen(500000));
    EXPECT_TRUE(anbindung.gesendet.contains("VERBINDUNG_GETRENNT"));
    // Until the summary closes, the recovery record holds the whole connection.
    ASSERT_TRUE(sicherung());
    EXPECT_EQ(sicherung()->gesamt, geld("0.12"));
    // The record's write time equals the summary's end, and no row has been stored yet.
    EXPECT_EQ(sicherung()->geschrieben, d.ende);
    EXPECT_TRUE(zeilen.zeilen.empty());

    // Counts emissions of abgeschlossen, which comes only after the row is stored.
    QSignalSpy fertig(a.get(), &Aufzeichnung::abgeschlossen);
    Zusammenfassungseingaben e;
    e.kommentar = QStringLiteral("Mails geholt");
    e.kategorien = {"Arbeit"};
    // Closing the summary stores exactly one row with the comment and categories, removes the
    // recovery record, resumes the link once and clears the connection name.
    a->zusammenfassungGeschlossen(e);
    ASSERT_EQ(zeilen.zeilen.size(), 1u);
    const Verbindungsdatensatz& r = zeilen.zeilen[0];
    EXPECT_EQ(r.Beginn, QDateTime(QDate(2004, 1, 5), QTime(9, 59, 40)));
    EXPECT_EQ(r.Gebühren, geld("0.12"));
    EXPECT_EQ(r.Einheiten, 2);
    EXPECT_EQ(r.Dauer, 91);
    // 91 s is written out as one minute and 31 seconds.
    EXPECT_EQ(r.DauerStr, "1 Minute,  31 Sekunden");
    EXPECT_EQ(r.Kategorien, QString("Arbeit"));
    EXPECT_EQ(r.Kommentar, "Mails geholt");
    EXPECT_EQ(r.IPAdresse, QString("192.0.2.1"));
    EXPECT_EQ(r.DatenGesamt, Geld::ausGanzen(502000));
    EXPECT_FALSE(sicherung());
    EXPECT_EQ(anbindung.fortgesetzt, 1);
    EXPECT_EQ(fertig.count(), 1);
    EXPECT_TRUE(verbindung.verbindungsname.isEmpty());

    // Runs once only.
    a->zusammenfassungGeschlossen(e);
    EXPECT_EQ(zeilen.zeilen.size(), 1u);
}

TEST_F(AufzeichnungTest, VorlaufzeithinweisNachZielUndEinstellung)
{
    struct Fall {
        const char* was;
        // Fields: the per-destination lead time as text or none, the global lead time, the switch
        // that turns the hint off, whether a hint is expected, and the Internet tariff passed at
        // the start.
        std::optional<const char*> zielwert;
        int global;
        bool abgeschaltet;
        bool hinweis;
        QString internettarif = {};
    };
    // A tariff used without lead time (DSL, always on) and one dialled in.
    tarife::InternettarifdatenImSpeicher internet;
    tarife::Providerzeile dsl;
    dsl.Providername = QStringLiteral("Surf DSL");
    dsl.Flatrate = true;
    dsl.Nutzbarkeit = 1;
    internet.providerHinzufuegen(dsl);
    // The copy keeps the flat-rate flag; only the name and Nutzbarkeit differ, so the two tariff
    // rows differ in that value alone.
    tarife::Providerzeile modem = dsl;
    modem.Providername = QStringLiteral("Surf Modem");
    modem.Nutzbarkeit = 0;
    internet.providerHinzufuegen(modem);
    umgebung.internettarife = &internet;
    for (const Fall& f : {
             Fall{"nichts angegeben", std::nullopt, 0, false, true},
             Fall{"Ziel ausdrücklich 0", "0", 0, false, false},
             Fall{"globale Vorlaufzeit", std::nullopt, 5, false, false},
             Fall{"Hinweis abgeschaltet", std::nullopt, 0, true, false},
             Fall{"Tarif ohne Vorlaufzeit", std::nullopt, 0, false, false, QStringLiteral("Surf DSL")},
             Fall{"Tarif mit Einwahl", std::nullopt, 0, false, true, QStringLiteral("Surf Modem")},
         }) {
        SCOPED_TRACE(f.was);
        test::AnsichtImTest neu;
        // The fake keeps every hint across passes, so each case counts only what it added.
        const std::size_t hinweiseVorher = dialoge.hinweise().size();
        ASSERT_TRUE(einstellungen.schreibeZahl(Schluessel::RASHandshakeTime, f.global).ok());
        ASSERT_TRUE(einstellungen.schreibeSchalter(Schluessel::NoRASTimeWarning, f.abgeschaltet).ok());
        (void)einstellungen.loesche({Schluessel::RASHandshakeTime_, "Büro"});
        // An explicit "0" counts as given: no hint, as row two expects.
        if (f.zielwert) {
            ASSERT_TRUE(einstellungen.schreibeText({Schluessel::RASHandshakeTime_, "Büro"}, *f.zielwert).ok());
        }
        // Clears the connection state so flags from the previous pass do not carry over.
        verbindung = {};
        dfueVerbinden();
        Aufzeichnung aufzeichnung(umgebung, neu);
        aufzeichnung.EinstellungenTreffen({uhr.jetzt(), uhr.monotonMs(), f.internettarif});
        const bool gezeigt = dialoge.hinweise().size() > hinweiseVorher;
        EXPECT_EQ(gezeigt, f.hinweis);
        if (gezeigt) {
            const Meldung& hinweis = dialoge.hinweise()[hinweiseVorher];
            EXPECT_TRUE(hinweis.text.startsWith("Sie haben noch keine DFÜ-Netzwerk-Vorlaufzeit angegeben!"));
            EXPECT_TRUE(hinweis.abwaehlbar);
        }
        // The start moves back by the global lead time only: 0 in most rows, 5 s in row three.
        EXPECT_EQ(aufzeichnung.zustand().verbindungsbeginn, uhr.jetzt().addSecs(-f.global));
    }
}

TEST_F(AufzeichnungTest, EineFortgesetzteAufzeichnungZiehtDieVorlaufzeitNichtNochmalAb)
{
    // Continued from its recovery record after the service died: the
    // record's start has the lead time in it already.
    ASSERT_TRUE(einstellungen.schreibeZahl(Schluessel::RASHandshakeTime, 5).ok());
    dfueVerbinden();
    const QDateTime aufgezeichnet = uhr.jetzt().addSecs(-300);
    // Starts 300 s back on both clocks; vorlaufAbgezogen keeps the 5-second global lead time from
    // being subtracted a second time.
    Aufzeichnungsbeginn beginn{aufgezeichnet, uhr.monotonMs() - 300'000, {}};
    beginn.vorlaufAbgezogen = true;
    starten(beginn);
    EXPECT_EQ(a->zustand().verbindungsbeginn, aufgezeichnet);
    // The elapsed time counts from the recorded start, 300 s.
    EXPECT_EQ(a->zustand().t, 300); // counted from the recorded start on
}

TEST_F(AufzeichnungTest, DerVorlaufzeithinweisStehtErstWennDieVerbindungGesichertIst)
{
    // The hint waits for a click; a crash meanwhile must still find the
    // connection in the recovery record, and the time it stands open is
    // connection time, not an interruption.
    ASSERT_TRUE(einstellungen.schreibeSchalter(Schluessel::NoRASTimeWarning, false).ok());
    std::optional<Wiederherstellungssatz> beimHinweis;
    // Runs while the hint stands: it captures the recovery record at that moment and moves the
    // clock 40 s on, as if the user took that long to click.
    dialoge.beimHinweis = [&](const Meldung&) {
        beimHinweis = sicherung();
        uhr.vorstellenSekunden(40);
    };
    dfueVerbinden();
    starten();
    ASSERT_EQ(dialoge.hinweise().size(), 1u);
    ASSERT_TRUE(beimHinweis);
    EXPECT_EQ(beimHinweis->verbindungsname, "Büro");
    // The record already holds a charge above zero while the hint is still open.
    EXPECT_GT(beimHinweis->gesamt, Geld());
    uhr.vorstellenSekunden(1);
    a->UpdateTimerNow();
    // The 40 s the hint stood open count as connected time after the next tick.
    EXPECT_GE(a->zustand().t, 40);
}

TEST_F(AufzeichnungTest, AbbestellterHinweisSetztSeinenSchluessel)
{
    ASSERT_TRUE(einstellungen.schreibeSchalter(Schluessel::NoRASTimeWarning, false).ok());
    // The fake ticks the hint's "don't show again" box, and the recording writes NoRASTimeWarning
    // as true.
    dialoge.hinweiseAbwaehlen = true;
    dfueVerbinden();
    starten();
    ASSERT_EQ(dialoge.hinweise().size(), 1u);
    EXPECT_EQ(einstellungen.leseSchalter(Schluessel::NoRASTimeWarning).wertOder(false), true);
}

TEST_F(AufzeichnungTest, EinNichtLadbarerInternetTarifWirdGemeldet)
{
    // A tariff that cannot be read leaves the connection without Internet
    // fees; the window says so. Only a connection database that has really
    // gone is offered anew, and the tariff is then read once more.
    struct Fall {
        const char* was;
        // Fields: the error number the Internet tariff store reports, whether the connection
        // database file exists, and how often creating it is expected to be offered.
        long fehler;
        bool dateiDa;
        int angeboten;
    };
    for (const Fall& f : {Fall{"Datenbank fehlt", fehlernr::DatenbankNichtGefunden, false, 1},
                          Fall{"Datenbank da, 3024 gilt der Tarifdatenbank", fehlernr::DatenbankNichtGefunden, true, 0},
                          Fall{"gesperrt", fehlernr::DateiGesperrt, true, 0}}) {
        SCOPED_TRACE(f.was);
        tarife::InternettarifdatenImSpeicher internet;
        internet.fehlerSetzen(Fehler{f.fehler, QStringLiteral("nicht lesbar")});
        umgebung.internettarife = &internet;
        prozess.verbindungsdatenbank = profil.pfad("Tarimon530.mdb");
        // An empty file is enough to make the database count as present; otherwise any old file is
        // removed.
        if (f.dateiDa) {
            QFile datei(prozess.verbindungsdatenbank);
            ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        } else {
            QFile::remove(prozess.verbindungsdatenbank);
        }
        // Reset each pass, as the counter lives in the shared fixture.
        anbindung.datenbankAngelegt = 0;
        dfueVerbinden();
        starten({uhr.jetzt(), uhr.monotonMs(), QStringLiteral("Surf DSL")});
        // Only a missing file with the not-found error is offered anew, once; a present file or a
        // locked store gets no offer.
        EXPECT_EQ(anbindung.datenbankAngelegt, f.angeboten);
        ASSERT_TRUE(ansicht.einrichtung);
        // Checked with startsWith, as the notice may go on after this text; on failure the full
        // notice is printed.
        EXPECT_TRUE(ansicht.einrichtung->tarifHinweis.startsWith(
            QStringLiteral("Der Internet-Tarif „Surf DSL“ konnte nicht geladen werden (nicht lesbar, Fehlernummer %1). "
                           "Für diese Verbindung werden keine Internet-Gebühren berechnet.")
                .arg(f.fehler)))
            << ansicht.einrichtung->tarifHinweis.toStdString();
        // An empty provider name means no Internet fees are charged for this connection.
        EXPECT_TRUE(a->tarifzustand().internet.provName.isEmpty());
        // Destroyed before the next pass builds its own recording.
        a.reset();
    }
}

TEST_F(AufzeichnungTest, EinNichtLesbarerTarifWirdImFensterGemeldet)
{
    // The tables cannot be read at the set-up: the counter runs on without
    // the tariff, and the window says why instead of a cost of nothing.
    tarifdaten.fehlerSetzen(Fehler{fehlernr::DateiGesperrt, QStringLiteral("gesperrt")});
    dfueVerbinden();
    starten();
    ASSERT_TRUE(ansicht.einrichtung);
    EXPECT_EQ(ansicht.einrichtung->tarifHinweis,
              QStringLiteral("Die Tarife von „City (Testnetz)“ konnten nicht vollständig gelesen werden (gesperrt, "
                             "Fehlernummer %1). Die angezeigten Gebühren können unvollständig sein.")
                  .arg(fehlernr::DateiGesperrt));
    // The counter still runs without the tariff.
    EXPECT_TRUE(a->laeuft());

    // Read again, the tariff leaves the window without the notice.
    a.reset();
    tarifdaten.fehlerSetzen(std::nullopt);
    test::AnsichtImTest neu;
    Aufzeichnung lesbar(umgebung, neu);
    lesbar.EinstellungenTreffen({uhr.jetzt(), uhr.monotonMs(), {}});
    ASSERT_TRUE(neu.einrichtung);
    EXPECT_TRUE(neu.einrichtung->tarifHinweis.isEmpty()) << neu.einrichtung->tarifHinweis.toStdString();
}

TEST_F(AufzeichnungTest, InternetTarifNachArtDerVerbindung)
{
    struct Fall {
        const char* was;
        // vorbereiten sets up the kind of connection and its settings; uebergeben is the tariff
        // passed at the start, provName the one the plan must use.
        std::function<void(AufzeichnungTest&)> vorbereiten;
        QString uebergeben;
        QString provName;
    };
    const std::vector<Fall> faelle = {
        {"DFÜ",
         [](AufzeichnungTest& t) {
             t.dfueVerbinden();
             (void)t.einstellungen.schreibeText({Schluessel::RASProvider_, "Büro"}, "Surf DSL");
         },
         {},
         "Surf DSL"},
        {"DFÜ, für diese Verbindung gewählt",
         [](AufzeichnungTest& t) {
             t.dfueVerbinden();
             (void)t.einstellungen.schreibeText({Schluessel::RASProvider_, "Büro"}, "Surf DSL");
         },
         "Nur heute", "Nur heute"},
        {"ISDN",
         [](AufzeichnungTest& t) {
             t.verbindung.isdnverbindung = true;
             t.verbindung.verbindungsname = "Mailbox";
             // For ISDN the key is the called number, not a connection name.
             t.dienst.sISDNConnRufNr = "0301234";
             (void)t.einstellungen.schreibeText({Schluessel::ISDN2Provider_, "0301234"}, "ISDN Surf");
         },
         {},
         "ISDN Surf"},
        {"Modem mit Namen",
         [](AufzeichnungTest& t) {
             t.verbindung.modemverbindung = true;
             t.verbindung.verbindungsname = "Mailbox";
             // The tariff stored for the modem's name takes precedence over the service's
             // ModemProvider, which the next case falls back to when there is no name.
             t.dienst.ModemProvider = "Anders";
             (void)t.einstellungen.schreibeText({Schluessel::ModemProvider_, "Mailbox"}, "Modem Surf");
         },
         {},
         "Modem Surf"},
        {"Modem ohne Namen",
         [](AufzeichnungTest& t) {
             t.verbindung.modemverbindung = true;
             t.dienst.ModemProvider = "Anders";
         },
         {},
         "Anders"},
        {"manuell, vom Dienst gewählt",
         [](AufzeichnungTest& t) {
             t.verbindung.manuelleVerbindung = true;
             t.verbindung.verbindungsname = "Laptop";
             // The service's one-off choice is used and then cleared, as the check at the end of
             // the loop shows.
             t.dienst.sManuellerProvider = "Einmalig";
         },
         {},
         "Einmalig"},
        {"manuell, gespeichert",
         [](AufzeichnungTest& t) {
             t.verbindung.manuelleVerbindung = true;
             t.verbindung.verbindungsname = "Laptop";
             (void)t.einstellungen.schreibeText({Schluessel::ManualProvider_, "Laptop"}, "Laptop Surf");
         },
         {},
         "Laptop Surf"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        verbindung = {};
        // Cleared each pass because only some cases set it, and after set-up it has to be empty
        // again.
        dienst.sManuellerProvider.clear();
        f.vorbereiten(*this);
        test::AnsichtImTest neu;
        Aufzeichnung aufzeichnung(umgebung, neu);
        aufzeichnung.EinstellungenTreffen({uhr.jetzt(), uhr.monotonMs(), f.uebergeben});
        EXPECT_EQ(aufzeichnung.plan().provName, f.provName);
        EXPECT_TRUE(dienst.sManuellerProvider.isEmpty()); // taken for this one connection
    }
}

TEST_F(AufzeichnungTest, ManuelleAufzeichnungEndetMitDemKnopf)
{
    verbindung.manuelleVerbindung = true;
    verbindung.verbindungsname = QStringLiteral("Laptop");
    starten();
    ASSERT_TRUE(ansicht.einrichtung);
    // A manual recording offers the end-recording button and no data tab.
    EXPECT_TRUE(ansicht.einrichtung->aufzeichnungBeenden);
    EXPECT_FALSE(ansicht.einrichtung->datenreiter);
    sekunden(10);
    // trennen ends the recording and clears the manual flag without hanging up any dialer
    // connection.
    a->trennen();
    EXPECT_FALSE(a->laeuft());
    EXPECT_FALSE(verbindung.manuelleVerbindung);
    ASSERT_TRUE(ansicht.zusammenfassung);
    EXPECT_EQ(ansicht.zusammenfassung->ueberschrift, Aufzeichnungsende::AufzeichnungBeendet);
    EXPECT_TRUE(waehl.aufgelegt().empty());
}

TEST_F(AufzeichnungTest, ModemUndIsdnLassenSichNichtTrennen)
{
    for (const bool isdn : {false, true}) {
        SCOPED_TRACE(isdn ? "ISDN" : "Modem");
        // Cleared so that only one of the two flags is set in each pass.
        verbindung = {};
        (isdn ? verbindung.isdnverbindung : verbindung.modemverbindung) = true;
        bausteine.traeger = true;
        test::AnsichtImTest neu;
        const std::size_t hinweiseVorher = dialoge.hinweise().size();
        Aufzeichnung aufzeichnung(umgebung, neu);
        aufzeichnung.EinstellungenTreffen({uhr.jetzt(), uhr.monotonMs(), {}});
        ASSERT_TRUE(neu.einrichtung);
        // Neither automatic disconnect nor disconnecting before the end of a unit is offered, and
        // with no name the destination reads "(Unbekannt)".
        EXPECT_FALSE(neu.einrichtung->autoTrennen);
        EXPECT_FALSE(neu.einrichtung->vorEinheitsendeTrennen);
        EXPECT_EQ(neu.einrichtung->ziel, "(Unbekannt)");
        aufzeichnung.trennen();
        ASSERT_EQ(dialoge.hinweise().size(), hinweiseVorher + 1);
        EXPECT_TRUE(dialoge.hinweise().back().text.startsWith(
            "Die laufende Verbindung kann mit Vantor Tarimon nicht getrennt"));
        // Closing is refused and the window is minimised instead; the recording runs on.
        EXPECT_FALSE(aufzeichnung.schliessenAnfragen(true));
        EXPECT_EQ(neu.gezeigtMinimiert, true);
        EXPECT_TRUE(aufzeichnung.laeuft());
    }
    // The ISDN monitor reports the end.
    verbindung = {};
    verbindung.isdnverbindung = true;
    starten();
    // The ISDN monitor's report ends the recording and clears the ISDN flag.
    a->ISDNDisconnected();
    EXPECT_FALSE(a->laeuft());
    EXPECT_FALSE(verbindung.isdnverbindung);
}

TEST_F(AufzeichnungTest, SchliessenDurchDenBenutzerFragtUndLegtAuf)
{
    const Verbindungshandle h = dfueVerbinden();
    starten();
    // A "No" to the close question leaves the connection and the recording as they are.
    dialoge.antworte(Antwort::Nein, "Das Schließen des Vantor Tarimon-Verbindungsfensters trennt die Verbindung.");
    EXPECT_FALSE(a->schliessenAnfragen(true));
    EXPECT_TRUE(a->laeuft());

    dialoge.antworte(Antwort::Ja);
    // After a "Yes", beenden hangs up the recorded handle once and the summary's headline says the
    // user disconnected.
    ASSERT_TRUE(a->schliessenAnfragen(true));
    a->beenden();
    EXPECT_EQ(ansicht.auflegen, 1);
    EXPECT_FALSE(waehl.aufgelegt().empty());
    EXPECT_EQ(waehl.aufgelegt().front(), h);
    ASSERT_TRUE(ansicht.zusammenfassung);
    EXPECT_EQ(ansicht.zusammenfassung->ueberschrift, Aufzeichnungsende::VomBenutzerGetrennt);
}

TEST_F(AufzeichnungTest, EinFehlgeschlagenesAuflegenWirdEinmalGemeldet)
{
    // A pppd of another user cannot be ended: the line stays up and goes on
    // costing, so the user hears why, once per recording; at the end of the
    // session nobody is there to answer.
    const QString grund = QStringLiteral("Die DFÜ-Verbindung konnte nicht getrennt werden.\nKeine Berechtigung");
    // Every hang-up in the fake dialer fails with a no-access error and this reason.
    waehl.fehlschlagenLassen(test::FalscheWaehlverbindungen::Operation::Auflegen, Fehler{fehlernr::KeinZugriff, grund});
    // The expected error is the fixed text with the dialer's reason appended after a blank line.
    const QString meldung =
        QStringLiteral("Vantor Tarimon konnte die Verbindung „Büro“ nicht trennen; sie besteht möglicherweise weiter. "
                       "Trennen Sie sie bitte selbst.\n\n") +
        grund;
    struct Fall {
        const char* was;
        std::function<void(AufzeichnungTest&)> aktion;
        bool gemeldet;
    };
    // Two failed disconnects, or a failed disconnect followed by closing, report the error once;
    // the end of the session reports nothing.
    const std::vector<Fall> faelle = {
        {"zweimal getrennt",
         [](AufzeichnungTest& t) {
             t.dialoge.antworte(Antwort::Ok, "nicht trennen");
             t.a->trennen();
             t.sekunden(2);
             EXPECT_TRUE(t.a->laeuft()); // the line is still there
             t.a->trennen();
         },
         true},
        {"getrennt, dann das Fenster geschlossen",
         [](AufzeichnungTest& t) {
             t.dialoge.antworte(Antwort::Ok, "nicht trennen");
             t.a->trennen();
             t.dialoge.antworte(Antwort::Ja, "Das Schließen");
             ASSERT_TRUE(t.a->schliessenAnfragen(true));
             t.a->beenden();
         },
         true},
        {"Sitzungsende", [](AufzeichnungTest& t) { t.a->windowsEndet(true); }, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        verbindung = {};
        dfueVerbinden();
        starten();
        // Only messages after the start count, and of those only the ones with the error symbol.
        const std::size_t vorher = dialoge.meldungen().size();
        f.aktion(*this);
        std::vector<Meldung> fehler;
        for (std::size_t i = vorher; i < dialoge.meldungen().size(); ++i) {
            if (dialoge.meldungen()[i].symbol == Meldungssymbol::Fehler)
                fehler.push_back(dialoge.meldungen()[i]);
        }
        ASSERT_EQ(fehler.size(), f.gemeldet ? 1u : 0u);
        if (f.gemeldet) {
            EXPECT_EQ(fehler[0].text, meldung);
        }
        // Destroyed so the next pass starts with a fresh recording and a new per-recording report.
        a.reset();
    }
}

TEST_F(AufzeichnungTest, OhneZusammenfassungWirdSofortGespeichert)
{
    ASSERT_TRUE(einstellungen.schreibeSchalter(Schluessel::ShowZusammenfassung, false).ok());
    const Verbindungshandle h = dfueVerbinden();
    starten();
    // The blanks around the comment are trimmed before the row is stored.
    a->kommentarSetzen(QStringLiteral(" Notiz "));
    sekunden(5);
    waehl.verbindungEntfernen(h);
    sekunden(1);
    // With the summary off, the row is stored at the end of the connection, the recovery record
    // removed and the link resumed once.
    EXPECT_FALSE(ansicht.zusammenfassung);
    ASSERT_EQ(zeilen.zeilen.size(), 1u);
    EXPECT_EQ(zeilen.zeilen[0].Kommentar, "Notiz");
    EXPECT_FALSE(sicherung());
    EXPECT_EQ(anbindung.fortgesetzt, 1);
}

TEST_F(AufzeichnungTest, AbmeldenMitNeinSpeichertOhneAufzulegen)
{
    dfueVerbinden();
    starten();
    sekunden(3);
    // windowsEndet(false) stores the row without hanging up and without a summary.
    a->windowsEndet(false);
    EXPECT_TRUE(waehl.aufgelegt().empty());
    EXPECT_FALSE(ansicht.zusammenfassung);
    EXPECT_EQ(zeilen.zeilen.size(), 1u);
}

TEST_F(AufzeichnungTest, VerbindungSchonWegBeimEinrichten)
{
    const Verbindungshandle h = dfueVerbinden();
    // The connection is gone before the set-up: the recording does not run, the window is not
    // shown and the link gets no connect message.
    waehl.verbindungEntfernen(h);
    starten();
    EXPECT_FALSE(a->laeuft());
    EXPECT_FALSE(ansicht.gezeigtMinimiert);
    EXPECT_FALSE(anbindung.gesendet.contains("VERBINDUNG_HERGESTELLT:Büro"));
    ASSERT_TRUE(ansicht.zusammenfassung);
    // Ended before the first publication: at least the first unit.
    EXPECT_EQ(ansicht.zusammenfassung->varVerbGebühren, geld("0.06"));
}

TEST_F(AufzeichnungTest, MinimiertStartenZeigtNurDenTrayTipp)
{
    ASSERT_TRUE(einstellungen.schreibeSchalter(Schluessel::MinimizeOnStart, true).ok());
    dfueVerbinden();
    starten();
    // The window is shown minimised, and the count of normal showings stays at zero.
    EXPECT_EQ(ansicht.gezeigtMinimiert, true);
    EXPECT_EQ(ansicht.anzeigen_, 0);
    // No desktop to show the title information on: the tray tip carries it.
    EXPECT_EQ(ansicht.trayTipp, "Tarimon - Gebühren: 0,06 € · 0 min");
}

TEST_F(AufzeichnungTest, TitelinformationUndInfoBarFuerEinVollbild)
{
    // A fake window world with one active window, whose title gets the cost and minutes appended.
    test::FalscheFensterwelt welt;
    umgebung.fensterwelt = &welt;
    const Fensterkennung browser = welt.oeffnen(QStringLiteral("Nachrichten – Mozilla Firefox"));
    welt.aktivieren(browser);
    dfueVerbinden();
    starten();
    sekunden(61);
    // After 61 s, two units of 0,06 € each make 0,12 € and one whole minute is shown.
    EXPECT_EQ(welt.titel(browser), "Nachrichten – Mozilla Firefox - Gebühren: 0,12 € · 1 min");
    EXPECT_EQ(ansicht.trayTipp, "Tarimon - Gebühren: 0,12 € · 1 min");

    // Full screen brings the InfoBar up, leaving it takes it away again.
    bausteine.aufrufe.clear();
    welt.setzeVollbild(browser, true);
    sekunden(1);
    EXPECT_TRUE(a->infobarOffen());
    welt.setzeVollbild(browser, false);
    sekunden(1);
    EXPECT_FALSE(a->infobarOffen());
    EXPECT_EQ(bausteine.aufrufe.filter("infobar"), QStringList({"infobar", "infobar zu"}));

    // One the user opened himself stays when full screen ends.
    a->infobarUmschalten();
    welt.setzeVollbild(browser, true);
    sekunden(1);
    welt.setzeVollbild(browser, false);
    sekunden(1);
    EXPECT_TRUE(a->infobarOffen());

    a->trennen();
    // When the recording ends, the window title goes back to its original text.
    sekunden(1); // the line is down: the recording ends
    ASSERT_FALSE(a->laeuft());
    EXPECT_EQ(welt.titel(browser), "Nachrichten – Mozilla Firefox");
}

TEST_F(AufzeichnungTest, SummenUndBudgetsAmBeginn)
{
    // The last field is the month budget's consumption so far, 12.
    bausteine.monat = Budgetstand{true, geld("30"), QDate(2004, 1, 31), {}, geld("12")};
    dfueVerbinden();
    starten();
    EXPECT_EQ(a->zustand().cSummeHeute, geld("1"));
    EXPECT_EQ(a->zustand().lDauerHeuteVorher, 300);
    EXPECT_EQ(a->zustand().cSummeWoche, geld("5"));
    // The month's sum is taken from the budget's consumption, not from the stored rows.
    EXPECT_EQ(a->zustand().cSummeMonat, geld("12")); // the budget's consumption
    EXPECT_EQ(a->zustand().monatsbudget.verbrauchVorher, geld("12"));
    // The first unit of 0,06 € is added at once: 12 + 0.06 = 12.06.
    EXPECT_EQ(a->zustand().monatsbudget.verbrauch, geld("12.06"));
    ASSERT_FALSE(bausteine.budgetverbrauch.empty());

    // The connection data cannot be found: today's sum starts at zero and the recording still
    // runs.
    daten.fehler = Fehler{fehlernr::DatenbankNichtGefunden, {}};
    test::AnsichtImTest neu;
    Aufzeichnung ohneDatenbank(umgebung, neu);
    ohneDatenbank.EinstellungenTreffen({uhr.jetzt(), uhr.monotonMs(), {}});
    EXPECT_EQ(ohneDatenbank.zustand().cSummeHeute, Geld());
    EXPECT_TRUE(ohneDatenbank.laeuft());
}

TEST_F(AufzeichnungTest, AutostartprogrammeStartenUndEndenMitDerVerbindung)
{
    // Each entry holds the program, its switch string and a third field; "*#+" marks a program to
    // be ended with the connection and "++++30" sets a delay of 30.
    daten.autostart = {{"/usr/bin/mailer", "-x *#+", 0}, {"/usr/bin/news", "-y ++++30", 1}};
    const Verbindungshandle h = dfueVerbinden();
    starten();
    EXPECT_EQ(daten.autostartFuer, "Büro");
    // Lets pending events run for 100 ms before checking which programs were started.
    QEventLoop schleife;
    QTimer::singleShot(100, &schleife, &QEventLoop::quit);
    schleife.exec();
    // Within that time only the first program is started, with the "*#+" switch cut from its
    // parameters.
    ASSERT_EQ(prozesse.gestartet.size(), 1u);
    EXPECT_EQ(prozesse.gestartet[0].programm, "/usr/bin/mailer");
    EXPECT_EQ(prozesse.gestartet[0].parameter, "-x");
    EXPECT_TRUE(prozesse.gestartet[0].mitVerbindungBeenden);
    waehl.verbindungEntfernen(h);
    sekunden(1);
    // Ending the connection ends the one program marked to end with it.
    EXPECT_EQ(prozesse.beendet, 1);
}

TEST(Autostartprogramme, StartschalterUndZeitplan)
{
    struct Fall {
        const char* schalter;
        const char* parameter;
        int verzoegerung;
        bool beenden;
    };
    for (const Fall f :
         {Fall{"-x *#+ ++++30", "-x", 30, true}, Fall{"-x ++++30 *#+", "-x", 30, true},
          Fall{"--ruhig", "--ruhig", 0, false}, Fall{" *#+", "", 0, true}, Fall{"a ++++ 5", "a", 5, false}}) {
        // ausZeile removes the "*#+" token wherever it stands and a " ++++N" delay, and keeps the
        // rest, trimmed, as the parameter; "a ++++ 5" gives "a" with a delay of 5.
        const Autostartprogramm p = Autostartprogramme::ausZeile({"prog", f.schalter, 2});
        EXPECT_EQ(p.parameter, f.parameter) << f.schalter;
        EXPECT_EQ(p.verzoegerung, f.verzoegerung) << f.schalter;
        EXPECT_EQ(p.mitVerbindungBeenden, f.beenden) << f.schalter;
        // The window mode expected is the same for every row.
        EXPECT_EQ(p.fenstermodus, 3);
    }

    Autostartprogramme plan({{"a", "", 0}, {"b", "++++2", 0}, {"c", " ++++2", 0}, {"d", " ++++3", 0}});
    QList<QStringList> takte;
    // Each tick returns the programs due at that tick; the loop ends once every program has been
    // started.
    while (!plan.alleGestartet()) {
        QStringList jetzt;
        for (const auto& p : plan.tick())
            jetzt << p.programm;
        takte << jetzt;
    }
    // "++++2" without the blank before it is a parameter, not a delay.
    EXPECT_EQ(takte, (QList<QStringList>{{"a", "b"}, {"c"}, {"d"}}));
}

TEST_F(AufzeichnungTest, KurzeEinheitenTickenSchneller)
{
    tarifdaten = tarife::TarifdatenImSpeicher();
    // Units of 4 s at 0,01 € tick every 100 ms instead of 700 ms.
    test::testnetzAnlegen(tarifdaten, {test::Band{0, 24, 4, "0.01"}});
    dfueVerbinden();
    starten();
    EXPECT_EQ(a->taktintervall(), 100);
}

TEST_F(AufzeichnungTest, FehlendeTarifzeitWirdBeimEinrichtenGezeigt)
{
    tarifdaten = tarife::TarifdatenImSpeicher();
    // The band covers 0 to 8 o'clock only, so the start at 10 o'clock falls into a gap and the
    // hint names 10 to 11.
    test::testnetzAnlegen(tarifdaten, {test::Band{0, 8, 60, "0.06"}});
    dfueVerbinden();
    starten();
    ASSERT_EQ(dialoge.hinweise().size(), 1u);
    EXPECT_TRUE(dialoge.hinweise()[0].text.startsWith("Für den Zeitraum zwischen 10 und 11 Uhr wurden keine Testnetz"));
    EXPECT_FALSE(dialoge.hinweise()[0].abwaehlbar); // a tariff gap cannot be turned off
}

TEST_F(AufzeichnungTest, StummschaltenHaeltDieWarnungenAnAberNichtDasZaehlen)
{
    ASSERT_TRUE(einstellungen.schreibeSchalter(Schluessel::ShowTips, true).ok());
    // Tips on and the silent-mode tip not turned off, so muting shows it once.
    ASSERT_TRUE(einstellungen.schreibeSchalter(Schluessel::NoSilentModeTip, false).ok());
    dfueVerbinden();
    starten();
    EXPECT_TRUE(bausteine.aufrufe.contains("warnungen eingerichtet"));
    const int vorher = bausteine.warnungsticks;
    a->stummschaltungSetzen(true);
    ASSERT_EQ(dialoge.hinweise().size(), 1u);
    EXPECT_TRUE(dialoge.hinweise()[0].text.startsWith("\"Stummschalten\" bewirkt"));
    // While muted, only the middle symbol is lit.
    EXPECT_EQ(ansicht.symbole, (std::array<bool, 3>{false, true, false}));
    for (int i = 0; i < 5; ++i) {
        uhr.vorstellenSekunden(1);
        a->UpdateTimerNow();
    }
    // Five muted ticks pass no tick to the warnings, though the elapsed time still grows.
    EXPECT_EQ(bausteine.warnungsticks, vorher);
    EXPECT_GE(a->zustand().t, 5);
    a->stummschaltungSetzen(false);
    uhr.vorstellenSekunden(1);
    a->UpdateTimerNow();
    // After unmuting, the next tick reaches the warnings again.
    EXPECT_EQ(bausteine.warnungsticks, vorher + 1);
    EXPECT_EQ(dialoge.hinweise().size(), 1u); // the hint comes only when switching on
}

TEST_F(AufzeichnungTest, EinheitenwarnungFaerbtDieSymboleUndDasEndeSchliesstDieWarnfenster)
{
    const Verbindungshandle h = dfueVerbinden();
    starten();
    bausteine.einheitensignal = true;
    uhr.vorstellenSekunden(1);
    a->UpdateTimerNow();
    // The unit signal lights the first symbol, and the next tick without it clears it.
    EXPECT_EQ(ansicht.symbole, (std::array<bool, 3>{true, false, false}));
    bausteine.einheitensignal = false;
    uhr.vorstellenSekunden(1);
    a->UpdateTimerNow();
    EXPECT_EQ(ansicht.symbole, (std::array<bool, 3>{false, false, false}));
    a->vorEinheitsendeTrennenSetzen(true);
    // Disconnecting before the end of a unit lights the third symbol.
    EXPECT_EQ(ansicht.symbole, (std::array<bool, 3>{false, false, true}));
    a->trennen();
    waehl.verbindungEntfernen(h);
    uhr.vorstellenSekunden(1);
    a->UpdateTimerNow();
    EXPECT_FALSE(a->laeuft());
    // The end of the recording closes the warning windows.
    EXPECT_TRUE(bausteine.aufrufe.contains("warnungen beendet"));
}

TEST_F(AufzeichnungTest, VerbindungAufrechterhaltenEinEchoJeHalbeMinute)
{
    dfueVerbinden();
    starten();
    // A machine that may not send echoes says why, and the switch stays off.
    bausteine.echoGesperrt = true;
    // The queued "Ok" answers the message that echoes are not allowed; the switch returns false
    // and both flags stay off.
    dialoge.antworte(Antwort::Ok, "Keine Ping-Pakete erlaubt.");
    EXPECT_FALSE(a->verbindungAufrechterhaltenSetzen(true));
    EXPECT_EQ(ansicht.trennzustand, (std::array<bool, 2>{false, false}));

    bausteine.echoGesperrt = false;
    EXPECT_TRUE(a->verbindungAufrechterhaltenSetzen(true));
    // Keeping the connection up lights the second flag.
    EXPECT_EQ(ansicht.trennzustand, (std::array<bool, 2>{false, true}));
    // Ticks every 100 ms meet the 30-s mark several times: one echo.
    for (int i = 0; i < 700; ++i) {
        uhr.vorstellen(100);
        a->UpdateTimerNow();
    }
    EXPECT_EQ(bausteine.echos.size(), 3u); // at 0, 30 and 60 s
}

TEST_F(AufzeichnungTest, AutoTrennenLegtAufWennDasFensterGeschlossenIstNichtWennEsMinimiertIst)
{
    const Verbindungshandle h = dfueVerbinden();
    starten();
    a->autoTrennenUmschalten();
    // Switching auto-disconnect on calls the module and minimises the counter window while its own
    // window is open.
    ASSERT_TRUE(bausteine.autoTrennenAktiviert);
    EXPECT_EQ(ansicht.gezeigtMinimiert, true); // the counter window makes way
    bausteine.autoTrennenAktiviert(1);
    // Once that window is closed, the counter window comes back and the first flag is lit.
    bausteine.autoTrennenGeschlossen();
    EXPECT_EQ(ansicht.gezeigtMinimiert, false);
    EXPECT_EQ(ansicht.trennzustand, (std::array<bool, 2>{true, false}));

    // While the auto-disconnect window still exists, even minimised or hidden, ticks do not hang
    // up.
    bausteine.fensterDa = true; // minimised or hidden: still there
    uhr.vorstellenSekunden(1);
    a->UpdateTimerNow();
    EXPECT_TRUE(waehl.aufgelegt().empty());
    bausteine.fensterDa = false; // closed
    uhr.vorstellenSekunden(1);
    a->UpdateTimerNow();
    // Once it is gone, the next tick hangs up the recorded handle and marks the connection as
    // disconnected automatically.
    EXPECT_EQ(waehl.aufgelegt(), std::vector<Verbindungshandle>{h});
    EXPECT_TRUE(a->zustand().fAutomatischGetrennt);
}

TEST_F(AufzeichnungTest, AutoTrennenAbschaltenSagtEs)
{
    dfueVerbinden();
    starten();
    a->autoTrennenUmschalten();
    bausteine.autoTrennenAktiviert(2);
    // Switching it off again calls the module, shows a hint that cannot be turned off and sets
    // AutoTrennen back to 0.
    a->autoTrennenUmschalten();
    EXPECT_TRUE(bausteine.aufrufe.contains("autotrennen aus"));
    ASSERT_FALSE(dialoge.hinweise().empty());
    EXPECT_EQ(dialoge.hinweise().back().text, "Sie haben das AutoTrennen wieder abgeschaltet. Die Verbindung wird "
                                              "daher nicht automatisch getrennt werden!");
    EXPECT_FALSE(dialoge.hinweise().back().abwaehlbar);
    EXPECT_EQ(a->zustand().AutoTrennen, 0);
}
