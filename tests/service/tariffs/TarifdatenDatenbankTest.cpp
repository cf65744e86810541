// The carriers of a real connection database, as the tariff engine and the
// tariff tree read them.
#include "service/tariffs/TarifdatenDatenbank.h"
#include "common/datenbank/Datenbank.h"
#include "common/einstellungen/Einstellungen.h"
#include "service/database/Datenbankbauer.h"
#include "tests/support/TemporaeresProfil.h"
#include "tests/support/ports/FalscheUhr.h"
#include "tests/support/ports/SkriptDialoge.h"

#include <gtest/gtest.h>

using namespace tarimon;
using namespace tarimon::tarife;

// Each test gets a freshly built connection database containing one carrier, two zones of that
// carrier and one weekday band.
class TarifdatenDatenbankTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        umgebung.programmordner = profil.pfad("programm/");
        // The data folder here is the program folder itself, so the database lands in "programm/".
        umgebung.datenordner = profil.pfad("programm/");
        umgebung.verbindungsdatenbank = umgebung.datenordner + "Tarimon530.mdb";
        QDir().mkpath(umgebung.datenordner);
        QString pfad = umgebung.verbindungsdatenbank;
        // A failed ASSERT inside SetUp ends the test before any row is inserted.
        ASSERT_TRUE(datenbank::Datenbankbauer(umgebung).BuildNewDB(pfad, true).ok());
        auto db = Datenbank::oeffnen(pfad);
        ASSERT_TRUE(db.ok());
        // Adapts the row-count results of ausfuehren to the bool that ASSERT_TRUE expects.
        const auto ok = [](const Ergebnis<long>& e) { return e.ok(); };
        ASSERT_TRUE(ok(db->ausfuehren("INSERT INTO Carrier ([Carriername], [Netzkennzahl]) VALUES (?, ?);",
                                      {"Telekom", "01033"})));
        // Zone "Fern" carries type 1, Abrechnungsart 1, BeginnSekundenGenau 60 and
        // holiday-as-weekend 1 as literals in the SQL, and a base fee of 0.0500 as a bound
        // parameter.
        ASSERT_TRUE(ok(db->ausfuehren(
            "INSERT INTO Tarifzonen ([Tarifzone], [Tariftyp], [Carriername], [Abrechnungsart], [BeginnSekundenGenau], "
            "[SchritteSekundenGenau], [Verbindungsgrundgebühr], [FeiertageWieWochenenden], [CallByCall], "
            "[Preselection], [DirectAccess]) VALUES (?, 1, ?, 1, 60, 1, ?, 1, 1, 0, 0);",
            {"Fern", "Telekom", Geld::ausText("0.0500").value()})));
        // The second zone sets only type 0 and leaves the base fee NULL. Its name holds both kinds
        // of quote, so it must travel as a bound parameter.
        ASSERT_TRUE(
            ok(db->ausfuehren("INSERT INTO Tarifzonen ([Tarifzone], [Tariftyp], [Carriername]) VALUES (?, 0, ?);",
                              {"Ort's \"Zone\"", "Telekom"})));
        // One weekday band for "Fern" from hour 9 to hour 18 at 0.0123 per 60.5 time units.
        ASSERT_TRUE(ok(db->ausfuehren(
            "INSERT INTO [Tarifzeiten Werktage] ([Tarifzeit], [Carriername], [Tarifzone], [Beginn], [Ende], "
            "[Gebühren], [Zeiteinheit]) VALUES (?, ?, ?, ?, ?, ?, ?);",
            {"Tag", "Telekom", "Fern", Wert::byte(9), Wert::byte(18), Geld::ausText("0.0123").value(), 60.5f})));
    }

    test::TemporaeresProfil profil;
    test::FalscheUhr uhr;
    test::SkriptDialoge dialoge;
    // Declared before einstellungen and umgebung, which are initialized after it and built on top
    // of it.
    Einstellungsspeicher speicher{profil.pfad("e.db")};
    Einstellungen einstellungen{speicher, {}, {profil.pfad("programm/"), QLocale(), Land::Deutschland}};
    datenbank::Datenbankumgebung umgebung{dialoge, uhr, einstellungen};
};

TEST_F(TarifdatenDatenbankTest, ZonenBaenderUndCarrierAusDerDatei)
{
    TarifdatenDatenbank daten(umgebung.verbindungsdatenbank);
    // The lower-case carrier name still finds the zone stored as "Telekom".
    const auto zone = daten.tarifzone("telekom", "Fern"); // names compare as the engine compares text
    ASSERT_TRUE(zone.ok());
    ASSERT_TRUE(zone->has_value());
    EXPECT_EQ((*zone)->Abrechnungsart, 1);
    // The integer 60 inserted into the SQL is read back as a float.
    EXPECT_FLOAT_EQ((*zone)->BeginnSekundenGenau, 60.0f);
    EXPECT_EQ((*zone)->Verbindungsgrundgebühr, Geld::ausText("0.05"));
    EXPECT_EQ((*zone)->FeiertageWieWochenenden, 1);

    // A zone without base fee keeps its absence; quotes in names are data.
    const auto ort = daten.tarifzone("Telekom", "Ort's \"Zone\"");
    ASSERT_TRUE(ort.ok() && ort->has_value());
    EXPECT_FALSE((*ort)->Verbindungsgrundgebühr.has_value());

    struct Fall {
        int stunde;
        bool treffer;
    };
    // The band's start is inclusive and its end exclusive: hour 8 misses, 9 and 17 hit, and 18
    // misses.
    for (const Fall f : {Fall{8, false}, Fall{9, true}, Fall{17, true}, Fall{18, false}}) {
        const auto band = daten.tarifband(Tariftage::Werktage, "Telekom", "Fern", f.stunde);
        ASSERT_TRUE(band.ok());
        EXPECT_EQ(band->has_value(), f.treffer) << f.stunde;
    }
    // Hour 12 lies inside 9 to 18, so the band is dereferenced without a further check.
    const auto band = daten.tarifband(Tariftage::Werktage, "Telekom", "Fern", 12);
    EXPECT_EQ((*band)->Gebühren, Geld::ausText("0.0123"));
    EXPECT_FLOAT_EQ((*band)->Zeiteinheit, 60.5f);
    // No weekend band was inserted, so the same hour finds nothing there.
    EXPECT_FALSE(daten.tarifband(Tariftage::Wochenenden, "Telekom", "Fern", 12)->has_value());

    const auto carrier = daten.carrierliste();
    ASSERT_TRUE(carrier.ok());
    ASSERT_EQ(carrier->size(), 1);
    EXPECT_EQ(carrier->first().Netzkennzahl, "01033");
    const auto zonen = daten.tarifzonen("Telekom");
    ASSERT_TRUE(zonen.ok());
    ASSERT_EQ(zonen->size(), 2);
    // Two zones come back, and the type-0 zone comes first even though it was inserted second.
    EXPECT_EQ(zonen->first().Tariftyp, 0); // ordered by type first

    // The holiday list of a new database is the built-in one of the country.
    const auto ostermontag = daten.feiertag(QDate(2004, 4, 12));
    ASSERT_TRUE(ostermontag.ok());
    EXPECT_EQ(ostermontag->value_or(""), "Ostermontag");
    EXPECT_FALSE(daten.feiertag(QDate(2004, 4, 13))->has_value());
}

// With a path in a folder that does not exist, every query reports DatenbankNichtGefunden through
// its result.
TEST_F(TarifdatenDatenbankTest, FehlendeDateiMeldetIhrenFehler)
{
    TarifdatenDatenbank daten(profil.pfad("gibtsnicht/Tarimon530.mdb"));
    EXPECT_EQ(daten.carrierliste().fehlernummer(), fehlernr::DatenbankNichtGefunden);
    EXPECT_EQ(daten.tarifzone("A", "B").fehlernummer(), fehlernr::DatenbankNichtGefunden);
}
