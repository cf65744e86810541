// The carriers of a real connection database: an import is whole or
// nothing, every edit that writes several rows is one transaction, and a
// zone whose key changes takes its bands and the connection targets along.
#include "Carrierfixture.h"

#include "service/detection/Verbindungsziele.h"

#include <QDir>

namespace tarimon::carrier::test {
namespace {

using CarrierbestandTest = Carrierfixture;

TEST_F(CarrierbestandTest, gescheiterterImportHinterlaesstNichtsUndDieWiederholungGelingt)
{
    // The second zone's name is longer than the field: the write fails after
    // the Carrier row and the first zone were written.
    Carriertarife kaputt = beispiel();
    Tarifzone lang = kaputt.zonen[0];
    lang.name = QString(60, u'z');
    kaputt.zonen.push_back(lang);
    // A database error carries a nonzero number, and the rollback leaves all three tables without
    // Beispiel.
    const Erfolg e = bestand.importieren(kaputt, 1.0);
    ASSERT_FALSE(e.ok());
    EXPECT_NE(e.fehler().nummer, 0);
    EXPECT_EQ(zeilen("SELECT Count(*) FROM Carrier WHERE Carriername = 'Beispiel';"), 0);
    EXPECT_EQ(zeilen("SELECT Count(*) FROM Tarifzonen WHERE Carriername = 'Beispiel';"), 0);
    EXPECT_EQ(zeilen("SELECT Count(*) FROM [Tarifzeiten Werktage] WHERE Carriername = 'Beispiel';"), 0);

    ASSERT_TRUE(bestand.importieren(beispiel(), 1.0).ok());
    EXPECT_EQ(zeilen("SELECT Count(*) FROM Carrier WHERE Carriername = 'Beispiel';"), 1);
    // The same once more is refused and leaves one row.
    const Erfolg nochmal = bestand.importieren(beispiel("BEISPIEL"), 1.0);
    ASSERT_FALSE(nochmal.ok());
    EXPECT_EQ(nochmal.fehler().nummer, 0);
    EXPECT_TRUE(nochmal.fehler().beschreibung.startsWith("Die Telefontarife von BEISPIEL sind bereits"));
    EXPECT_EQ(zeilen("SELECT Count(*) FROM Carrier;"), 1);
    EXPECT_EQ(zeilen("SELECT Count(*) FROM [Tarifzeiten Werktage];"), 1);
}

TEST_F(CarrierbestandTest, importPrueftDenNamenInDerDateiUndJedeZeile)
{
    struct Fall {
        Carriertarife t;
        QString textteil;
    };
    Carriertarife ueberlappend = beispiel();
    // An extra weekday band from 18 to 24, overlapping the sample's own weekday band.
    ueberlappend.werktage.push_back({"Abend", "Standard", 18, 24, Geld(), 60});
    Carriertarife nullTakt = beispiel();
    nullTakt.wochenenden[0].Zeiteinheit = 0;
    Carriertarife verkehrt = beispiel();
    verkehrt.werktage[0].Beginn = 20;
    verkehrt.werktage[0].Ende = 8;
    // Each case is refused with a description containing its text part, and none writes anything.
    const Fall faelle[] = {
        {beispiel("Deutsche Telekom"), "bereits als Telefongesellschaft eingerichtet"},
        {beispiel("Billig\\Fon"), "darf keines der folgenden Zeichen"},
        {beispiel("../Fon"), "darf keines der folgenden Zeichen"},
        {ueberlappend, "überschneidet"},
        {nullTakt, "Taktzeit"},
        {verkehrt, "nach dem Beginn"},
    };
    for (const Fall& f : faelle) {
        const Erfolg e = bestand.importieren(f.t, 1.0);
        ASSERT_FALSE(e.ok()) << f.textteil.toStdString();
        EXPECT_TRUE(e.fehler().beschreibung.contains(f.textteil)) << e.fehler().beschreibung.toStdString();
    }
    EXPECT_EQ(zeilen("SELECT Count(*) FROM Carrier;"), 0);
    EXPECT_EQ(zeilen("SELECT Count(*) FROM Tarifzonen;"), 0);
}

TEST_F(CarrierbestandTest, bindetNamenMitAnfuehrungszeichen)
{
    Carriertarife t = beispiel("Fon 2000");
    // Quotes and a semicolon in a zone name have to be stored, found and removed as plain text.
    t.zonen[0].name = "Zone \"A\"; DROP TABLE Carrier";
    t.werktage[0].Tarifzone = t.zonen[0].name;
    t.wochenenden[0].Tarifzone = t.zonen[0].name;
    ASSERT_TRUE(bestand.importieren(t, 1.0).ok());
    const auto b = bestand.baender("Fon 2000", t.zonen[0].name, Tagart::Werktage);
    ASSERT_TRUE(b.ok());
    EXPECT_EQ(b->size(), 1u);
    // Removing the zone takes its bands with it but keeps the carrier.
    EXPECT_TRUE(bestand.zoneEntfernen("Fon 2000", t.zonen[0].name).ok());
    EXPECT_EQ(zeilen("SELECT Count(*) FROM Carrier;"), 1);
    EXPECT_EQ(zeilen("SELECT Count(*) FROM [Tarifzeiten Werktage];"), 0);
}

TEST_F(CarrierbestandTest, umbenannteZoneNimmtBaenderUndVerbindungszieleMit)
{
    ASSERT_TRUE(bestand.importieren(beispiel(), 1.0).ok());
    Verbindungsziele ziele(dateien.einstellungen);
    Verbindungsziel ziel;
    ziel.art = Zielart::Manuell;
    ziel.name = "Oma";
    ziel.tarif = "Beispiel\\Inlandstarife\\Standard";
    ASSERT_TRUE(ziele.speichern(ziel).ok());

    Tarifzone neu = bestand.tarife("Beispiel")->zonen[0];
    neu.name = "Fern";
    // Tariftyp 100 moves the tariff key from "Inlandstarife" to "Mobiltarife", so the stored
    // target has to be rewritten along with the zone's new name.
    neu.Tariftyp = 100; // now a mobile zone: another group in the key
    // zoneSpeichern calls this with the old and new key so the connection targets follow the
    // renamed zone.
    const auto wechsel = [&](const QString& alt, const QString& n) { return ziele.tarifschluesselUmbenennen(alt, n); };
    ASSERT_TRUE(bestand.zoneSpeichern("Beispiel", "Standard", neu, wechsel).ok());
    EXPECT_EQ(*ziele.tarif(Zielart::Manuell, "Oma"), "Beispiel\\Mobiltarife\\Fern");
    EXPECT_EQ(bestand.baender("Beispiel", "Fern", Tagart::Werktage)->size(), 1u);
    EXPECT_EQ(bestand.baender("Beispiel", "Fern", Tagart::Wochenenden)->size(), 1u);
    EXPECT_EQ(zeilen("SELECT Count(*) FROM [Tarifzeiten Werktage] WHERE Tarifzone = 'Standard';"), 0);
    EXPECT_EQ(zeilen("SELECT Count(*) FROM Tarifzonen;"), 1);
}

TEST_F(CarrierbestandTest, kopierenErsetztDieBaenderDesZielsUndSeineFeiertagsregel)
{
    Carriertarife t = beispiel();
    Tarifzone ziel = t.zonen[0];
    ziel.name = "Ziel";
    t.zonen.push_back(ziel);
    t.zonen[0].FeiertageWieWochenenden = 1;
    // The target zone starts with two bands of its own, which the copy must replace.
    t.werktage.push_back({"Alt", "Ziel", 0, 8, Geld::ausGanzen(1), 60});
    t.werktage.push_back({"Alt", "Ziel", 8, 24, Geld::ausGanzen(2), 60});
    ASSERT_TRUE(bestand.importieren(t, 1.0).ok());

    ASSERT_TRUE(bestand.kopieren("Beispiel", "Standard", "Ziel").ok());
    const auto b = bestand.baender("Beispiel", "Ziel", Tagart::Werktage);
    ASSERT_EQ(b->size(), 1u);
    EXPECT_EQ((*b)[0].Beginn, 0);
    EXPECT_EQ((*b)[0].Ende, 24);
    // The target now holds the source's single band from 0 to 24 at 1200, and the source's holiday
    // rule of 1.
    EXPECT_EQ((*b)[0].Gebuehren, Geld::ausZehntausendsteln(1200));
    EXPECT_EQ(bestand.baender("Beispiel", "Ziel", Tagart::Wochenenden)->size(), 1u);
    EXPECT_EQ(zeilen("SELECT FeiertageWieWochenenden FROM Tarifzonen WHERE Tarifzone = 'Ziel';"), 1);
    // The source keeps its own.
    EXPECT_EQ(bestand.baender("Beispiel", "Standard", Tagart::Werktage)->size(), 1u);
}

TEST_F(CarrierbestandTest, carrierEntfernenNimmtAllesMit)
{
    ASSERT_TRUE(bestand.importieren(beispiel(), 1.0).ok());
    // A second carrier, whose rows have to survive, one in each table.
    ASSERT_TRUE(bestand.importieren(beispiel("Andere"), 1.0).ok());
    ASSERT_TRUE(bestand.carrierEntfernen("Beispiel").ok());
    EXPECT_EQ(zeilen("SELECT Count(*) FROM Carrier;"), 1);
    EXPECT_EQ(zeilen("SELECT Count(*) FROM Tarifzonen;"), 1);
    EXPECT_EQ(zeilen("SELECT Count(*) FROM [Tarifzeiten Werktage];"), 1);
    EXPECT_EQ(zeilen("SELECT Count(*) FROM [Tarifzeiten Wochenenden];"), 1);
}

TEST_F(CarrierbestandTest, bandSpeichernErsetztDasBearbeiteteBand)
{
    ASSERT_TRUE(bestand.importieren(beispiel(), 1.0).ok());
    // Band 0 of Beispiel's weekdays is replaced in place, so there is still one band, now from 8
    // to 18.
    ASSERT_TRUE(bestand
                    .bandSpeichern("Beispiel", Tagart::Werktage, 0,
                                   {"Tag", "Standard", 8, 18, Geld::ausZehntausendsteln(900), 0.5f})
                    .ok());
    const auto b = bestand.baender("Beispiel", "Standard", Tagart::Werktage);
    ASSERT_EQ(b->size(), 1u);
    EXPECT_EQ((*b)[0].Beginn, 8);
    EXPECT_EQ((*b)[0].Zeiteinheit, 0.5f);
    // Bands are removed by their begin hour, here 8.
    ASSERT_TRUE(bestand.bandEntfernen("Beispiel", "Standard", Tagart::Werktage, 8).ok());
    EXPECT_TRUE(bestand.baender("Beispiel", "Standard", Tagart::Werktage)->empty());
}

TEST_F(CarrierbestandTest, angeboteneDateienVergleichenGanzeNamen)
{
    for (const char* name : {"Plus.trt", "Nordnetz Plus.trt", "billigfon.trt", "Zebra.trt"}) {
        QFile f(dateien.datenordner + QString::fromUtf8(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Carriers are matched against whole file names, ignoring case: "billigfon.trt" is hidden by
    // "Billigfon", but "Plus.trt" is not hidden by "Nordnetz Plus".
    EXPECT_EQ(angeboteneTarifdateien(dateien.datenordner, {"Nordnetz Plus", "Billigfon"}),
              (QStringList{"Plus", "Zebra"}));
}

} // namespace
} // namespace tarimon::carrier::test
