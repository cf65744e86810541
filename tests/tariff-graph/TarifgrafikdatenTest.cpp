// The bands of a real connection database and tariff database as the graph
// reads them: impossible bands and units of 0 seconds left out, seconds-exact
// zones, holidays, the base fee; Internet tariffs with Null steps, names with
// quotes, the "PROVIDER" keys of the selector; and the tariff keys the counter
// passes.
#include "tariff-graph/Tarifgrafikdaten.h"

#include "common/datenbank/Datenbank.h"
#include "service/tariffs/TarifdatenDatenbank.h"
#include "service/tariffs/TarifdatenImSpeicher.h"
#include "tests/service/tariffs/Tarifdateien.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace tarimon;
using namespace tarimon::tarifgrafik;

namespace {

// Tuesday, 9 March 2004; the Saturday below is 13 March and the Sunday used later is 14 March.
const QDate Dienstag(2004, 3, 9);
const QDate Samstag(2004, 3, 13);

// Unlike the version that checks the built-in tables, this one prints the unit as a double and the
// price with six significant digits. That way a float price such as 0.01 or 0.075 prints short.
std::string kurz(const Bandliste& liste)
{
    QStringList teile;
    for (const Grafikband& b : liste.baender)
        teile << QStringLiteral("%1-%2 %3 %4 %5")
                     .arg(b.beginn)
                     .arg(b.beginn + b.stunden)
                     .arg(b.name)
                     .arg(static_cast<double>(b.einheit))
                     .arg(QString::number(static_cast<double>(b.preis), 'g', 6));
    return teile.join(u'|').toStdString();
}

class TarifgrafikdatenTest : public ::testing::Test {
protected:
    // Builds fresh databases for each test and adds carrier "Telekom" with three zones and their
    // bands. An ASSERT failure here skips the test body.
    void SetUp() override
    {
        ASSERT_TRUE(dateien.bauen()) << dateien.fehler.toStdString();
        auto db = Datenbank::oeffnen(dateien.verbindungsdatenbank());
        ASSERT_TRUE(db.ok());
        // Turns the result of an insert into a plain bool for ASSERT_TRUE.
        const auto ok = [](const Ergebnis<long>& e) { return e.ok(); };
        ASSERT_TRUE(ok(db->ausfuehren("INSERT INTO Carrier ([Carriername], [Netzkennzahl]) VALUES (?, ?);",
                                      {"Telekom", "01019"})));
        // Every zone gets type 1. The placeholders are, in order: zone, carrier, billing kind,
        // step length, base fee, and whether holidays count as weekends.
        const QString zone = "INSERT INTO Tarifzonen ([Tarifzone], [Tariftyp], [Carriername], [Abrechnungsart], "
                             "[SchritteSekundenGenau], [Verbindungsgrundgebühr], [FeiertageWieWochenenden]) "
                             "VALUES (?, 1, ?, ?, ?, ?, ?);";
        // A zone named like a built-in one: a carrier "Telekom" is not
        // "Deutsche Telekom" and keeps its own tables.
        ASSERT_TRUE(ok(db->ausfuehren(zone, {"City", "Telekom", 0, Wert(), *Geld::ausText("0.05"), 0})));
        // Billing kind 1 with a 1-second step, no base fee, and holidays treated as weekends.
        ASSERT_TRUE(ok(db->ausfuehren(zone, {"Sekunde", "Telekom", 1, 1.0f, Wert(), 1})));
        // The same with a 10-second step; this is the zone used to check how prices are converted.
        ASSERT_TRUE(ok(db->ausfuehren(zone, {"Zehn", "Telekom", 1, 10.0f, Wert(), 1})));
        // The band table is named after the day set, "Tarifzeiten Werktage" or "Tarifzeiten
        // Wochenenden".
        const QString band = "INSERT INTO [Tarifzeiten %1] ([Tarifzeit], [Carriername], [Tarifzone], [Beginn], "
                             "[Ende], [Gebühren], [Zeiteinheit]) VALUES (?, ?, ?, ?, ?, ?, ?);";
        // The hours are stored as bytes, and the price is parsed from text, so each expected price
        // is exact.
        const auto bandDazu = [&](const char* tage, const char* zonenname, Wert name, int von, int bis,
                                  const char* preis, Wert einheit) {
            return ok(db->ausfuehren(band.arg(tage), {name, "Telekom", zonenname, Wert::byte(von), Wert::byte(bis),
                                                      *Geld::ausText(preis), einheit}));
        };
        ASSERT_TRUE(bandDazu("Werktage", "City", "Tag", 8, 18, "0.04", 60.0f));
        // A band with no name; the graph names it after its hours, "18-24 Uhr".
        ASSERT_TRUE(bandDazu("Werktage", "City", Wert(), 18, 24, "0.02", 120.0f));
        ASSERT_TRUE(bandDazu("Werktage", "City", "Nacht", 0, 8, "0.01", 240.0f));
        // Bands no day holds, and a unit of 0 or none: left out.
        ASSERT_TRUE(bandDazu("Werktage", "City", "Rückwärts", 20, 6, "0.01", 60.0f));
        ASSERT_TRUE(bandDazu("Werktage", "City", "Leer", 5, 5, "0.01", 60.0f));
        // The end lies past 24.
        ASSERT_TRUE(bandDazu("Werktage", "City", "Zu lang", 22, 30, "0.01", 60.0f));
        // A unit of 0 seconds, and below a unit that is Null; neither band may appear.
        ASSERT_TRUE(bandDazu("Werktage", "City", "Ohne Einheit", 3, 4, "0.01", 0.0f));
        ASSERT_TRUE(bandDazu("Werktage", "City", "Null-Einheit", 4, 5, "0.01", Wert()));
        ASSERT_TRUE(bandDazu("Wochenenden", "City", "Wochenende", 0, 24, "0.01", 300.0f));
        // Both step zones charge 0.06 per 60 s on weekdays; the result shows how each step length
        // changes that.
        ASSERT_TRUE(bandDazu("Werktage", "Sekunde", "Tag", 0, 24, "0.06", 60.0f));
        ASSERT_TRUE(bandDazu("Werktage", "Zehn", "Tag", 0, 24, "0.06", 60.0f));
        ASSERT_TRUE(bandDazu("Wochenenden", "Zehn", "Frei", 0, 24, "0.03", 60.0f));
    }

    tarife::test::Tarifdateien dateien;
};

} // namespace

TEST_F(TarifgrafikdatenTest, ZoneAusDerVerbindungsdatenbank)
{
    tarife::TarifdatenDatenbank tabellen(dateien.verbindungsdatenbank());
    Tarifgrafikdaten daten(tabellen, dateien.tarifdatenbank());
    const auto e = daten.baender(Tarifwahl::aus("Telekom\\Inlandstarife\\City"), 1, Dienstag, {});
    ASSERT_EQ(e.status, Bandstatus::Gefunden);
    // Bands come back sorted by their start, although they were inserted with Tag first.
    EXPECT_EQ(kurz(e.liste), "0-8 Nacht 240 0.01|8-18 Tag 60 0.04|18-24 18-24 Uhr 120 0.02");
    // The base fee comes from the zone row.
    EXPECT_EQ(e.liste.grundgebuehr, *Geld::ausText("0.05"));
    // The prefix comes from the Carrier table.
    EXPECT_EQ(e.liste.netzkennzahl, "01019");
    EXPECT_TRUE(e.liste.mitEinheitenlaengen); // SchritteSekundenGenau is Null
    EXPECT_FALSE(e.liste.internettarif);

    // Saturday, and a holiday on a weekday of a zone whose holidays are weekdays.
    EXPECT_EQ(kurz(daten.baender(Tarifwahl::aus("Telekom\\Inlandstarife\\City"), 2, Samstag, {}).liste),
              "0-24 Wochenende 300 0.01");
    // Day type 3 on a Tuesday gives the weekday bands, because City was stored with holidays not
    // counted as weekends.
    EXPECT_EQ(kurz(daten.baender(Tarifwahl::aus("Telekom\\Inlandstarife\\City"), 3, Dienstag, {}).liste),
              "0-8 Nacht 240 0.01|8-18 Tag 60 0.04|18-24 18-24 Uhr 120 0.02");
    // Day type 3 on a Saturday gives the weekend bands, so the date also decides which table a
    // holiday uses.
    EXPECT_EQ(kurz(daten.baender(Tarifwahl::aus("Telekom\\Inlandstarife\\City"), 3, Samstag, {}).liste),
              "0-24 Wochenende 300 0.01");
}

TEST_F(TarifgrafikdatenTest, SekundengenaueZonen)
{
    tarife::TarifdatenDatenbank tabellen(dateien.verbindungsdatenbank());
    Tarifgrafikdaten daten(tabellen, dateien.tarifdatenbank());
    // A step of 1 second: unit and price as stored; of 10 seconds: the step
    // and its price. Neither offers unit lengths.
    const auto sekunde = daten.baender(Tarifwahl::aus("Telekom\\Inlandstarife\\Sekunde"), 1, Dienstag, {});
    // With a 1-second step, the unit and price stay as stored.
    EXPECT_EQ(kurz(sekunde.liste), "0-24 Tag 60 0.06");
    EXPECT_FALSE(sekunde.liste.mitEinheitenlaengen);
    const auto zehn = daten.baender(Tarifwahl::aus("Telekom\\Inlandstarife\\Zehn"), 1, Dienstag, {});
    // With a 10-second step, the unit becomes 10 s and the price 0.06 × 10 / 60 = 0.01.
    EXPECT_EQ(kurz(zehn.liste), "0-24 Tag 10 0.01");
    EXPECT_FALSE(zehn.liste.mitEinheitenlaengen);
    // Holidays like weekends.
    EXPECT_EQ(kurz(daten.baender(Tarifwahl::aus("Telekom\\Inlandstarife\\Zehn"), 3, Dienstag, {}).liste),
              "0-24 Frei 10 0.005");
}

TEST_F(TarifgrafikdatenTest, FehlendeZoneUndFehlendeDatei)
{
    tarife::TarifdatenDatenbank tabellen(dateien.verbindungsdatenbank());
    Tarifgrafikdaten daten(tabellen, dateien.tarifdatenbank());
    // A zone absent from the database.
    EXPECT_EQ(daten.baender(Tarifwahl::aus("Telekom\\Inlandstarife\\Weg"), 1, Dienstag, {}).status,
              Bandstatus::NichtEnthalten);
    // Neither file exists; every lookup that needs them reports NichtEnthalten instead of failing
    // differently.
    tarife::TarifdatenDatenbank ohneDatei(dateien.datenordner + "Gibtsnicht.mdb");
    Tarifgrafikdaten ohne(ohneDatei, dateien.datenordner + "Gibtsnicht.dat");
    EXPECT_EQ(ohne.baender(Tarifwahl::aus("Telekom\\Inlandstarife\\City"), 1, Dienstag, {}).status,
              Bandstatus::NichtEnthalten);
    // A key with a single part is looked up as an Internet tariff.
    EXPECT_EQ(ohne.baender(Tarifwahl::aus("Nordnetz"), 1, Dienstag, {}).status, Bandstatus::NichtEnthalten);
    // The built-in carriers need no file.
    EXPECT_EQ(
        ohne.baender(Tarifwahl::aus("Deutsche Telekom\\Inlandstarife\\City"), 1, Dienstag, {}).liste.baender.size(), 3);
}

TEST_F(TarifgrafikdatenTest, Tagtyp)
{
    tarife::TarifdatenDatenbank tabellen(dateien.verbindungsdatenbank());
    Tarifgrafikdaten daten(tabellen, dateien.tarifdatenbank());
    {
        auto db = Datenbank::oeffnen(dateien.verbindungsdatenbank());
        ASSERT_TRUE(db.ok());
        // Any row for that date is removed first, so the insert below works whatever the built
        // database already holds.
        ASSERT_TRUE(db->ausfuehren("DELETE FROM Feiertage WHERE [Datum]=?;", {Wert(QDate(2004, 3, 10))}).ok());
        ASSERT_TRUE(db->ausfuehren("INSERT INTO Feiertage ([Datum], [Feiertag]) VALUES (?, ?);",
                                   {Wert(QDate(2004, 3, 10)), "Testtag"})
                        .ok());
    }
    struct Fall {
        QDate tag;
        int tagtyp;
    };
    // Tuesday, the holiday Wednesday, Saturday and Sunday give 1, 3, 2 and 2.
    for (const Fall f :
         {Fall{Dienstag, 1}, Fall{QDate(2004, 3, 10), 3}, Fall{Samstag, 2}, Fall{QDate(2004, 3, 14), 2}}) {
        const Tagtypergebnis t = daten.tagtyp(f.tag);
        EXPECT_EQ(t.tagtyp, f.tagtyp) << f.tag.toString().toStdString();
        EXPECT_FALSE(t.kalenderFehlt);
    }
    // Without the connection database, the calendar is reported missing, but the day type still
    // follows the weekday: Tuesday 1, Saturday 2.
    tarife::TarifdatenDatenbank ohneDatei(dateien.datenordner + "Gibtsnicht.mdb");
    Tarifgrafikdaten ohne(ohneDatei, dateien.tarifdatenbank());
    EXPECT_EQ(ohne.tagtyp(Dienstag).tagtyp, 1);
    EXPECT_TRUE(ohne.tagtyp(Dienstag).kalenderFehlt);
    EXPECT_EQ(ohne.tagtyp(Samstag).tagtyp, 2);
}

TEST_F(TarifgrafikdatenTest, Internettarife)
{
    tarife::Providerzeile p;
    // The quote in the name checks that the name reaches the lookup intact.
    p.Providername = "Nord\"netz";
    p.Verbindungsentgelt = *Geld::ausText("0.1");
    ASSERT_TRUE(dateien.providerEinfuegen(p).ok());
    // minuten becomes the time unit in minutes and takt the billing step in seconds; either may be
    // absent.
    const auto band = [](int von, int bis, const char* preis, std::optional<std::int32_t> minuten,
                         std::optional<float> takt) {
        tarife::Providerband b;
        b.Beginn = von;
        b.Ende = bis;
        b.Gebühren = *Geld::ausText(preis);
        b.Zeiteinheit = minuten;
        b.Abrechnungstakt = takt;
        return b;
    };
    using tarife::Tariftage;
    // No step: billed per minute at 0.6.
    ASSERT_TRUE(dateien.bandEinfuegen(Tariftage::Werktage, p.Providername, band(18, 24, "0.6", 1, std::nullopt)).ok());
    // A step of 0: also billed per minute, at 1.2.
    ASSERT_TRUE(dateien.bandEinfuegen(Tariftage::Werktage, p.Providername, band(0, 9, "1.2", 1, 0.0f)).ok());
    // A 10-second step: the unit becomes 10 s and the price 0.9 × 10 / 60 = 0.15.
    ASSERT_TRUE(dateien.bandEinfuegen(Tariftage::Werktage, p.Providername, band(9, 18, "0.9", 1, 10.0f)).ok());
    // No minutes to divide by, and bands no day holds.
    ASSERT_TRUE(dateien.bandEinfuegen(Tariftage::Werktage, p.Providername, band(2, 3, "0.9", 0, 10.0f)).ok());
    // No time unit, so there are no minutes to divide by; this band is left out.
    ASSERT_TRUE(
        dateien.bandEinfuegen(Tariftage::Werktage, p.Providername, band(3, 4, "0.9", std::nullopt, 10.0f)).ok());
    // An empty band from 23 to 23, which is left out.
    ASSERT_TRUE(dateien.bandEinfuegen(Tariftage::Werktage, p.Providername, band(23, 23, "0.9", 1, 10.0f)).ok());
    // 0.3 per 2 minutes with 30-second steps gives 0.3 × 30 / 120 = 0.075 per step.
    ASSERT_TRUE(dateien.bandEinfuegen(Tariftage::Wochenenden, p.Providername, band(0, 24, "0.3", 2, 30.0f)).ok());

    tarife::TarifdatenDatenbank tabellen(dateien.verbindungsdatenbank());
    Tarifgrafikdaten daten(tabellen, dateien.tarifdatenbank());
    // The plain name and the selector's "PROVIDER" form must give the same bands.
    for (const QString& schluessel : {QString("Nord\"netz"), QString("PROVIDERNord\"netz")}) {
        const auto e = daten.baender(Tarifwahl::aus(schluessel), 1, Dienstag, {});
        ASSERT_EQ(e.status, Bandstatus::Gefunden) << schluessel.toStdString();
        // Null and 0 steps bill per minute; the price is per step.
        EXPECT_EQ(kurz(e.liste), "0-9 0-9 Uhr 60 1.2|9-18 9-18 Uhr 10 0.15|18-24 18-24 Uhr 60 0.6");
        EXPECT_TRUE(e.liste.internettarif);
        EXPECT_TRUE(e.liste.mitEinheitenlaengen);
        // The base fee is the provider's connection charge.
        EXPECT_EQ(e.liste.grundgebuehr, *Geld::ausText("0.1"));
    }
    EXPECT_EQ(kurz(daten.baender(Tarifwahl::aus("Nord\"netz"), 2, Samstag, {}).liste), "0-24 0-24 Uhr 30 0.075");
    // An unknown provider is not found.
    EXPECT_EQ(daten.baender(Tarifwahl::aus("Südnetz"), 1, Dienstag, {}).status, Bandstatus::NichtEnthalten);
}

TEST(Tarifwahl, SchluesselDesZaehlersUndDesAuswahlbaums)
{
    struct Fall {
        const char* schluessel;
        const char* carrier;
        const char* zone;
        bool internettarif;
        const char* ueberschrift;
    };
    // A key with three parts is carrier, category and zone. The AktivPlus and T-Net 100 forms for
    // Deutsche Telekom map to the long zone name of the built-in table. A key with one part is an
    // Internet tariff, with any "PROVIDER" prefix removed.
    const Fall faelle[] = {
        {"Deutsche Telekom\\Inlandstarife\\City", "Deutsche Telekom", "City", false, "Deutsche Telekom (City)"},
        {"Deutsche Telekom\\Inlandstarife\\City (AktivPlus)", "Deutsche Telekom",
         "City (AktivPlus, xxl, T-Net 100, T-ISDN 100)", false,
         "Deutsche Telekom (City (AktivPlus, xxl, T-Net 100, T-ISDN 100))"},
        {"Deutsche Telekom\\Inlandstarife\\City (T-Net 100)", "Deutsche Telekom",
         "City (AktivPlus, xxl, T-Net 100, T-ISDN 100)", false,
         "Deutsche Telekom (City (AktivPlus, xxl, T-Net 100, T-ISDN 100))"},
        {"Deutsche Telekom\\Inlandstarife\\Deutschland (AktivPlus)", "Deutsche Telekom",
         "Deutschland (AktivPlus, xxl, T-Net 100, T-ISDN 100)", false,
         "Deutsche Telekom (Deutschland (AktivPlus, xxl, T-Net 100, T-ISDN 100))"},
        {"Deutsche Telekom\\Inlandstarife\\Deutschland (T-Net 100)", "Deutsche Telekom",
         "Deutschland (AktivPlus, xxl, T-Net 100, T-ISDN 100)", false,
         "Deutsche Telekom (Deutschland (AktivPlus, xxl, T-Net 100, T-ISDN 100))"},
        // Other carriers keep their zone names.
        {"Telekom\\Inlandstarife\\City (AktivPlus)", "Telekom", "City (AktivPlus)", false,
         "Telekom (City (AktivPlus))"},
        {"Nordnetz", "Nordnetz", "", true, "Nordnetz"},
        {"PROVIDERPTA", "PTA", "", true, "PTA"},
    };
    for (const Fall& f : faelle) {
        const Tarifwahl w = Tarifwahl::aus(QString::fromUtf8(f.schluessel));
        EXPECT_EQ(w.carrier, QString::fromUtf8(f.carrier)) << f.schluessel;
        EXPECT_EQ(w.zone, QString::fromUtf8(f.zone)) << f.schluessel;
        EXPECT_EQ(w.internettarif, f.internettarif) << f.schluessel;
        // The heading is "carrier (zone)", or just the carrier when the zone is empty.
        EXPECT_EQ(w.ueberschrift(), QString::fromUtf8(f.ueberschrift)) << f.schluessel;
    }
    // The mapped key reaches the AktivPlus tables.
    tarife::TarifdatenImSpeicher leer;
    // Empty tables and no file, so only the built-in tables can answer.
    Tarifgrafikdaten daten(leer, QString());
    const auto e = daten.baender(Tarifwahl::aus("Deutsche Telekom\\Inlandstarife\\City (AktivPlus)"), 1, Dienstag, {});
    ASSERT_EQ(e.liste.baender.size(), 3);
    // The middle band comes from the AktivPlus table, so the mapped zone name was used.
    EXPECT_EQ(e.liste.baender[1].name, "Tag (AktivPlus)");
}
