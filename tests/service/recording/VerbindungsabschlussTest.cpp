// Storing a finished connection: the row, the recovery record that must stay
// until the row is safe, a Beginn taken already, a missing database, the
// Internet tariff's free time, the budgets, TRApp and the way back.
#include "service/recording/Verbindungsabschluss.h"

#include "common/einstellungen/Einstellungen.h"
#include "service/tariffs/InternettarifdatenImSpeicher.h"
#include "tests/service/recording/Aufzeichnungsattrappen.h"
#include "tests/service/recording/Zaehlwerkbank.h"
#include "tests/support/TemporaeresProfil.h"
#include "tests/support/ports/SkriptDialoge.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace tarimon;
using test::geld;

namespace {

// Wires Verbindungsabschluss to test doubles: a row store, a recovery file in a temporary profile,
// real settings, scripted dialogs, the link to TRApp, the building blocks and Internet tariff data
// held in memory.
class VerbindungsabschlussTest : public ::testing::Test {
protected:
    test::TemporaeresProfil profil;
    Einstellungsspeicher speicher{profil.pfad("config/tarimon/einstellungen.db")};
    Einstellungen einstellungen{speicher, {}, {profil.pfad("data/tarimon/"), QLocale(), Land::Deutschland}};
    test::SkriptDialoge dialoge;
    test::SpeicherImTest zeilen;
    test::AnbindungImTest anbindung;
    test::BausteineImTest bausteine;
    // SetUp writes a record here; the tests then check whether abschliessen deletes it or keeps
    // it.
    Wiederherstellungsdatei datei{profil.pfad("state/tarimon/")};
    Verbindungskontext verbindung;
    tarife::InternettarifdatenImSpeicher internet;

    // Declared after every member it refers to: members are built in declaration order, so moving
    // it up would hand it references to objects not yet constructed. The last argument is a
    // duration; the test with a TRApp that never reports expects the close within 5000 ms.
    Verbindungsabschluss abschluss{{zeilen, datei, einstellungen, dialoge, anbindung, bausteine, verbindung, &internet,
                                    std::chrono::milliseconds(200)}};

    Zusammenfassungsdaten daten;

    void SetUp() override
    {
        // 02:30 to 02:40 on 31 Oct 2004: ten minutes, matching dauer 600 and 10 units for 0,60.
        daten.beginn = QDateTime(QDate(2004, 10, 31), QTime(2, 30));
        daten.ende = QDateTime(QDate(2004, 10, 31), QTime(2, 40));
        daten.dauer = 600;
        daten.sDauer = QStringLiteral("10 Minuten");
        daten.varVerbGebühren = geld("0.60");
        daten.Verbindungseinheiten = 10;
        daten.verbindungsname = QStringLiteral("Büro");
        // A recovery record for this connection is on disk before every test; without it, the
        // checks for a kept or deleted file would prove nothing.
        Wiederherstellungssatz s;
        s.verbindungsbeginn = daten.beginn;
        s.geschrieben = daten.ende;
        ASSERT_TRUE(datei.schreiben(s).ok());
    }

    // Passes a fixed day, the connection's own, as today; beenden asks for the service to end
    // afterwards.
    Abschlussergebnis schliessen(const Zusammenfassungseingaben& e = {}, bool beenden = false)
    {
        return abschluss.abschliessen(daten, e, beenden, QDate(2004, 10, 31));
    }
};

} // namespace

TEST_F(VerbindungsabschlussTest, DieAutoSicherungGehtErstWennDieZeileGespeichertIst)
{
    bool vorherDa = false;
    // Runs when the row is written: the recovery file must still be there at that moment and be
    // gone only after the row is stored.
    zeilen.beimSchreiben = [&] { vorherDa = datei.vorhanden(); };
    const Abschlussergebnis r = schliessen();
    ASSERT_TRUE(r.gespeichert);
    EXPECT_TRUE(vorherDa);
    EXPECT_FALSE(datei.vorhanden());
    ASSERT_EQ(zeilen.zeilen.size(), 1u);
    EXPECT_EQ(zeilen.zeilen[0].Verbindung, QString("Büro"));
    // After storing, TRApp gets the update message, the service continues once and the budget
    // periods run once.
    EXPECT_EQ(anbindung.gesendet, QStringList{"BUDGETS_UND_VERBINDUNGEN_AKTUALISIEREN"});
    EXPECT_EQ(anbindung.fortgesetzt, 1);
    EXPECT_EQ(bausteine.aufrufe, QStringList{"budgetperioden"});
}

TEST_F(VerbindungsabschlussTest, EinDatenbankfehlerBehaeltDieAutoSicherung)
{
    // A locked file makes the write fail; the scripted answer expects the error text with the
    // number 3045.
    zeilen.naechsteFehler.push_back(Fehler{fehlernr::DateiGesperrt, QStringLiteral("Datei ist gesperrt.")});
    dialoge.antworte(Antwort::Ok, "Es ist folgender Fehler beim Speichern der Verbindung aufgetreten:\n"
                                  "Datei ist gesperrt.  (Fehlernummer: 3045)\n"
                                  "Die Verbindung konnte daher nicht gespeichert werden.");
    const Abschlussergebnis r = schliessen();
    EXPECT_FALSE(r.gespeichert);
    EXPECT_TRUE(datei.vorhanden()); // the restore at the next start finds it
    EXPECT_EQ(dialoge.meldungen().at(0).symbol, Meldungssymbol::Fehler);
    // The rest of the way back runs all the same.
    EXPECT_EQ(anbindung.gesendet, QStringList{"BUDGETS_UND_VERBINDUNGEN_AKTUALISIEREN"});
    EXPECT_EQ(anbindung.fortgesetzt, 1);
    // The budget periods are not run when nothing was stored.
    EXPECT_TRUE(bausteine.aufrufe.isEmpty());
}

TEST_F(VerbindungsabschlussTest, FehlendeDatenbankWirdAngelegtUndDerSchrittWiederholt)
{
    // The first write reports a missing database; once the link creates one, the write is tried
    // again and succeeds, and the recovery file goes.
    zeilen.naechsteFehler.push_back(Fehler{fehlernr::DatenbankNichtGefunden, QStringLiteral("fehlt")});
    anbindung.datenbankAnlegbar = true;
    EXPECT_TRUE(schliessen().gespeichert);
    EXPECT_EQ(anbindung.datenbankAngelegt, 1);
    EXPECT_EQ(zeilen.zeilen.size(), 1u);
    EXPECT_FALSE(datei.vorhanden());
}

TEST_F(VerbindungsabschlussTest, OhneAngelegteDatenbankKeineZeileAberDieAutoSicherung)
{
    // The same failure with no database that can be created gives a warning and no row, and the
    // record stays for the next start.
    zeilen.naechsteFehler.push_back(Fehler{fehlernr::DatenbankNichtGefunden, QStringLiteral("fehlt")});
    dialoge.antworte(Antwort::Ok, "Die Verbindung kann nicht gespeichert werden,\nda keine Datenbank angelegt wurde!");
    EXPECT_FALSE(schliessen().gespeichert);
    EXPECT_EQ(dialoge.meldungen().at(0).symbol, Meldungssymbol::Warnung);
    EXPECT_TRUE(datei.vorhanden());
}

TEST_F(VerbindungsabschlussTest, DoppelterBeginnWirdEineSekundeSpaeterGespeichert)
{
    // 02:30 on the night summer time ends: the first pass of the hour is
    // stored already, the second connection begins at the same local time.
    Verbindungsdatensatz erste = Verbindungsdatensatz::erstellen(daten, {});
    // Rows at 02:30:00 and 02:30:01 exist already; the new connection is moved on by one second
    // per clash and lands at 02:30:02, with no message.
    zeilen.zeilen.push_back(erste);
    erste.Beginn = erste.Beginn.addSecs(1);
    zeilen.zeilen.push_back(erste);

    const Abschlussergebnis r = schliessen();
    ASSERT_TRUE(r.gespeichert);
    EXPECT_EQ(zeilen.zeilen.size(), 3u);
    EXPECT_EQ(r.gespeichert->Beginn, QDateTime(QDate(2004, 10, 31), QTime(2, 30, 2)));
    EXPECT_EQ(r.gespeichert->Dauer, 600); // the duration is the real one
    EXPECT_TRUE(dialoge.meldungen().empty());
    EXPECT_FALSE(datei.vorhanden());
}

TEST_F(VerbindungsabschlussTest, EinNichtSpeicherbarerBeginnWirdGemeldet)
{
    // Exactly BeginnVersuche duplicate-key errors make every attempt fail, so the close gives up,
    // reports it and keeps the recovery file.
    for (int i = 0; i < Verbindungsabschluss::BeginnVersuche; ++i)
        zeilen.naechsteFehler.push_back(Fehler{fehlernr::DoppelterSchluessel, QStringLiteral("doppelt")});
    dialoge.antworte(Antwort::Ok, "Die Verbindung konnte nicht gespeichert werden");
    EXPECT_FALSE(schliessen().gespeichert);
    EXPECT_TRUE(datei.vorhanden());
}

TEST_F(VerbindungsabschlussTest, NichtSpeichernNimmtDieKostenAusDenBudgets)
{
    // The fourth and fifth figures differ by this connection's 0,60 (4 + 0,60 = 4,60).
    daten.monatsbudget = Budgetstand{true, geld("20"), QDate(2004, 10, 31), geld("4"), geld("4.60")};
    daten.wochenbudget = Budgetstand{true, geld("5"), QDate(2004, 10, 31), geld("1"), geld("1.60")};
    Zusammenfassungseingaben e;
    e.speichern = false;
    // Not storing still deletes the recovery file, and the budgets get back their figures without
    // this connection: week 1 and month 4, not 1,60 and 4,60. The pair holds the week first.
    const Abschlussergebnis r = schliessen(e);
    EXPECT_TRUE(r.nichtGewuenscht);
    EXPECT_TRUE(zeilen.zeilen.empty());
    EXPECT_FALSE(datei.vorhanden());
    ASSERT_EQ(bausteine.budgetverbrauch.size(), 1u);
    EXPECT_EQ(bausteine.budgetverbrauch[0].first.verbrauch, geld("1"));
    EXPECT_EQ(bausteine.budgetverbrauch[0].second.verbrauch, geld("4"));
    // Nothing stored: the settings keep their budget figures.
    EXPECT_TRUE(speicher.lesen("Budget", "MBudgetCurrent").isEmpty());
}

TEST_F(VerbindungsabschlussTest, BudgetsUndReiterWerdenGesichert)
{
    daten.monatsbudget = Budgetstand{true, geld("20"), QDate(2004, 10, 31), geld("4"), geld("4.60")};
    Zusammenfassungseingaben e;
    e.kategorienreiterAktiv = true;
    schliessen(e);
    // Storing writes the month figure including the cost as "4.6"; the week budget, left at its
    // default, writes nothing; the active categories tab is stored as "1".
    EXPECT_EQ(speicher.lesen("Budget", "MBudgetCurrent"), "4.6");
    EXPECT_TRUE(speicher.lesen("Budget", "WBudgetCurrent").isEmpty());
    EXPECT_EQ(speicher.lesen("CurrentSettings", "ZusammenfassungCategoriesTabActive"), "1");
}

TEST_F(VerbindungsabschlussTest, FreizeitUndZeitraumvolumenDesInternetTarifs)
{
    struct Fall {
        std::int32_t restBeginn, rest;
        std::int64_t zeitraum;
        std::optional<std::int32_t> uebrig;
        std::optional<std::int64_t> volumen;
    };
    // Free time goes back to the provider row only when some was left at the start: 600 → 540
    // stores 540, a rest of -60 is stored as 0, and a start of 0 leaves 999. A non-zero period
    // volume is stored as given.
    for (const Fall f : {
             Fall{600, 540, 0, 540, std::nullopt},
             Fall{120, -60, 5000, 0, 5000}, // used up exactly: 0, not -60
             Fall{0, 0, 5000, std::nullopt, 5000},
             Fall{0, 0, 0, std::nullopt, std::nullopt},
         }) {
        tarife::Providerzeile p;
        p.Providername = QStringLiteral("Surf");
        // 999 marks a value the close did not touch.
        p.Übrig = 999;
        internet.providerHinzufuegen(p);
        daten.provName = QStringLiteral("Surf");
        daten.provFreiminutenRestBeginn = f.restBeginn;
        daten.ProvFreiminutenRest = f.rest;
        daten.cGesamtTrafficAbrechnungszeitraumBytes = Geld::ausGanzen(f.zeitraum);
        // Each pass moves the begin one minute on, since zeilen keeps the rows of earlier passes
        // and equal begins would clash.
        daten.beginn = daten.beginn.addSecs(60);
        schliessen();
        const auto zeile = internet.zeile(QStringLiteral("Surf"));
        ASSERT_TRUE(zeile);
        EXPECT_EQ(zeile->Übrig, f.uebrig.value_or(999)) << f.rest;
        if (f.volumen) {
            EXPECT_EQ(zeile->DatenvolumenZeitraumAngefallenBytes, Geld::ausGanzen(*f.volumen)) << f.rest;
        }
        // Fresh tariff data for the next case, whose provider row is added again at the top of the
        // loop.
        internet = tarife::InternettarifdatenImSpeicher();
    }
}

TEST_F(VerbindungsabschlussTest, EinGetippterModemnameWirdZumModemziel)
{
    // A modem connection with no name of its own: the name typed in the summary becomes the row's
    // connection name and is appended to the modem list. It is stored as the last connection with
    // provider and zone, also under keys of its own, and the context's modem flag is cleared.
    daten.art = Verbindungsart::Modem;
    daten.verbindungsname.clear();
    daten.provName = QStringLiteral("Surf");
    daten.Modemzone = QStringLiteral("Deutsche Telekom\\Inlandstarife\\City");
    verbindung.modemverbindung = true;
    ASSERT_TRUE(einstellungen.schreibeListe(Schluessel::ModemConnections, {"Alt"}).ok());
    Zusammenfassungseingaben e;
    e.verbindungsname = QStringLiteral("Mailbox");
    ASSERT_TRUE(schliessen(e).gespeichert);
    EXPECT_EQ(zeilen.zeilen.at(0).Verbindung, QString("Mailbox"));
    EXPECT_EQ(einstellungen.leseListe(Schluessel::ModemConnections), (QStringList{"Alt", "Mailbox"}));
    EXPECT_EQ(einstellungen.leseText(Schluessel::LastModemConnection), "Mailbox");
    EXPECT_EQ(einstellungen.leseText(Schluessel::LastModemProvider), "Surf");
    EXPECT_EQ(einstellungen.leseText(Schluessel::LastModemProviderZone), daten.Modemzone);
    EXPECT_EQ(einstellungen.leseText({Schluessel::ModemConnection_, "Mailbox"}), daten.Modemzone);
    EXPECT_EQ(einstellungen.leseText({Schluessel::ModemProvider_, "Mailbox"}), "Surf");
    EXPECT_FALSE(verbindung.modemverbindung);
}

TEST_F(VerbindungsabschlussTest, VerbindungenZeigenWartetNichtEwigAufTRApp)
{
    // TRApp starts but never reports: the close still returns in under 5 s, sends only the update,
    // sends no switch to today's connections and continues.
    ASSERT_TRUE(einstellungen.schreibeSchalter(Schluessel::ShowConnections, true).ok());
    anbindung.meldetSichNachStart = false; // TRApp starts but never reports
    QElapsedTimer uhr;
    uhr.start();
    schliessen();
    EXPECT_LT(uhr.elapsed(), 5000);
    EXPECT_EQ(anbindung.gestartet, 1);
    EXPECT_EQ(anbindung.gesendet, QStringList{"BUDGETS_UND_VERBINDUNGEN_AKTUALISIEREN"});
    EXPECT_EQ(anbindung.fortgesetzt, 1);
}

TEST_F(VerbindungsabschlussTest, VerbindungenZeigenMitLaufendemTRApp)
{
    ASSERT_TRUE(einstellungen.schreibeSchalter(Schluessel::ShowConnections, true).ok());
    // With TRApp ready, it is brought forward instead of started, and the switch follows the
    // update.
    anbindung.bereit = true;
    schliessen();
    EXPECT_EQ(anbindung.gestartet, 0);
    EXPECT_EQ(anbindung.nachVorn, 1);
    EXPECT_EQ(anbindung.gesendet,
              (QStringList{"BUDGETS_UND_VERBINDUNGEN_AKTUALISIEREN", "WECHSELN_ZU_VERBINDUNGEN_HEUTIGE"}));
}

TEST_F(VerbindungsabschlussTest, BeendenBeendetDenDienst)
{
    // Ending the service takes the place of continuing it.
    schliessen({}, true);
    EXPECT_EQ(anbindung.beendet, 1);
    EXPECT_EQ(anbindung.fortgesetzt, 0);
}

TEST_F(VerbindungsabschlussTest, EndetDerDienstSelbstWirdNurGespeichert)
{
    // Quit or log-off while counting: the row is written, but TRApp is not
    // waited for and the "Beenden" mode does not end the service a second
    // time (after a log-off it would end the new session).
    ASSERT_TRUE(einstellungen.schreibeSchalter(Schluessel::ShowConnections, true).ok());
    daten.dienstEndet = true;
    EXPECT_TRUE(schliessen({}, true).gespeichert);
    EXPECT_EQ(zeilen.zeilen.size(), 1u);
    EXPECT_EQ(anbindung.gestartet, 0);
    EXPECT_EQ(anbindung.beendet, 0);
    EXPECT_EQ(anbindung.gesendet, QStringList{"BUDGETS_UND_VERBINDUNGEN_AKTUALISIEREN"});
}

TEST_F(VerbindungsabschlussTest, BeendenModus)
{
    // Nobody logged in, and the administrator, have all rights.
    const Rechte ohneBeenden = Rechte::ohne({Recht::Beenden});
    struct Fall {
        bool einstellung, schalter;
        Rechte rechte;
        bool beenden;
    };
    // Ends only when the setting or the switch asks for it and the rights include Beenden;
    // Rechte::nur with that one right is enough.
    for (const Fall& f :
         {Fall{false, false, Rechte::alle(), false}, Fall{true, false, Rechte::alle(), true},
          Fall{false, true, Rechte::alle(), true}, Fall{true, false, ohneBeenden, false},
          Fall{false, true, ohneBeenden, false}, Fall{true, false, Rechte::nur({Recht::Beenden}), true}}) {
        ASSERT_TRUE(einstellungen.schreibeSchalter(Schluessel::EndOnConnBreak, f.einstellung).ok());
        EXPECT_EQ(Verbindungsabschluss::beendenModus(einstellungen, f.schalter, f.rechte), f.beenden);
    }
}

// "Jetzt definieren..." of the summary: TRApp's categories where TRApp is
// there (running, or started and reporting), else the history's category
// list for the same user; false only when neither can be started.
TEST(KategorienBearbeiten, TRAppOderDerVerlauf)
{
    // programme lists the command lines started. The history is started for the user passed,
    // "Anna", in the last case too, which still returns false.
    const struct {
        const char* name;
        bool bereit;
        bool installiert;
        bool verlaufVorhanden;
        bool ergebnis;
        int gestartet;
        QStringList gesendet;
        QList<QStringList> programme;
    } faelle[] = {
        {"TRAppLaeuft", true, true, true, true, 0, {"WECHSELN_ZU_KATEGORIEN"}, {}},
        {"TRAppWirdGestartet", false, true, true, true, 1, {"WECHSELN_ZU_KATEGORIEN"}, {}},
        {"OhneTRAppDerVerlauf",
         false,
         false,
         true,
         true,
         0,
         {},
         {{"Tarimon-Verlauf", "--kategorien", "/Benutzer", "Anna"}}},
        {"NichtsZuStarten",
         false,
         false,
         false,
         false,
         0,
         {},
         {{"Tarimon-Verlauf", "--kategorien", "/Benutzer", "Anna"}}},
    };
    // A fresh link per case, so counters and lists start empty.
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        test::AnbindungImTest dienst;
        dienst.bereit = f.bereit;
        dienst.trAppInstalliert = f.installiert;
        dienst.programmVorhanden = f.verlaufVorhanden;
        EXPECT_EQ(Verbindungsabschluss::kategorienBearbeiten(dienst, std::chrono::milliseconds(200), "Anna"),
                  f.ergebnis);
        EXPECT_EQ(dienst.gestartet, f.gestartet);
        EXPECT_EQ(dienst.gesendet, f.gesendet);
        EXPECT_EQ(dienst.programme, f.programme);
    }
}
