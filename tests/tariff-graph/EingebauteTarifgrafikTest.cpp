// The graph's own tables of the built-in carriers: every zone on each day
// type, with the options that change them.
#include "tariff-graph/EingebauteTarifgrafik.h"
#include "tariff-graph/Grafikkosten.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace tarimon::tarifgrafik;

namespace {

// "0-7 Abend 240 0.06|..." - hours, name, unit and price as entered.
std::string kurz(const QList<Grafikband>& baender)
{
    // Renders each band as "begin-end name unit price", with the end being beginn plus stunden, so
    // a band from 7 lasting 11 hours reads "7-18". Unit and price go through alsDezimal, so the
    // expected strings can hold values such as 16.7 and 0.1104 as written.
    QStringList teile;
    for (const Grafikband& b : baender)
        teile << QStringLiteral("%1-%2 %3 %4 %5")
                     .arg(b.beginn)
                     .arg(b.beginn + b.stunden)
                     .arg(b.name)
                     .arg(alsDezimal(b.einheit))
                     .arg(alsDezimal(b.preis));
    // Bands are joined in list order with '|', so each row also checks the order in which the
    // graph returns them. An empty list gives the empty string that the rows without bands expect.
    return teile.join(u'|').toStdString();
}

// One row of the table: the carrier and zone as the graph is asked for them, the options passed
// along, and the expected bands for a weekday and for the weekend.
struct Fall {
    // Carrier name exactly as baender compares it; case and spelling must match, as the second
    // test shows.
    const char* carrier;
    // Zone name; zones the tables lack, like "Atlantis", expect empty strings on every day type.
    const char* zone;
    // Passed unchanged to baender for all three day types of the row.
    Tarifoptionen optionen;
    // Expected result for day type 1; the row's weekend string is checked for both day types 2 and
    // 3.
    const char* werktag;
    const char* wochenende; // also the holiday
};

// Value-initialised options, the baseline that most rows use.
const Tarifoptionen Ohne{};
// Aktiv and Isdn differ only in their first two flags. Comparing rows shows the effect:
// Deutschland (Select 5/30) has four weekday bands including Freizeit under Ohne, but three bands
// with a 0.064 day price under Isdn.
const Tarifoptionen Aktiv{true, false, 2, true};
const Tarifoptionen Isdn{false, true, 2, true};

// Rows of the same zone with different options pin down what each option changes. PTA Regionalzone
// with the fourth flag false loses its Freizeit bands and shows Geschäftszeit around the clock.
// The PTA rows set the third field from 1 to 5, each with its own price, and the row with 9 gets
// the 0.07674 of Regionalzone.
const Fall Faelle[] = {
    {"Deutsche Telekom", "City", Ohne, "0-7 Abend 240 0.06|7-18 Tag 90 0.06|18-24 Abend 240 0.06",
     "0-24 Abend 240 0.06"},
    {"Deutsche Telekom", "01910", Ohne, "0-7 Abend 240 0.06|7-18 Tag 90 0.06|18-24 Abend 240 0.06",
     "0-24 Abend 240 0.06"},
    {"Deutsche Telekom", "City (Select 5/10)", Ohne, "0-7 Abend 240 0.055|7-18 Tag 90 0.055|18-24 Abend 240 0.055",
     "0-24 Abend 240 0.055"},
    {"Deutsche Telekom", "City (Select 5/30)", Ohne, "0-7 Abend 240 0.043|7-18 Tag 90 0.043|18-24 Abend 240 0.043",
     "0-24 Abend 240 0.043"},
    {"Deutsche Telekom", "City (AktivPlus, xxl, T-Net 100, T-ISDN 100)", Ohne,
     "0-7 Abend (AktivPlus) 60 0.016|7-18 Tag (AktivPlus) 60 0.031|18-24 Abend (AktivPlus) 60 0.016",
     "0-24 Abend (AktivPlus) 60 0.016"},
    {"Deutsche Telekom", "Deutschland (AktivPlus, xxl, T-Net 100, T-ISDN 100)", Ohne,
     "0-7 Abend (AktivPlus) 60 0.026|7-18 Tag (AktivPlus) 60 0.046|18-24 Abend (AktivPlus) 60 0.026",
     "0-24 Abend (AktivPlus) 60 0.026"},
    {"Deutsche Telekom", "Deutschland", Ohne,
     "0-7 Abend 60 0.031|7-18 Tag 60 0.123|18-21 Freizeit 60 0.06|21-24 Abend 60 0.031",
     "0-7 Abend 60 0.031|7-21 Freizeit 60 0.046|21-24 Abend 60 0.031"},
    {"Deutsche Telekom", "Deutschland (Select 5/30)", Ohne,
     "0-7 Abend 60 0.031|7-18 Tag 60 0.086|18-21 Freizeit 60 0.043|21-24 Abend 60 0.031",
     "0-7 Abend 60 0.031|7-21 Freizeit 60 0.032|21-24 Abend 60 0.031"},
    {"Deutsche Telekom", "Deutschland (Select 5/10)", Ohne,
     "0-7 Abend 60 0.031|7-18 Tag 60 0.1104|18-21 Freizeit 60 0.055|21-24 Abend 60 0.031",
     "0-7 Abend 60 0.031|7-21 Freizeit 60 0.0414|21-24 Abend 60 0.031"},
    {"Deutsche Telekom", "Regional", Isdn, "0-7 Abend 60 0.031|7-18 Tag 60 0.092|18-24 Abend 60 0.031",
     "0-24 Abend 60 0.031"},
    {"Deutsche Telekom", "Deutschland (Select 5/30)", Isdn, "0-7 Abend 60 0.031|7-18 Tag 60 0.064|18-24 Abend 60 0.031",
     "0-24 Abend 60 0.031"},
    {"Deutsche Telekom", "Deutschland (Select 5/10)", Isdn, "0-7 Abend 60 0.031|7-18 Tag 60 0.083|18-24 Abend 60 0.031",
     "0-24 Abend 60 0.031"},
    {"Deutsche Telekom", "0190-1/2/3/5", Ohne, "0-24 0190-Service-Tarif 6 0.062", "0-24 0190-Service-Tarif 6 0.062"},
    {"Deutsche Telekom", "0190-4/6", Ohne, "0-24 0190-Service-Tarif 9 0.062", "0-24 0190-Service-Tarif 9 0.062"},
    {"Deutsche Telekom", "0190-7/9", Ohne, "0-24 0190-Service-Tarif 3 0.062", "0-24 0190-Service-Tarif 3 0.062"},
    {"Deutsche Telekom", "01908", Ohne, "0-24 01908-Service-Tarif 2 0.062", "0-24 01908-Service-Tarif 2 0.062"},
    {"Deutsche Telekom", "01803", Ohne, "0-24 01803-Service-Tarif 40 0.062", "0-24 01803-Service-Tarif 40 0.062"},
    {"Deutsche Telekom", "01805", Ohne, "0-24 01805-Service-Tarif 30 0.062", "0-24 01805-Service-Tarif 30 0.062"},
    {"Deutsche Telekom", "D1-Telekom", Ohne, "0-24 Standardtarif 60 0.246", "0-24 Standardtarif 60 0.246"},
    {"Deutsche Telekom", "D2 privat", Aktiv, "0-24 Standardtarif 60 0.2", "0-24 Standardtarif 60 0.2"},
    {"Deutsche Telekom", "E2 Interkom", Ohne, "0-24 Standardtarif 60 0.292", "0-24 Standardtarif 60 0.292"},
    {"Deutsche Telekom", "E-Plus", Aktiv, "0-24 Standardtarif 60 0.231", "0-24 Standardtarif 60 0.231"},
    {"Deutsche Telekom", "C-Mobilboxen", Ohne,
     "0-9 Billigtarif 16.7 0.06|9-18 Vormittags-/Nachmittagstarif 11.4 0.06|18-24 Billigtarif 16.7 0.06",
     "0-24 Billigtarif 16.7 0.06"},
    {"Deutsche Telekom", "USA", Aktiv, "0-24 Standardtarif 60 0.046", "0-24 Standardtarif 60 0.046"},
    {"Deutsche Telekom", "GlobalCall (Österreich)", Ohne, "0-24 Standardtarif 60 0.123", "0-24 Standardtarif 60 0.123"},
    {"Deutsche Telekom", "Portugal", Ohne, "0-24 Standardtarif 60 0.122", "0-24 Standardtarif 60 0.122"},
    {"Deutsche Telekom", "Island", Aktiv, "0-24 Standardtarif 60 0.149", "0-24 Standardtarif 60 0.149"},
    {"Deutsche Telekom", "Zypern", Ohne, "0-24 Standardtarif 60 0.246", "0-24 Standardtarif 60 0.246"},
    {"Deutsche Telekom", "Albanien", Aktiv, "0-24 Spartarif 60 0.307", "0-24 Spartarif 60 0.307"},
    {"Deutsche Telekom", "Weißrussland", Ohne, "0-24 Spartarif 60 0.43", "0-24 Spartarif 60 0.43"},
    {"Deutsche Telekom", "Ukraine", Ohne, "0-24 Spartarif 60 0.491", "0-24 Spartarif 60 0.491"},
    {"Deutsche Telekom", "Taiwan", Ohne, "0-24 Spartarif 60 0.797", "0-24 Spartarif 60 0.797"},
    {"Deutsche Telekom", "Dominikanische Republik", Ohne, "0-24 Spartarif 60 1.04", "0-24 Spartarif 60 1.04"},
    {"Deutsche Telekom", "China", Ohne, "0-24 Spartarif 60 1.22", "0-24 Spartarif 60 1.22"},
    {"Deutsche Telekom", "Jordanien", Ohne, "0-24 Standardtarif 6 0.06", "0-24 Standardtarif 6 0.06"},
    {"Deutsche Telekom", "Singapur", Ohne, "0-24 Standardtarif 3.34 0.06", "0-24 Standardtarif 3.34 0.06"},
    {"Deutsche Telekom", "Malaysia", Ohne, "0-24 Standardtarif 2.4 0.06", "0-24 Standardtarif 2.4 0.06"},
    {"Deutsche Telekom", "GlobalCall (Saudi Arabien)", Ohne, "0-24 Standardtarif 2.61 0.06",
     "0-24 Standardtarif 2.61 0.06"},
    {"Deutsche Telekom", "Chile", Ohne, "0-24 Standardtarif 3 0.06", "0-24 Standardtarif 3 0.06"},
    {"Deutsche Telekom", "Brasilien", Ohne, "0-24 Standardtarif 3.55 0.06", "0-24 Standardtarif 3.55 0.06"},
    {"Deutsche Telekom", "Südafrika", Ohne, "0-24 Standardtarif 2.73 0.06", "0-24 Standardtarif 2.73 0.06"},
    {"Deutsche Telekom", "Restliche Welt", Ohne, "0-24 Standardtarif 2.31 0.06", "0-24 Standardtarif 2.31 0.06"},
    // Zones the tables do not name have no bands.
    {"Deutsche Telekom", "0800 freecall", Ohne, "", ""},
    {"Deutsche Telekom", "Atlantis", Ohne, "", ""},
    {"PTA", "Regionalzone", Ohne, "0-8 Freizeit 160 0.07674|8-18 Geschäftszeit 72 0.07674|18-24 Freizeit 160 0.07674",
     "0-24 Freizeit 160 0.07674"},
    {"PTA", "Regionalzone", Tarifoptionen{false, false, 2, false}, "0-24 Geschäftszeit 72 0.07674",
     "0-24 Geschäftszeit 72 0.07674"},
    {"PTA", "Österreichzone", Tarifoptionen{false, false, 1, true},
     "0-8 Freizeit 72 0.0811|8-18 Geschäftszeit 60 0.0811|18-24 Freizeit 72 0.0811", "0-24 Freizeit 72 0.0811"},
    {"PTA", "Online", Tarifoptionen{false, false, 3, true},
     "0-8 Freizeit 360 0.07238|8-18 Geschäftszeit 180 0.07238|18-24 Freizeit 360 0.07238", "0-24 Freizeit 360 0.07238"},
    {"PTA", "Mobilfunk 1", Tarifoptionen{false, false, 4, true},
     "0-8 Freizeit 27.27 0.06802|8-18 Geschäftszeit 22.71 0.06802|18-24 Freizeit 27.27 0.06802",
     "0-24 Freizeit 27.27 0.06802"},
    {"PTA", "Mobilfunk 2", Tarifoptionen{false, false, 5, true},
     "0-8 Freizeit 20.45 0.0593|8-18 Geschäftszeit 17.06 0.0593|18-24 Freizeit 20.45 0.0593",
     "0-24 Freizeit 20.45 0.0593"},
    // An edited variant outside 1 to 5 shows the standard tariff instead of
    // reading past the price table.
    {"PTA", "Mobilfunk 2", Tarifoptionen{false, false, 9, true},
     "0-8 Freizeit 20.45 0.07674|8-18 Geschäftszeit 17.06 0.07674|18-24 Freizeit 20.45 0.07674",
     "0-24 Freizeit 20.45 0.07674"},
    {"swisscom", "Fixnet (Inland)", Ohne, "0-8 Niedertarif 150 0.1|8-17 Normaltarif 75 0.1|17-24 Niedertarif 150 0.1",
     "0-24 Niedertarif 150 0.1"},
    {"swisscom", "Internet", Ohne,
     "0-8 Moonlight-Surf 520 0.1|8-16 Business-Surf 130 0.1|16-22 Evening-Surf 200 0.1|22-24 Moonl. 520 0.1",
     "0-8 Weekend-night Surf 520 0.1|8-22 Weekend-day Surf 200 0.1|22-24 Night 520 0.1"},
    {"swisscom", "Nahbereich", Ohne, "", ""},
};

} // namespace

// Each row is checked on all three day types; every failure message names carrier and zone, so it
// is clear which of the many rows broke.
TEST(EingebauteTarifgrafik, BaenderJeZoneUndTagtyp)
{
    // EXPECT_EQ does not stop the loop, so one run reports every failing row.
    for (const Fall& f : Faelle) {
        // The names are UTF-8 literals with umlauts and ß, such as Weißrussland and Südafrika, so
        // they are converted with fromUtf8.
        const QString carrier = QString::fromUtf8(f.carrier);
        const QString zone = QString::fromUtf8(f.zone);
        // Day type 1 is the weekday.
        EXPECT_EQ(kurz(EingebauteTarifgrafik::baender(carrier, zone, 1, f.optionen)), f.werktag)
            << f.carrier << " / " << f.zone;
        // Day type 2, the weekend.
        EXPECT_EQ(kurz(EingebauteTarifgrafik::baender(carrier, zone, 2, f.optionen)), f.wochenende)
            << f.carrier << " / " << f.zone;
        // Day type 3, the holiday, must give the same bands as the weekend for every built-in row.
        EXPECT_EQ(kurz(EingebauteTarifgrafik::baender(carrier, zone, 3, f.optionen)), f.wochenende)
            << f.carrier << " / " << f.zone;
    }
}

// Lookup uses the exact carrier name: a shortened name and a lower-case one both give no bands,
// even though City exists under Deutsche Telekom.
TEST(EingebauteTarifgrafik, NurDieDreiEingebautenCarrierHabenTabellen)
{
    EXPECT_TRUE(EingebauteTarifgrafik::baender("Telekom", "City", 1, {}).isEmpty());
    EXPECT_TRUE(EingebauteTarifgrafik::baender("deutsche telekom", "City", 1, {}).isEmpty());
    // Deutsche Telekom has a network prefix, while PTA, although built in, has an empty one.
    EXPECT_EQ(EingebauteTarifgrafik::netzkennzahl("Deutsche Telekom"), "01033");
    EXPECT_TRUE(EingebauteTarifgrafik::netzkennzahl("PTA").isEmpty());
}
