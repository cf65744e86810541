// The tariff tree: the nodes of the built-in carriers per country and option,
// lazy loading of international zones and database carriers, selection by
// key, rebuilding, read errors; every zone it offers has a price; QuickSort.
#include "TarifTesthilfen.h"

#include "service/tariffs/QuickSort.h"
#include "service/tariffs/Tarifbaum.h"

#include <gtest/gtest.h>

namespace tarimon::tarife::test {
namespace {

// Collects the children's texts in order, so each comparison checks the order as well as the set.
QStringList texte(const Tarifknoten* k)
{
    QStringList t;
    for (const auto& kind : k->kinder)
        t << kind->text;
    return t;
}

QStringList wurzeltexte(const Tarifbaum& b)
{
    QStringList t;
    for (const auto& w : b.wurzeln())
        t << w->text;
    return t;
}

// Three database carriers are added in the order Nordnetz, Arcor, Leer. Nordnetz gets zones of
// types 1, 0, 100, 200, 10 and 50, while Leer only gets one of type 50, which the tree never
// shows.
class TarifbaumTest : public ::testing::Test {
protected:
    TarifdatenImSpeicher daten;

    void SetUp() override
    {
        daten.carrierHinzufuegen(u"Nordnetz"_s, u"01033"_s);
        daten.carrierHinzufuegen(u"Arcor"_s);
        daten.carrierHinzufuegen(u"Leer"_s);
        zone(u"Nordnetz"_s, u"Fern"_s, 1);
        zone(u"Nordnetz"_s, u"Ort"_s, 0);
        zone(u"Nordnetz"_s, u"Mobil D1"_s, 100);
        zone(u"Nordnetz"_s, u"0180"_s, 200);
        zone(u"Nordnetz"_s, u"Amerika"_s, 10);
        zone(u"Nordnetz"_s, u"Intern"_s, 50);
        zone(u"Leer"_s, u"Versteckt"_s, 50);
    }

    void zone(const QString& carrier, const QString& name, int typ)
    {
        Tarifzonenzeile z;
        z.Carriername = carrier;
        z.Tarifzone = name;
        z.Tariftyp = typ;
        daten.zoneHinzufuegen(z);
    }
};

TEST_F(TarifbaumTest, deutscheTelekomUndDatenbankcarrier)
{
    Tarifbaum b(daten, {});
    ASSERT_TRUE(b.FillTarifTree(false).ok());
    // The built-in carrier comes first, followed by the database carriers in alphabetical order
    // rather than insertion order. The first root is selected by default.
    EXPECT_EQ(wurzeltexte(b), (QStringList{u"Deutsche Telekom"_s, u"Arcor"_s, u"Leer"_s, u"Nordnetz  (01033)"_s}));
    EXPECT_EQ(b.ausgewaehlterSchluessel(), u"Deutsche Telekom"_s);

    const Tarifknoten* dt = b.knoten(u"Deutsche Telekom"_s);
    ASSERT_TRUE(dt);
    EXPECT_EQ(dt->bild, 2);
    EXPECT_EQ(texte(dt), (QStringList{u"Inlandstarife"_s, u"Auslandstarife"_s, u"Mobiltarife"_s, u"Servicetarife"_s}));
    EXPECT_EQ(texte(b.knoten(u"Deutsche Telekom\\Inlandstarife"_s)), (QStringList{u"City"_s, u"Deutschland"_s}));
    EXPECT_EQ(texte(b.knoten(u"Deutsche Telekom\\Auslandstarife"_s)), QStringList{u"Österreich"_s});
    EXPECT_EQ(texte(b.knoten(u"Deutsche Telekom\\Mobiltarife"_s)),
              (QStringList{u"T-C-Netz"_s, u"C-Mobilboxen"_s, u"D1-Telekom"_s, u"D2 privat"_s, u"E-Plus"_s,
                           u"E2 Interkom"_s}));
    EXPECT_EQ(texte(b.knoten(u"Deutsche Telekom\\Servicetarife"_s)),
              (QStringList{u"0800 freecall"_s, u"01801"_s, u"01802"_s, u"01803"_s, u"01804"_s, u"01805"_s,
                           u"0190-1/2/3/5"_s, u"0190-4/6"_s, u"0190-7/9"_s, u"01908"_s, u"01910"_s}));
    // Each group of the built-in carrier gives its leaf zones a different image index; one sample
    // leaf per group is checked.
    const struct {
        const char16_t* schluessel;
        int bild;
    } bilder[] = {{u"Deutsche Telekom\\Inlandstarife\\City", 3},
                  {u"Deutsche Telekom\\Auslandstarife\\Österreich", 4},
                  {u"Deutsche Telekom\\Mobiltarife\\E-Plus", 5},
                  {u"Deutsche Telekom\\Servicetarife\\01802", 6}};
    for (const auto& x : bilder) {
        ASSERT_TRUE(b.knoten(QString::fromUtf16(x.schluessel)));
        EXPECT_EQ(b.knoten(QString::fromUtf16(x.schluessel))->bild, x.bild);
    }

    const Tarifknoten* nordnetz = b.knoten(u"Nordnetz"_s);
    ASSERT_TRUE(nordnetz);
    // Before expansion a database carrier has exactly the placeholder child, whose key is the
    // carrier key plus "\*#+".
    ASSERT_EQ(nordnetz->kinder.size(), 1u);
    EXPECT_EQ(nordnetz->kinder[0]->text, u"*#+"_s);
    EXPECT_EQ(nordnetz->kinder[0]->schluessel, u"Nordnetz\\*#+"_s);
}

TEST_F(TarifbaumTest, selectZonenNachOptionen)
{
    struct Fall {
        bool select530, select5plus;
        QStringList inland;
    };
    // The options are given positionally after the country. With both Select options set, the 5/30
    // zones win, so each case adds exactly two City/Deutschland variants to the two plain zones.
    for (const Fall& f :
         {Fall{false, true, {u"City"_s, u"Deutschland"_s, u"City (Select 5/10)"_s, u"Deutschland (Select 5/10)"_s}},
          Fall{true, false, {u"City"_s, u"Deutschland"_s, u"City (Select 5/30)"_s, u"Deutschland (Select 5/30)"_s}},
          Fall{true, true, {u"City"_s, u"Deutschland"_s, u"City (Select 5/30)"_s, u"Deutschland (Select 5/30)"_s}}}) {
        Tarifbaum b(daten, {Land::Deutschland, false, f.select530, f.select5plus});
        ASSERT_TRUE(b.FillTarifTree(false).ok());
        EXPECT_EQ(texte(b.knoten(u"Deutsche Telekom\\Inlandstarife"_s)), f.inland);
    }
}

// Each country has its own built-in carrier and groups. Filling with international zones is
// allowed even where there are none to load.
TEST_F(TarifbaumTest, eingebauterCarrierJeLand)
{
    Tarifbaum at(daten, {Land::Oesterreich});
    ASSERT_TRUE(at.FillTarifTree(false).ok());
    EXPECT_EQ(texte(at.knoten(u"PTA"_s)), (QStringList{u"Inlandstarife"_s, u"Mobiltarife"_s}));
    EXPECT_EQ(texte(at.knoten(u"PTA\\Inlandstarife"_s)),
              (QStringList{u"Regionalzone"_s, u"Österreichzone"_s, u"Online"_s}));
    EXPECT_EQ(at.knoten(u"PTA\\Inlandstarife\\Online"_s)->bild, 8);
    EXPECT_EQ(texte(at.knoten(u"PTA\\Mobiltarife"_s)), (QStringList{u"Mobilfunk 1"_s, u"Mobilfunk 2"_s}));
    // Austria has no international zones of Telekom to load.
    ASSERT_TRUE(at.FillTarifTree(true).ok());
    EXPECT_FALSE(at.knoten(u"Deutsche Telekom"_s));

    Tarifbaum ch(daten, {Land::Schweiz});
    ASSERT_TRUE(ch.FillTarifTree(false).ok());
    EXPECT_EQ(texte(ch.knoten(u"swisscom"_s)), (QStringList{u"Inlandstarife"_s, u"Servicetarife"_s}));
    EXPECT_EQ(ch.knoten(u"swisscom\\Inlandstarife\\Fixnet (Inland)"_s)->bild, 9);
    EXPECT_EQ(ch.knoten(u"swisscom\\Servicetarife\\Internet"_s)->bild, 6);

    // A true second option removes the built-in carrier, so the first database carrier, Arcor,
    // becomes the default selection.
    Tarifbaum versteckt(daten, {Land::Deutschland, true});
    ASSERT_TRUE(versteckt.FillTarifTree(false).ok());
    EXPECT_EQ(wurzeltexte(versteckt), (QStringList{u"Arcor"_s, u"Leer"_s, u"Nordnetz  (01033)"_s}));
    EXPECT_EQ(versteckt.ausgewaehlterSchluessel(), u"Arcor"_s);
}

// Expanding "Auslandstarife" loads 67 countries, ending with "Restliche Welt". Filling again with
// international zones must leave that list unchanged rather than adding it a second time.
TEST_F(TarifbaumTest, auslandszonenWerdenEinmalNachgeladen)
{
    Tarifbaum b(daten, {});
    ASSERT_TRUE(b.FillTarifTree(false).ok());
    ASSERT_TRUE(b.aufklappen(u"Deutsche Telekom\\Auslandstarife"_s).ok());
    const QStringList laender = texte(b.knoten(u"Deutsche Telekom\\Auslandstarife"_s));
    ASSERT_EQ(laender.size(), 67);
    EXPECT_EQ(laender.mid(0, 3), (QStringList{u"Österreich"_s, u"Schweiz"_s, u"Frankreich"_s}));
    EXPECT_EQ(laender.last(), u"Restliche Welt"_s);
    ASSERT_TRUE(b.FillTarifTree(true).ok());
    EXPECT_EQ(texte(b.knoten(u"Deutsche Telekom\\Auslandstarife"_s)), laender);
}

// Expansion replaces the placeholder with four groups. Types 0 and 1 go to Inlandstarife (listed
// Ort before Fern, unlike the insertion and alphabetical orders), 10 to Auslandstarife, 100 to
// Mobiltarife and 200 to Servicetarife. Type 50 appears nowhere.
TEST_F(TarifbaumTest, datenbankcarrierWirdBeimAufklappenGeladen)
{
    Tarifbaum b(daten, {});
    ASSERT_TRUE(b.FillTarifTree(false).ok());
    ASSERT_TRUE(b.aufklappen(u"Nordnetz"_s).ok());
    EXPECT_EQ(texte(b.knoten(u"Nordnetz"_s)),
              (QStringList{u"Inlandstarife"_s, u"Auslandstarife"_s, u"Mobiltarife"_s, u"Servicetarife"_s}));
    EXPECT_EQ(texte(b.knoten(u"Nordnetz\\Inlandstarife"_s)), (QStringList{u"Ort"_s, u"Fern"_s}));
    EXPECT_EQ(b.knoten(u"Nordnetz\\Inlandstarife\\Fern"_s)->bild, 3);
    EXPECT_EQ(b.knoten(u"Nordnetz\\Auslandstarife\\Amerika"_s)->bild, 4);
    EXPECT_EQ(b.knoten(u"Nordnetz\\Mobiltarife\\Mobil D1"_s)->bild, 5);
    EXPECT_EQ(b.knoten(u"Nordnetz\\Servicetarife\\0180"_s)->bild, 6);
    EXPECT_FALSE(b.knoten(u"Nordnetz\\Intern"_s));
    EXPECT_FALSE(b.knoten(u"Nordnetz\\*#+"_s));

    // A second expansion loads nothing twice.
    ASSERT_TRUE(b.aufklappen(u"Nordnetz"_s).ok());
    // Calling `FillCarrierTree` directly on an already loaded carrier must not duplicate its zones
    // either.
    ASSERT_TRUE(b.FillCarrierTree(u"Nordnetz"_s).ok());
    EXPECT_EQ(texte(b.knoten(u"Nordnetz\\Inlandstarife"_s)), (QStringList{u"Ort"_s, u"Fern"_s}));

    // Zones of types the tree does not show leave the carrier empty.
    ASSERT_TRUE(b.aufklappen(u"Leer"_s).ok());
    EXPECT_TRUE(b.knoten(u"Leer"_s)->kinder.empty());
}

TEST_F(TarifbaumTest, auswahlNachSchluessel)
{
    Tarifbaum b(daten, {});
    ASSERT_TRUE(b.FillTarifTree(false).ok());
    // Selecting an international zone works without a prior expansion, so the selection itself
    // must load the zones it needs.
    b.SelectInTarifTree(u"Deutsche Telekom\\Auslandstarife\\Japan"_s);
    EXPECT_EQ(b.ausgewaehlterSchluessel(), u"Deutsche Telekom\\Auslandstarife\\Japan"_s);

    b.SelectInTarifTree(u"Nordnetz\\Mobiltarife\\Mobil D1"_s);
    EXPECT_EQ(b.ausgewaehlterSchluessel(), u"Nordnetz\\Mobiltarife\\Mobil D1"_s);
    EXPECT_TRUE(b.istTarif(b.ausgewaehlterSchluessel()));
    EXPECT_FALSE(b.istTarif(u"Nordnetz\\Mobiltarife"_s));
    EXPECT_FALSE(b.istTarif(u"Nordnetz"_s));

    // Keys for an unknown zone, carrier or country, and a key without any separator, all leave the
    // previous selection in place.
    for (const QString& unbekannt : {u"Nordnetz\\Mobiltarife\\E-Netz"_s, u"Unbekannt\\A\\B"_s,
                                     u"Deutsche Telekom\\Auslandstarife\\Atlantis"_s, u"Don't record"_s}) {
        b.SelectInTarifTree(unbekannt);
        EXPECT_EQ(b.ausgewaehlterSchluessel(), u"Nordnetz\\Mobiltarife\\Mobil D1"_s);
    }

    // Even an empty key on a freshly filled tree loads all 67 international zones of the built-in
    // carrier.
    Tarifbaum leer(daten, {});
    ASSERT_TRUE(leer.FillTarifTree(false).ok());
    leer.SelectInTarifTree(QString());
    EXPECT_EQ(leer.knoten(u"Deutsche Telekom\\Auslandstarife"_s)->kinder.size(), 67u);
}

// After new data is added, `neuAufbauen` shows the new carrier and selects the previously chosen
// key again, even though that key lies inside a lazily loaded carrier.
TEST_F(TarifbaumTest, neuAufbauenWaehltDenVorigenSchluessel)
{
    Tarifbaum b(daten, {});
    ASSERT_TRUE(b.FillTarifTree(false).ok());
    b.SelectInTarifTree(u"Nordnetz\\Inlandstarife\\Fern"_s);
    zone(u"Arcor"_s, u"City"_s, 0);
    daten.carrierHinzufuegen(u"Neu"_s);
    ASSERT_TRUE(b.neuAufbauen().ok());
    EXPECT_EQ(b.ausgewaehlterSchluessel(), u"Nordnetz\\Inlandstarife\\Fern"_s);
    EXPECT_TRUE(b.knoten(u"Neu"_s));
}

TEST_F(TarifbaumTest, lesefehlerLassenNurDenEingebautenCarrier)
{
    // When reading carriers fails, filling reports the error but still leaves the built-in carrier
    // as the only root. The user message wraps the error text between a fixed lead-in and a
    // closing sentence.
    daten.fehlerSetzen(Fehler{fehlernr::DateiGesperrt, u"Die Datei ist gesperrt."_s});
    Tarifbaum b(daten, {});
    const Erfolg e = b.FillTarifTree(false);
    ASSERT_FALSE(e.ok());
    EXPECT_EQ(wurzeltexte(b), QStringList{u"Deutsche Telekom"_s});
    EXPECT_EQ(Tarifbaum::fehlermeldungCarrierLesen(e.fehler()),
              u"Es ist folgender Fehler beim Auslesen der Telefongesellschaften aufgetreten: \nDie Datei ist "
              "gesperrt.\n\nDaher können jetzt nur die Tarife der Telekom in Vantor Tarimon verwendet werden."_s);

    // A different error number is passed through unchanged in the result.
    daten.fehlerSetzen(Fehler{fehlernr::EingabetabelleFehlt, u"Couldn't find input table or query 'Carrier'."_s});
    Tarifbaum alt(daten, {});
    EXPECT_EQ(alt.FillTarifTree(false).fehlernummer(), fehlernr::EingabetabelleFehlt);
}

// The carrier is the text before the first backslash, and the zone is everything after the second
// one. For example, "Nordnetz\Service\0190\Sonder" gives "0190\Sonder", while a key with only two
// parts gives an empty zone.
TEST(Tarifschluessel, carrierUndZone)
{
    EXPECT_EQ(Tarifbaum::carrierVon(u"Deutsche Telekom\\Auslandstarife\\Schweiz"_s), u"Deutsche Telekom"_s);
    EXPECT_EQ(Tarifbaum::zoneVon(u"Deutsche Telekom\\Auslandstarife\\Schweiz"_s), u"Schweiz"_s);
    EXPECT_EQ(Tarifbaum::zoneVon(u"Nordnetz\\Service\\0190\\Sonder"_s), u"0190\\Sonder"_s);
    EXPECT_EQ(Tarifbaum::carrierVon(u"Nordnetz"_s), u"Nordnetz"_s);
    EXPECT_TRUE(Tarifbaum::zoneVon(u"Nordnetz\\Inlandstarife"_s).isEmpty());
}

TEST(Tarifbaum, keinTarifMeldungenDerDialoge)
{
    EXPECT_TRUE(Tarifbaum::keinTarifMeldung(Tarifbaum::Dialog::IsdnZone)
                    .startsWith(u"Im Tarifbaum ist kein Tarif, sondern eine Telefongesellschaft\noder"_s));
    EXPECT_TRUE(Tarifbaum::keinTarifMeldung(Tarifbaum::Dialog::DfueVerbindungNeu)
                    .endsWith(u"und wählen Sie dort einen Telefontarif für die Verbindung aus."_s));
}

// Every zone the tree offers for the built-in carrier has a tariff, at every
// hour of a weekday, a Saturday and a holiday.
TEST(Tarifbaum, jedeEingebauteZoneHatEinenTarif)
{
    // The two option values always differ, so each country is walked once with the 5/30 zones and
    // once with the 5/10 zones.
    for (const Land land : {Land::Deutschland, Land::Oesterreich, Land::Schweiz}) {
        for (const bool select530 : {true, false}) {
            TarifdatenImSpeicher leer;
            Tarifbaum b(leer, {land, false, select530, !select530});
            ASSERT_TRUE(b.FillTarifTree(false).ok());
            ASSERT_TRUE(b.FillTarifTree(true).ok());
            // The data is empty, so the single root is the built-in carrier, and a depth-first
            // walk with an explicit stack visits every node once.
            std::vector<const Tarifknoten*> offen{b.wurzeln().front().get()};
            while (!offen.empty()) {
                const Tarifknoten* k = offen.back();
                offen.pop_back();
                for (const auto& kind : k->kinder)
                    offen.push_back(kind.get());
                // Only leaves are tariffs, so group nodes are skipped after their children are
                // queued.
                if (!k->kinder.empty())
                    continue;
                for (const char* tag : {"2004-06-15", "2004-06-19", "2004-05-20"}) {
                    for (int stunde = 0; stunde < 24; ++stunde) {
                        // A fresh recording for each hour keeps the state of one check out of the
                        // next. The time is half past the hour.
                        Aufzeichnung a(land);
                        const QDateTime zeitpunkt(QDate::fromString(QString::fromLatin1(tag), Qt::ISODate),
                                                  QTime(stunde, 30));
                        ASSERT_TRUE(a.beginnen(Tarifbaum::carrierVon(k->schluessel), Tarifbaum::zoneVon(k->schluessel),
                                               zeitpunkt)
                                        .ok());
                        // The failure message names the key, the day and the hour, so a missing
                        // tariff can be found among the many checks.
                        EXPECT_NE(a.z().slEinheitSekunden, einheit::KeinTarif)
                            << k->schluessel.toStdString() << " " << tag << " " << stunde;
                        EXPECT_FALSE(a.z().sTarifzeit.isEmpty()) << k->schluessel.toStdString();
                    }
                }
            }
        }
    }
}

// `QuickSort` sorts only from index 1 through the last index, so the "-" at index 0 stays in
// place. Comparison is binary, so uppercase letters come before lowercase ones, "Ä" comes after
// both, and "Ziel 10" comes before "Ziel 2". Duplicates are kept, and a one-element range is left
// unchanged.
TEST(QuickSort, sortiertBinaerAbPositionEins)
{
    struct Fall {
        QStringList liste, sortiert;
    };
    const Fall faelle[] = {
        {{u"-"_s, u"b"_s, u"B"_s, u"a"_s, u"Ä"_s, u"A"_s}, {u"-"_s, u"A"_s, u"B"_s, u"a"_s, u"b"_s, u"Ä"_s}},
        {{u"-"_s, u"eins"_s}, {u"-"_s, u"eins"_s}},
        {{u"-"_s, u"x"_s, u"x"_s, u"a"_s, u"x"_s}, {u"-"_s, u"a"_s, u"x"_s, u"x"_s, u"x"_s}},
        {{u"-"_s, u"5"_s, u"4"_s, u"3"_s, u"2"_s, u"1"_s, u"0"_s},
         {u"-"_s, u"0"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}},
        {{u"-"_s, u"Ziel 10"_s, u"Ziel 2"_s, u"ziel 1"_s}, {u"-"_s, u"Ziel 10"_s, u"Ziel 2"_s, u"ziel 1"_s}},
    };
    // `f` is taken by value because the array is const and each case is sorted in place.
    for (Fall f : faelle) {
        QuickSort(f.liste, 1, f.liste.size() - 1);
        EXPECT_EQ(f.liste, f.sortiert);
    }
}

} // namespace
} // namespace tarimon::tarife::test
