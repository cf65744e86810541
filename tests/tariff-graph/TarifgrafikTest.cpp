// One tariff graph without window: settings under the user's prefix, the
// day type with its override and the missing holiday table, the list lines,
// favourites and the command line.
#include "tariff-graph/Tarifgrafik.h"

#include "common/einstellungen/Einstellungsspeicher.h"
#include "service/tariffs/TarifdatenImSpeicher.h"
#include "tariff-graph/Tarifblickbefehl.h"
#include "tests/support/TemporaeresProfil.h"
#include "tests/support/ports/FalscheUhr.h"
#include "tests/support/ports/FestesGebietsschema.h"
#include "tests/support/ports/SkriptDialoge.h"

#include <gtest/gtest.h>

using namespace tarimon;
using namespace tarimon::tarifgrafik;

namespace {

// Fixture for a Tarifgrafik without a window: a settings file in a temporary profile, a fake
// clock, scripted dialogs and in-memory tariff tables. Members are built in declaration order, so
// profil must come before speicher, and tabellen before daten.
class TarifgrafikTest : public ::testing::Test {
protected:
    // Builds fresh settings for the given user, then a graph over them and the fixture's data,
    // clock and dialogs. Each call replaces m_einstellungen.
    Tarifgrafik grafik(const QString& benutzer)
    {
        // The settings live in the fixture rather than in a local, so they are not destroyed when
        // this function returns.
        m_einstellungen = std::make_unique<Einstellungen>(
            speicher, benutzer, Einstellungen::Umgebung{profil.pfad("programm/"), QLocale(), Land::Deutschland});
        // The texts use a fixed German locale, which is why the list lines below show decimal
        // commas such as "0,0600 EUR".
        return Tarifgrafik(*m_einstellungen, daten, uhr, dialoge,
                           Tarifgrafiktexte(test::FestesGebietsschema::deutschland()));
    }

    test::TemporaeresProfil profil;
    Einstellungsspeicher speicher{profil.pfad("einstellungen.db")};
    // Tuesday, 9 March 2004, 10:30: a weekday, inside the 7-18 band of City.
    test::FalscheUhr uhr{QDateTime(QDate(2004, 3, 9), QTime(10, 30))};
    test::SkriptDialoge dialoge;
    tarife::TarifdatenImSpeicher tabellen;
    // An empty tariff-database path; the built-in carriers need no file.
    Tarifgrafikdaten daten{tabellen, QString()};
    std::unique_ptr<Einstellungen> m_einstellungen;
};

} // namespace

TEST_F(TarifgrafikTest, EinstellungenMitDemPraefixDesBenutzers)
{
    // What the counter and TRApp write for Anna lies under "Anna_Options".
    ASSERT_TRUE(speicher.schreiben("Anna_Options", "UserOwnsAktivPlus", "1").ok());
    // The reversed section name must not be read; otherwise the flag below would be false.
    ASSERT_TRUE(speicher.schreiben("Options_Anna", "UserOwnsAktivPlus", "0").ok());
    // Duration in minutes, read from the user's CurrentSettings section.
    ASSERT_TRUE(speicher.schreiben("Anna_CurrentSettings", "TarifinfoDuration", "19").ok());
    Tarifgrafik anna = grafik("Anna");
    anna.tarifWaehlen("Deutsche Telekom\\Mobiltarife\\E-Plus");
    // The flag comes from "Anna_Options", so Anna's options reach the graph.
    EXPECT_TRUE(anna.optionen().UserOwnsAktivPlus);
    EXPECT_EQ(anna.dauer(), 19);
    // E-Plus gives a single all-day band priced 0.231, the value the built-in table shows for
    // E-Plus with AktivPlus set.
    const auto e = anna.baender();
    ASSERT_EQ(e.liste.baender.size(), 1);
    EXPECT_FLOAT_EQ(e.liste.baender[0].preis, 0.231f);

    // Saving writes under the same prefixed section the value was read from.
    ASSERT_TRUE(anna.dauerSpeichern(7).ok());
    EXPECT_EQ(speicher.lesen("Anna_CurrentSettings", "TarifinfoDuration"), "7");
    // The selection is stored as the full key passed to tarifWaehlen.
    ASSERT_TRUE(anna.auswahlSpeichern().ok());
    EXPECT_EQ(speicher.lesen("Anna_CurrentSettings", "TarifinfoSelected"), "Deutsche Telekom\\Mobiltarife\\E-Plus");

    // Without a user the sections have no prefix; nothing of Anna's applies.
    Tarifgrafik ohne = grafik("");
    // With no user, Anna's sections are not read: the flag is false and the duration is 5.
    EXPECT_FALSE(ohne.optionen().UserOwnsAktivPlus);
    EXPECT_EQ(ohne.dauer(), 5);
    // An empty key selects Deutsche Telekom City.
    ohne.tarifWaehlen("");
    EXPECT_EQ(ohne.wahl().schluessel, "Deutsche Telekom\\Inlandstarife\\City");
}

TEST_F(TarifgrafikTest, TagtypUndSeineUeberschreibung)
{
    Tarifgrafik g = grafik("");
    g.tarifWaehlen("Deutsche Telekom\\Inlandstarife\\City");
    // With no override, the day type follows the clock: Tuesday gives 1, and City has three
    // weekday bands.
    EXPECT_EQ(g.tagtyp(), 1);
    EXPECT_EQ(g.baender().liste.baender.size(), 3);
    // Overriding with 2 gives the weekend's single band without changing the clock.
    g.tagtypWaehlen(2);
    EXPECT_EQ(g.baender().liste.baender.size(), 1);
    // 0 drops the override, so the next check takes the day type from the date and holiday table
    // again.
    g.tagtypWaehlen(0);
    tabellen.feiertagHinzufuegen(QDate(2004, 3, 10), "Testtag");
    uhr.stellen(QDateTime(QDate(2004, 3, 10), QTime(0, 0, 5))); // past midnight: computed anew
    EXPECT_EQ(g.tagtyp(), 3);
    EXPECT_EQ(g.baender().liste.baender.size(), 1);
    // The holiday table was available, so no message was shown.
    EXPECT_TRUE(dialoge.meldungen().empty());
}

TEST_F(TarifgrafikTest, FehlenderFeiertagskalenderWirdEinmalGemeldet)
{
    // Every holiday lookup in the in-memory tables now fails with "database not found".
    tabellen.fehlerSetzen(Fehler{fehlernr::DatenbankNichtGefunden, "weg"});
    // The scripted answer for the one message expected; dialoge.meldungen() records what was
    // shown.
    dialoge.antworte(Antwort::Ok, "Die Tarimon-Feiertagsdatenbank wurde nicht gefunden!\n");
    Tarifgrafik g = grafik("");
    g.tarifWaehlen("Deutsche Telekom\\Inlandstarife\\City");
    // Without a calendar, Tuesday still counts as a weekday.
    EXPECT_EQ(g.tagtyp(), 1);
    EXPECT_EQ(g.tagtyp(), 1);
    // The second call must not repeat the message.
    EXPECT_EQ(dialoge.meldungen().size(), 1u);
}

TEST_F(TarifgrafikTest, ListenzeilenMitVergleich)
{
    Tarifgrafik g = grafik("");
    g.tarifWaehlen("Deutsche Telekom\\Inlandstarife\\City");
    const Bandliste city = g.baender().liste;
    // Five minutes in each band: 300 s over 240 s units is 1.25, so 2 units × 0.06 = 0.12. Over 90
    // s units it is 3.33, so 4 units × 0.06 = 0.24.
    EXPECT_EQ(g.listenzeilen(city, 5), QStringList({"0-7 Uhr\tAbend\t240 sek\t0,0600 EUR\t0,12 EUR",
                                                    "7-18 Uhr\tTag\t90 sek\t0,0600 EUR\t0,24 EUR",
                                                    "18-24 Uhr\tAbend\t240 sek\t0,0600 EUR\t0,12 EUR"}));
    // With a second list, each line gains that list's cost for the same duration and the
    // difference. For example, 5 units of 60 s × 0.016 = 0.08, and 0.08 − 0.12 = −0.04.
    const Bandliste aktiv = g.baenderVon(Tarifwahl::aus("Deutsche Telekom\\Inlandstarife\\City (AktivPlus)")).liste;
    EXPECT_EQ(g.listenzeilen(city, 5, &aktiv),
              QStringList({"0-7 Uhr\tAbend\t240 sek\t0,0600 EUR\t0,12 EUR\t0,08 EUR\t-0,04 EUR",
                           "7-18 Uhr\tTag\t90 sek\t0,0600 EUR\t0,24 EUR\t0,16 EUR\t-0,08 EUR",
                           "18-24 Uhr\tAbend\t240 sek\t0,0600 EUR\t0,12 EUR\t0,08 EUR\t-0,04 EUR"}));
    // Deutschland changes at 21 inside City's evening band.
    const Bandliste deutschland = g.baenderVon(Tarifwahl::aus("Deutsche Telekom\\Inlandstarife\\Deutschland")).liste;
    // When the other list changes price inside this band, both columns show a range. From 18 to
    // 21, 5 × 0.06 = 0.30; from 21 to 24, 5 × 0.031 = 0.155, shown as 0.16. The differences run
    // from 0.04 to 0.18.
    EXPECT_EQ(g.listenzeilen(city, 5, &deutschland).last(),
              "18-24 Uhr\tAbend\t240 sek\t0,0600 EUR\t0,12 EUR\t0,16 EUR bis 0,30 EUR\t0,04 EUR bis 0,18 EUR");
    // At 10:30 the current band is index 1, the 7-18 band.
    EXPECT_EQ(g.aktuellesBand(city), 1);
}

TEST(Favoriten, HoechstensDreissigUndKeinerDoppelt)
{
    Favoriten f;
    EXPECT_EQ(f.hinzufuegen("A\\B\\C"), Favoriten::Hinzufuegen::Hinzugefuegt);
    // An identical key is reported as already present and not added again.
    EXPECT_EQ(f.hinzufuegen("A\\B\\C"), Favoriten::Hinzufuegen::Vorhanden);
    // A key inside another is a different key.
    EXPECT_EQ(f.hinzufuegen("B\\C"), Favoriten::Hinzufuegen::Hinzugefuegt);
    // Together with the two keys above, these 28 make 30 entries.
    for (int i = 0; i < 28; ++i)
        EXPECT_EQ(f.hinzufuegen(QString::number(i)), Favoriten::Hinzufuegen::Hinzugefuegt);
    // A 31st entry is refused, and the count stays at 30.
    EXPECT_EQ(f.hinzufuegen("31."), Favoriten::Hinzufuegen::ZuViele);
    EXPECT_EQ(f.eintraege().size(), 30);
    // The menu text is the first part of the key, two spaces, and the last part in parentheses.
    EXPECT_EQ(Favoriten::menutext("Deutsche Telekom\\Inlandstarife\\City"), "Deutsche Telekom  (City)");
    // A "-" entry is a separator line of 46 dashes in the list.
    EXPECT_EQ(Favoriten::listentext("-"), QString(46, u'-'));
}

TEST(Favoriten, TrennlinieEinfuegen)
{
    struct Fall {
        QStringList vorher;
        int stelle;
        bool eingefuegt;
    };
    // A separator goes in only below a normal entry, at index 1 and beyond, and never next to
    // another separator.
    const Fall faelle[] = {
        {{"a", "b", "c"}, 1, true},
        {{"a", "b", "c"}, 0, false}, // above the first entry
        {{"a", "-", "c"}, 1, false}, // on a separator
        {{"a", "-", "c"}, 2, false}, // below a separator
    };
    for (const Fall& f : faelle) {
        QStringList l = f.vorher;
        EXPECT_EQ(Favoriten::trennlinieEinfuegen(l, f.stelle), f.eingefuegt) << f.vorher.join(',').toStdString();
        // The list grows by exactly one entry when the insert succeeds and stays the same
        // otherwise.
        EXPECT_EQ(l.size(), f.vorher.size() + (f.eingefuegt ? 1 : 0));
    }
    QStringList voll;
    for (int i = 0; i < 30; ++i)
        voll << QString::number(i);
    bool istVoll = false;
    // A list of 30 entries takes no separator, and istVoll reports that the list is full.
    EXPECT_FALSE(Favoriten::trennlinieEinfuegen(voll, 5, &istVoll));
    EXPECT_TRUE(istVoll);
}

TEST(Tarifblickbefehl, SchluesselUndBenutzer)
{
    struct Fall {
        QStringList argumente;
        const char* schluessel;
        const char* benutzer;
    };
    // Arguments before "/Benutzer" are joined with spaces into the key, so the split key
    // "Deutsche" + "Telekom\\…" is put back together. The value after it becomes the user, which
    // may contain spaces or be empty.
    const Fall faelle[] = {
        {{"Deutsche Telekom\\Inlandstarife\\City", "/Benutzer", "Anna"},
         "Deutsche Telekom\\Inlandstarife\\City",
         "Anna"},
        {{"Deutsche", "Telekom\\Inlandstarife\\City", "/Benutzer", "Anna Maria"},
         "Deutsche Telekom\\Inlandstarife\\City",
         "Anna Maria"},
        {{"Nordnetz", "/Benutzer", ""}, "Nordnetz", ""},
        {{"/Benutzer", "Anna"}, "", "Anna"},
        {{"PROVIDERPTA"}, "PROVIDERPTA", ""},
        {{}, "", ""},
    };
    for (const Fall& f : faelle) {
        const auto b = Tarifblickbefehl::lesen(f.argumente);
        ASSERT_TRUE(b.ok()) << f.argumente.join(' ').toStdString();
        EXPECT_EQ(b->tarifschluessel, QString::fromUtf8(f.schluessel)) << f.argumente.join(' ').toStdString();
        EXPECT_EQ(b->benutzer, QString::fromUtf8(f.benutzer)) << f.argumente.join(' ').toStdString();
        // None of these has an export or list option, so the graph opens its window.
        EXPECT_FALSE(b->ohneFenster());
    }
    const auto b = Tarifblickbefehl::lesen(
        {"X", "/Benutzer", "", "--export", "a.svg", "--ansicht", "E", "--dauer", "300", "--tagtyp", "3", "--liste"});
    ASSERT_TRUE(b.ok());
    EXPECT_EQ(b->tarifschluessel, "X");
    EXPECT_EQ(b->exportdatei, "a.svg");
    // "E" selects the unit-length view.
    EXPECT_EQ(b->ansicht, Ansicht::Einheitenlaengen);
    EXPECT_EQ(b->dauer, 300);
    EXPECT_EQ(b->tagtyp, 3);
    EXPECT_TRUE(b->liste);
    // These are refused: durations 301 and 0, day type 5, an unknown view, a .jpg export, an
    // export without a file, and a .png export with view T.
    for (const QStringList& falsch :
         {QStringList{"--dauer", "301"}, QStringList{"--dauer", "0"}, QStringList{"--tagtyp", "5"},
          QStringList{"--ansicht", "X"}, QStringList{"--export", "a.jpg"}, QStringList{"--export"},
          QStringList{"--export", "a.png", "--ansicht", "T"}})
        EXPECT_FALSE(Tarifblickbefehl::lesen(falsch).ok()) << falsch.join(' ').toStdString();
}
