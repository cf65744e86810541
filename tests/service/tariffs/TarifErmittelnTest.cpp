// Day types and the tariff lookup of carriers from the tariff tables: bands at
// their boundaries, holidays, seconds-exact zones, missing and unusable tariff
// times, price captions and the zone parameters of a recording.
#include "TarifTesthilfen.h"

#include "service/tariffs/Tariftexte.h"

#include <gtest/gtest.h>

namespace tarimon::tarife::test {
namespace {

// ---- day type ---------------------------------------------------------------

struct Tagfall {
    // ISO date string, parsed with Qt::ISODate below; a string that does not parse gives an
    // invalid QDate rather than a test failure at this point.
    const char* datum;
    Land land;
    // Expected day-type code as the table's rows pair it with dates, e.g. Tuesday 2004-06-15 gives
    // 1, Saturday 2004-06-19 gives 2, Christmas Eve gives 3 and 2004-12-28 in Germany gives 5.
    int tagtarif;
    // Expected IsFeiertag text; the empty string marks an ordinary day without a name.
    const char16_t* name;
};

class TagtypTest : public ::testing::TestWithParam<Tagfall> {};

TEST_P(TagtypTest, klassifiziertDenTag)
{
    const Tagfall& f = GetParam();
    // The country goes in twice: to the recording, whose daten are handed to bestimmen as the
    // calendar source, and to bestimmen itself.
    Aufzeichnung a(f.land);
    const Tagtyp typ =
        Tagtypbestimmung::bestimmen(QDate::fromString(QString::fromLatin1(f.datum), Qt::ISODate), f.land, a.daten);
    EXPECT_EQ(typ.tagtarif, f.tagtarif);
    EXPECT_EQ(typ.IsFeiertag, QString::fromUtf16(f.name));
}

// The same date can differ by country: 2004-12-28 is 5 in Germany but 1 in Austria and
// Switzerland, 2003-12-27 is 3 with a Christmas name in Germany but a plain weekend 2 in Austria,
// and 6 January is a holiday only in Austria.
INSTANTIATE_TEST_SUITE_P(
    Tabelle, TagtypTest,
    ::testing::Values(Tagfall{"2004-06-15", Land::Deutschland, 1, u""}, // Tuesday
                      Tagfall{"2004-06-19", Land::Deutschland, 2, u""}, // Saturday
                      Tagfall{"2004-06-20", Land::Schweiz, 2, u""},
                      Tagfall{"2004-12-24", Land::Deutschland, 3, u"Heiligabend"},
                      Tagfall{"2004-12-26", Land::Deutschland, 3, u"2. Weihnachtsfeiertag"}, // a Sunday
                      Tagfall{"2004-12-28", Land::Deutschland, 5, u"Werktag in der Weihnachtszeit"},
                      Tagfall{"2003-12-27", Land::Deutschland, 3, u"Wochenende in der Weihnachtszeit"},
                      Tagfall{"2004-12-30", Land::Deutschland, 5, u"Werktag in der Weihnachtszeit"},
                      Tagfall{"2004-12-31", Land::Deutschland, 3, u"Silvester"},
                      Tagfall{"2005-12-27", Land::Deutschland, 5, u"Werktag in der Weihnachtszeit"},
                      Tagfall{"2004-12-28", Land::Oesterreich, 1, u""}, Tagfall{"2004-12-28", Land::Schweiz, 1, u""},
                      Tagfall{"2003-12-27", Land::Oesterreich, 2, u""},
                      Tagfall{"2004-01-06", Land::Oesterreich, 3, u"Heilige Drei Könige"},
                      Tagfall{"2004-01-06", Land::Deutschland, 1, u""},
                      Tagfall{"2006-05-01", Land::Deutschland, 1, u""})); // beyond the list

TEST(Tagtyp, ohneLesbarenKalenderGeltenDieRegelnOhneFeiertage)
{
    TarifdatenImSpeicher daten;
    daten.feiertagHinzufuegen(QDate(2004, 12, 28), u"Feiertag"_s);
    // With the calendar unreadable, 28 December still gets the rule-based 5 and its Christmas name
    // instead of the stored "Feiertag", while 24 December drops to a plain weekday 1 with no name,
    // so named holidays come only from the readable table.
    daten.fehlerSetzen(Fehler{fehlernr::DatenbankNichtGefunden, u"fehlt"_s});
    EXPECT_EQ(Tagtypbestimmung::bestimmen(QDate(2004, 12, 28), Land::Deutschland, daten),
              (Tagtyp{5, u"Werktag in der Weihnachtszeit"_s}));
    EXPECT_EQ(Tagtypbestimmung::bestimmen(QDate(2004, 12, 24), Land::Deutschland, daten), (Tagtyp{1, {}}));
}

// ---- tariff tables ------------------------------------------------------------

// A carrier from the tables: "Fern" has a nameless night band, a day band and
// an evening band up to 24 on weekdays, one band on weekends; "Lücke" lacks
// the hours 7 and 8; "Sekunde" bills in 10-second steps.
class Datenbanktarif : public ::testing::Test {
protected:
    // One recording per test; its daten, zaehler, auswahl and protokoll are what every test of
    // this fixture reads and changes.
    Aufzeichnung a;

    void SetUp() override
    {
        a.daten.carrierHinzufuegen(u"Telekom"_s, u"01033"_s);
        zone(u"Fern"_s, 0, 0, 0, {}, 0);
        band(Tariftage::Werktage, u"Fern"_s, 0, 8, {}, "0.05", 120);
        band(Tariftage::Werktage, u"Fern"_s, 8, 18, u"Tag"_s, "0.061", 60);
        band(Tariftage::Werktage, u"Fern"_s, 8, 18, u"Doppelt"_s, "0.5", 10); // overlaps: the first row wins
        band(Tariftage::Werktage, u"Fern"_s, 18, 24, u"Abend"_s, "0.04", 90);
        band(Tariftage::Wochenenden, u"Fern"_s, 0, 24, u"Wochenende"_s, "0.03", 180);
        zone(u"Lücke"_s, 0, 0, 0, {}, 0);
        band(Tariftage::Werktage, u"Lücke"_s, 0, 7, u"Nacht"_s, "0.02", 60);
        band(Tariftage::Werktage, u"Lücke"_s, 9, 24, u"Tag"_s, "0.1", 60);
    }

    // abrechnungsart 1 is the value the per-second tests use, together with start seconds and step
    // seconds; feiertageWieWochenenden 1 sends holidays to the weekend bands.
    void zone(const QString& name, int abrechnungsart, float beginn, float schritte, std::optional<Geld> grund,
              int feiertageWieWochenenden)
    {
        Tarifzonenzeile z;
        z.Carriername = u"Telekom"_s;
        z.Tarifzone = name;
        z.Abrechnungsart = abrechnungsart;
        z.BeginnSekundenGenau = beginn;
        z.SchritteSekundenGenau = schritte;
        z.Verbindungsgrundgebühr = grund;
        z.FeiertageWieWochenenden = feiertageWieWochenenden;
        a.daten.zoneHinzufuegen(z);
    }

    // Band rows are {start hour, end hour, name, price, seconds per unit}; zeiteinheit ends up as
    // slEinheitSekunden, e.g. 120 for the night band.
    void band(Tariftage tage, const QString& zone, int beginn, int ende, const QString& name, const char* gebuehren,
              float zeiteinheit)
    {
        a.daten.bandHinzufuegen(tage, u"Telekom"_s, zone, {beginn, ende, name, geld(gebuehren), zeiteinheit});
    }
};

struct Bandfall {
    const char* zeit;
    // Expected sTarifzeit; the nameless night band shows up as a caption built from its hours, "(0
    // bis 8 Uhr-Tarif)".
    const char16_t* tarif;
    float sekunden;
    float preis;
};

// Each parameter row runs on a fresh fixture, so SetUp rebuilds the tables for every case.
class BandTest : public Datenbanktarif, public ::testing::WithParamInterface<Bandfall> {};

TEST_P(BandTest, findetDasBandDerStunde)
{
    const Bandfall& f = GetParam();
    ASSERT_TRUE(a.beginnen(u"Telekom"_s, u"Fern"_s, zeit(f.zeit)).ok());
    EXPECT_EQ(a.z().sTarifzeit, QString::fromUtf16(f.tarif));
    EXPECT_EQ(a.z().slEinheitSekunden, f.sekunden);
    EXPECT_EQ(a.z().slEinheitPreis, f.preis);
}

// Start hours count in and end hours out: 07:59:59 is still night, 08:00:00 is day and 23:59:59
// falls in the band ending at 24; the Thursday holiday 2004-05-20 keeps weekday rates because
// "Fern" was made with feiertageWieWochenenden 0, while the holiday on a Sunday takes the weekend
// band.
INSTANTIATE_TEST_SUITE_P(
    Grenzen, BandTest,
    ::testing::Values(Bandfall{"2004-06-15T00:00:00", u"(0 bis 8 Uhr-Tarif)", 120, 0.05f},
                      Bandfall{"2004-06-15T07:59:59", u"(0 bis 8 Uhr-Tarif)", 120, 0.05f},
                      Bandfall{"2004-06-15T08:00:00", u"Tag", 60, 0.061f},
                      Bandfall{"2004-06-15T17:59:59", u"Tag", 60, 0.061f},
                      Bandfall{"2004-06-15T18:00:00", u"Abend", 90, 0.04f},
                      Bandfall{"2004-06-15T23:59:59", u"Abend", 90, 0.04f},
                      Bandfall{"2004-06-19T12:00:00", u"Wochenende", 180, 0.03f},
                      Bandfall{"2004-12-28T12:00:00", u"Tag", 60, 0.061f},          // day type 5: weekday times
                      Bandfall{"2004-05-20T12:00:00", u"Tag", 60, 0.061f},          // holiday, weekday rates
                      Bandfall{"2004-12-26T12:00:00", u"Wochenende", 180, 0.03f})); // holiday on a Sunday

// Same Thursday holiday as in the band table, but this zone has the flag set to 1, so the weekend
// band wins over the weekday band.
TEST_F(Datenbanktarif, feiertagWieWochenendeNimmtDieWochenendzeiten)
{
    zone(u"Frei"_s, 0, 0, 0, {}, 1);
    band(Tariftage::Werktage, u"Frei"_s, 0, 24, u"Werktag"_s, "0.1", 60);
    band(Tariftage::Wochenenden, u"Frei"_s, 0, 24, u"Wochenende"_s, "0.01", 60);
    ASSERT_TRUE(a.beginnen(u"Telekom"_s, u"Frei"_s, zeit("2004-05-20T12:00:00")).ok()); // Thursday holiday
    EXPECT_EQ(a.z().sTarifzeit, u"Wochenende"_s);
}

TEST_F(Datenbanktarif, preisanzeigeJeLand)
{
    ASSERT_TRUE(a.beginnen(u"Telekom"_s, u"Fern"_s, zeit("2004-06-15T12:00:00")).ok());
    EXPECT_EQ(a.z().sPreisAnzeige, u"6,1 Cent pro Durchlauf:"_s);

    struct Fall {
        Land land;
        float preis;
        const char16_t* text;
    };
    // Traced captions: in Germany 0.061 shows as cents with one decimal and 1.5 as euros with two;
    // Austria shows 0.0811 as euros rounded to 0,08; Switzerland shows 0.25 as Rappen and 1234.5
    // as francs with an apostrophe grouping thousands.
    for (const Fall& f : {Fall{Land::Deutschland, 0.061f, u"6,1 Cent pro Durchlauf:"},
                          Fall{Land::Schweiz, 0.25f, u"25 Rp. pro Durchlauf:"},
                          Fall{Land::Oesterreich, 0.0811f, u"0,08 € pro Durchlauf:"},
                          Fall{Land::Deutschland, 1.5f, u"1,50 € pro Durchlauf:"},
                          Fall{Land::Schweiz, 1234.5f, u"Fr. 1'234.50 pro Durchlauf:"}}) {
        EXPECT_EQ(Tariftexte::preisanzeige(f.preis, Aufzeichnung::formatFuer(f.land)), QString::fromUtf16(f.text));
    }
}

TEST_F(Datenbanktarif, fehlendeTarifzeitZeigtDenHinweisFuerDieStunde)
{
    // 07:30 on a Tuesday falls in the gap between the 0 to 7 and 9 to 24 bands of "Lücke", so no
    // band matches.
    ASSERT_TRUE(a.beginnen(u"Telekom"_s, u"Lücke"_s, zeit("2004-06-15T07:30:00")).ok());
    EXPECT_EQ(a.z().slEinheitSekunden, einheit::KeinTarif);
    EXPECT_EQ(a.z().sPreisAnzeige, u"Tarifzeit fehlt!"_s);
    ASSERT_EQ(a.protokoll.hinweise.size(), 1);
    EXPECT_EQ(a.protokoll.hinweise[0].first, Hinweisart::TarifzeitFehlt);
    // The hint names the missing hour window and the carrier, and is logged exactly once per
    // start.
    EXPECT_EQ(a.protokoll.hinweise[0].second,
              u"Für den Zeitraum zwischen 7 und 8 Uhr wurden keine Telekom-Telefontarife definiert! Vantor Tarimon "
              "kann daher in der aktuellen Stunde keine Telefongebühren berechnen.\n\nBitte geben Sie im Vantor "
              "Tarimon-Startfenster unter \"Eigenschaften von Telekom\" die fehlende Tarifzeit für die aktuelle Stunde "
              "an. Stellen Sie dabei sicher, dass alle Tarifzeiten zusammen einen ganzen Tag von 0 bis 24 Uhr "
              "lückenlos abdecken, und zwar sowohl für Werktage als auch für Wochenenden."_s);
}

TEST_F(Datenbanktarif, sekundengenaueZoneRechnetDenSchrittpreis)
{
    // Per-second zone: charging per step from 60 seconds on, 10-second steps and a connection base
    // fee of 0.1.
    zone(u"Sekunde"_s, 1, 60, 10, geld("0.1"), 0);
    band(Tariftage::Werktage, u"Sekunde"_s, 0, 24, u"Tag"_s, "0.05", 60);
    ASSERT_TRUE(a.beginnen(u"Telekom"_s, u"Sekunde"_s, zeit("2004-06-15T12:00:00")).ok());
    EXPECT_TRUE(a.z().IsSekundengenau);
    EXPECT_EQ(a.z().lBeginnSekundengenau, 60);
    EXPECT_EQ(a.z().cGrundgebühr, geld("0.1"));
    EXPECT_EQ(a.z().slEinheitSekunden, 10.0f);
    // The band price per 60 seconds is scaled to one 10-second step: 0.05 * 10 / 60, about
    // 0.00833, and the unit length becomes the step, not the band's 60.
    EXPECT_EQ(a.z().slEinheitPreis, static_cast<float>(0.05 * 10 / 60));
    EXPECT_EQ(a.z().sTarifHinweis, u"Diese Verbindung wird in 10-Sekundeneinheiten abgerechnet."_s);
    EXPECT_EQ(a.z().sEinheitenBeschriftung, u"Schritte à 10 sek:"_s);
    EXPECT_FALSE(a.z().fEinheitenwarnungAus);
    // The caption is not a unit price here; it stays as it was.
    EXPECT_TRUE(a.z().sPreisAnzeige.isEmpty());
}

TEST_F(Datenbanktarif, sekundengenauInSchrittenVonEinerSekunde)
{
    // With a step of 1 second the hint and caption switch to the per-second wording, and the unit
    // warning and the progress bar are turned off.
    zone(u"Sekunde"_s, 1, 0, 1, {}, 0);
    band(Tariftage::Werktage, u"Sekunde"_s, 0, 24, u"Tag"_s, "0.02", 60);
    ASSERT_TRUE(a.beginnen(u"Telekom"_s, u"Sekunde"_s, zeit("2004-06-15T12:00:00")).ok());
    EXPECT_EQ(a.z().sTarifHinweis, u"Diese Verbindung wird sekundengenau abgerechnet."_s);
    EXPECT_EQ(a.z().sEinheitenBeschriftung, u"Verbindungssekunden:"_s);
    EXPECT_TRUE(a.z().fEinheitenwarnungAus);
    EXPECT_TRUE(a.z().fFortschrittVerborgen);
    a.tick(41);
    // After tick 41 the unit display counts connected seconds rather than units.
    EXPECT_EQ(a.zaehler.Einheitenanzeige(), u"41"_s); // seconds connected
}

// A carrier named "Telekom" is part of the text "Deutsche Telekom PTA swisscom"
// but not built in: its zone parameters must be read.
TEST_F(Datenbanktarif, teilnameEinesEingebautenCarriersLiestDieZonenparameter)
{
    // Written as 0.0990 but compared with 0.099 below, since Geld compares by amount.
    zone(u"Takt"_s, 1, 30, 1, geld("0.0990"), 0);
    band(Tariftage::Werktage, u"Takt"_s, 0, 24, u"Tag"_s, "0.012", 60);
    ASSERT_TRUE(a.beginnen(u"Telekom"_s, u"Takt"_s, zeit("2004-06-15T12:00:00")).ok());
    EXPECT_TRUE(a.z().IsSekundengenau);
    EXPECT_EQ(a.z().lBeginnSekundengenau, 30);
    EXPECT_EQ(a.z().cGrundgebühr, geld("0.099"));
    a.tick(0);
    // At tick 0 the base fee is already part of cGesamt on top of the telephone charges.
    EXPECT_EQ(a.z().cGesamt, a.z().cTelefongebühren + geld("0.099"));
}

// A band with zeiteinheit 0 and a per-second zone with step 0 are both rejected as unusable
// instead of being divided by.
TEST_F(Datenbanktarif, zeiteinheitNullIstUnbrauchbarUndTeiltNieDurchNull)
{
    zone(u"Null"_s, 0, 0, 0, {}, 0);
    band(Tariftage::Werktage, u"Null"_s, 0, 24, u"Tag"_s, "0.1", 0);
    zone(u"SchrittNull"_s, 1, 0, 0, {}, 0);
    band(Tariftage::Werktage, u"SchrittNull"_s, 0, 24, u"Tag"_s, "0.1", 60);
    for (const QString& z : {u"Null"_s, u"SchrittNull"_s}) {
        Aufzeichnung b;
        b.daten = a.daten;
        // Each zone runs in its own recording with a copy of the tables, so the single-hint check
        // counts only that zone's hints.
        ASSERT_TRUE(b.beginnen(u"Telekom"_s, z, zeit("2004-06-15T12:00:00")).ok());
        EXPECT_EQ(b.z().slEinheitSekunden, einheit::KeinTarif);
        EXPECT_EQ(b.z().sPreisAnzeige, u"Tarifzeit ungültig!"_s);
        ASSERT_EQ(b.protokoll.hinweise.size(), 1);
        EXPECT_EQ(b.protokoll.hinweise[0].first, Hinweisart::TarifzeitUngueltig);
        b.laufen(0, 600);
        // After 600 seconds without a usable tariff the remaining time holds 32000 and nothing has
        // been charged.
        EXPECT_EQ(b.z().lRestzeit, 32000);
        EXPECT_TRUE(b.z().cGesamt.istNull());
    }
}

TEST_F(Datenbanktarif, unlesbareTabellenBehaltenDenTarif)
{
    // Begun at 17:59 inside the "Tag" band, one minute before the evening band would take over.
    ASSERT_TRUE(a.beginnen(u"Telekom"_s, u"Fern"_s, zeit("2004-06-15T17:59:00")).ok());
    a.daten.fehlerSetzen(Fehler{fehlernr::DatenbankNichtGefunden, u"weg"_s});
    // The hour change fails with the table error, and the recording keeps the day band's name,
    // unit and price instead of switching to "Abend".
    const Erfolg e = a.zaehler.TarifErmitteln(modus::Stundenwechsel, a.auswahl, zeit("2004-06-15T18:00:00"));
    ASSERT_FALSE(e.ok());
    EXPECT_EQ(e.fehlernummer(), fehlernr::DatenbankNichtGefunden);
    EXPECT_EQ(a.z().sTarifzeit, u"Tag"_s);
    EXPECT_EQ(a.z().slEinheitSekunden, 60.0f);
    EXPECT_EQ(a.z().slEinheitPreis, 0.061f);
}

TEST_F(Datenbanktarif, ohneCarrierIstKeinTarifBekannt)
{
    // Without carrier and zone no band is sought, so the unit is KeinTarif but, unlike a gap in
    // the tables, no hint is logged.
    ASSERT_TRUE(a.beginnen(QString(), QString(), zeit("2004-06-15T12:00:00")).ok());
    EXPECT_EQ(a.z().slEinheitSekunden, einheit::KeinTarif);
    EXPECT_TRUE(a.protokoll.hinweise.isEmpty());
}

TEST_F(Datenbanktarif, umMitternachtGiltDerTagtypDesNeuenTages)
{
    // Friday 23:59 -> Saturday 0:00: the weekend band applies from midnight on.
    ASSERT_TRUE(a.beginnen(u"Telekom"_s, u"Fern"_s, zeit("2004-06-18T23:59:00")).ok());
    EXPECT_EQ(a.z().sTarifzeit, u"Abend"_s);
    // 120 seconds from Friday 23:59 cross midnight; sTarifverlauf lists each band the recording
    // went through, in order, joined by ", ".
    a.laufen(0, 120);
    EXPECT_EQ(a.auswahl.tagtarif, 2);
    EXPECT_EQ(a.z().sTarifzeit, u"Wochenende"_s);
    EXPECT_EQ(a.z().sTarifverlauf, u"Abend, Wochenende"_s);

    // Into a holiday, the name comes along.
    Aufzeichnung b;
    // b copies a's tables; starting 2004-12-23 23:59:30 and running 100 seconds crosses into 24
    // December, a named holiday with day type 3.
    b.daten = a.daten;
    ASSERT_TRUE(b.beginnen(u"Telekom"_s, u"Fern"_s, zeit("2004-12-23T23:59:30")).ok());
    b.laufen(0, 100);
    EXPECT_EQ(b.auswahl.tagtarif, 3);
    EXPECT_EQ(b.auswahl.IsFeiertag, u"Heiligabend"_s);
}

} // namespace
} // namespace tarimon::tarife::test
