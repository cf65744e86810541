// The built-in tariffs of Deutsche Telekom, PTA and swisscom: for each zone,
// day, hour and option that changes a price, the tariff the recording starts
// with. Expected values are the published rates.
#include "TarifTesthilfen.h"

#include "service/tariffs/NationaleTarife.h"

#include <gtest/gtest.h>

namespace tarimon::tarife::test {
namespace {

// Options as single bits, combined with | in the table and taken apart with & in the test; Keine
// sets none.
enum Option : unsigned {
    Keine = 0,
    AktivPlus = 1,
    TNet100 = 2,
    Isdn = 4,
    Xxl = 8,      // T-ISDN xxl of type 1 (Sundays and holidays)
    XxlTyp0 = 16, // T-ISDN xxl of type 0 (also Saturdays)
    OhneDigital = 32,
};

// One row: country, carrier, zone, start time and the options in force. It also gives the tariff
// name, the unit length in seconds and the unit price the recording must start with.
struct Fall {
    Land land;
    const char16_t* carrier;
    const char16_t* zone;
    const char* zeit;
    unsigned optionen;
    const char16_t* tarif;
    float sekunden;
    float preis;
    const char16_t* anzeige = nullptr; // price caption, when the case is about it
    // PTA tariff model. Rows that leave it out use 2; the Österreichzone and Online rows set 1, 3,
    // 4 or 5 and get their own units and prices.
    int tarifmodel = 2;
};

// Prints carrier, zone, time and the option bits so a failing row can be found in the table.
void PrintTo(const Fall& f, std::ostream* os)
{
    *os << QString::fromUtf16(f.carrier).toStdString() << " / " << QString::fromUtf16(f.zone).toStdString() << " @ "
        << f.zeit << " opt " << f.optionen;
}

// Short names that keep each table row to one or two lines.
constexpr Land DE = Land::Deutschland;
constexpr Land AT = Land::Oesterreich;
constexpr Land CH = Land::Schweiz;
// The carrier name used by all German rows.
constexpr const char16_t* DT = u"Deutsche Telekom";

// 15 June 2004 is a Tuesday, 19/20 June the weekend after; 20 May 2004 is
// Ascension Day (a holiday on a Thursday); 28 December 2004 a Tuesday of the
// Christmas period.
const Fall Faelle[] = {
    // City: AktivPlus (or T-Net 100) from 7 o'clock, else Tag only from 9 to 17.
    {DE, DT, u"City", "2004-06-15T08:30:00", Keine, u"Abend", 240, 0.06f, u"6 Cent pro Durchlauf:"},
    {DE, DT, u"City", "2004-06-15T08:30:00", AktivPlus, u"Tag (AktivPlus)", 60, 0.031f, u"3,1 Cent pro Durchlauf:"},
    {DE, DT, u"City", "2004-06-15T08:30:00", TNet100, u"Tag (AktivPlus)", 60, 0.031f},
    {DE, DT, u"City", "2004-06-15T07:00:00", AktivPlus, u"Tag (AktivPlus)", 60, 0.031f},
    {DE, DT, u"City", "2004-06-15T06:59:59", AktivPlus, u"Abend (AktivPlus)", 60, 0.016f, u"1,6 Cent pro Durchlauf:"},
    {DE, DT, u"City", "2004-06-15T17:59:59", AktivPlus, u"Tag (AktivPlus)", 60, 0.031f},
    {DE, DT, u"City", "2004-06-15T18:00:00", AktivPlus, u"Abend (AktivPlus)", 60, 0.016f},
    {DE, DT, u"City", "2004-06-15T09:00:00", Keine, u"Tag", 90, 0.06f},
    {DE, DT, u"City", "2004-06-15T17:59:59", Keine, u"Tag", 90, 0.06f},
    {DE, DT, u"City", "2004-06-15T18:00:00", Keine, u"Abend", 240, 0.06f},
    {DE, DT, u"City", "2004-06-15T03:00:00", Keine, u"Abend", 240, 0.06f},
    {DE, DT, u"City", "2004-06-19T12:00:00", Keine, u"Abend", 240, 0.06f},
    {DE, DT, u"City", "2004-06-19T12:00:00", AktivPlus, u"Abend (AktivPlus)", 60, 0.016f},
    {DE, DT, u"City", "2004-12-28T10:00:00", Keine, u"Tag", 90, 0.06f},    // day type 5 is a weekday
    {DE, DT, u"City", "2004-05-20T10:00:00", Keine, u"Abend", 240, 0.06f}, // holiday
    {DE, DT, u"01801", "2004-06-15T10:00:00", Keine, u"Tag", 90, 0.06f},
    {DE, DT, u"01910", "2004-06-15T20:00:00", Keine, u"Abend", 240, 0.06f},
    {DE, DT, u"City (Select 5/10)", "2004-06-15T10:00:00", Keine, u"Tag", 90, 0.055f, u"5,5 Cent pro Durchlauf:"},
    {DE, DT, u"City (Select 5/30)", "2004-06-15T10:00:00", Keine, u"Tag", 90, 0.043f, u"4,3 Cent pro Durchlauf:"},
    {DE, DT, u"City (Select 5/30)", "2004-06-19T10:00:00", Keine, u"Abend", 240, 0.043f},
    {DE, DT, u"City (Select 5/10)", "2004-06-15T10:00:00", AktivPlus, u"Tag (AktivPlus)", 60, 0.031f},
    // T-ISDN xxl: type 1 free on Sundays and holidays, type 0 also on Saturdays,
    // never on 24 and 31 December 2003.
    {DE, DT, u"City", "2004-06-19T12:00:00", Xxl, u"Abend", 240, 0.06f},
    {DE, DT, u"City", "2004-06-20T12:00:00", Xxl, u"xxl-Tarif", 60, 0.0f,
     u"Die aktuelle Verbindung ist kostenlos durch den xxl-Tarif"},
    {DE, DT, u"City", "2004-05-20T12:00:00", Xxl, u"xxl-Tarif", 60, 0.0f},
    {DE, DT, u"City", "2004-06-19T12:00:00", Xxl | XxlTyp0, u"xxl-Tarif", 60, 0.0f},
    {DE, DT, u"City", "2004-06-15T12:00:00", Xxl | XxlTyp0, u"Tag", 90, 0.06f},
    {DE, DT, u"City", "2003-12-24T12:00:00", Xxl | XxlTyp0, u"Abend", 240, 0.06f},
    {DE, DT, u"City", "2003-12-31T12:00:00", Xxl | XxlTyp0, u"Abend", 240, 0.06f},
    {DE, DT, u"City", "2004-12-24T12:00:00", Xxl, u"xxl-Tarif", 60, 0.0f},
    {DE, DT, u"City", "2004-06-20T12:00:00", Xxl | AktivPlus, u"xxl-Tarif", 60, 0.0f},
    // Deutschland with AktivPlus or T-Net 100.
    {DE, DT, u"Deutschland", "2004-06-15T07:00:00", AktivPlus, u"Tag (AktivPlus)", 60, 0.046f,
     u"4,6 Cent pro Durchlauf:"},
    {DE, DT, u"Deutschland", "2004-06-15T17:59:00", TNet100, u"Tag (AktivPlus)", 60, 0.046f},
    {DE, DT, u"Deutschland", "2004-06-15T18:00:00", AktivPlus, u"Abend (AktivPlus)", 60, 0.026f,
     u"2,6 Cent pro Durchlauf:"},
    {DE, DT, u"Deutschland (Select 5/30)", "2004-06-19T10:00:00", AktivPlus, u"Abend (AktivPlus)", 60, 0.026f},
    {DE, DT, u"Deutschland", "2004-06-20T10:00:00", AktivPlus | Xxl, u"xxl-Tarif", 60, 0.0f},
    // Deutschland on an analogue line; columns Deutschland / Select 5/10 / Select 5/30.
    {DE, DT, u"Deutschland", "2004-06-15T07:00:00", Keine, u"Tag", 60, 0.122f, u"12,2 Cent pro Durchlauf:"},
    {DE, DT, u"Deutschland (Select 5/10)", "2004-06-15T17:00:00", Keine, u"Tag", 60, 0.1104f,
     u"11,04 Cent pro Durchlauf:"},
    {DE, DT, u"Deutschland (Select 5/30)", "2004-06-15T12:00:00", Keine, u"Tag", 60, 0.086f,
     u"8,6 Cent pro Durchlauf:"},
    {DE, DT, u"Deutschland", "2004-06-15T19:00:00", Keine, u"Freizeit", 60, 0.061f, u"6,1 Cent pro Durchlauf:"},
    {DE, DT, u"Deutschland (Select 5/10)", "2004-06-15T18:00:00", Keine, u"Freizeit", 60, 0.055f},
    {DE, DT, u"Deutschland (Select 5/30)", "2004-06-15T20:59:00", Keine, u"Freizeit", 60, 0.043f},
    {DE, DT, u"Deutschland", "2004-06-15T21:00:00", Keine, u"Abend", 60, 0.031f, u"3,1 Cent pro Durchlauf:"},
    {DE, DT, u"Deutschland (Select 5/30)", "2004-06-15T06:59:00", Keine, u"Abend", 60, 0.031f},
    {DE, DT, u"Deutschland", "2004-06-19T07:00:00", Keine, u"Freizeit", 60, 0.046f, u"4,6 Cent pro Durchlauf:"},
    {DE, DT, u"Deutschland (Select 5/10)", "2004-06-20T20:00:00", Keine, u"Freizeit", 60, 0.0414f,
     u"4,14 Cent pro Durchlauf:"},
    {DE, DT, u"Deutschland (Select 5/30)", "2004-05-20T12:00:00", Keine, u"Freizeit", 60, 0.0322f,
     u"3,2 Cent pro Durchlauf:"},
    {DE, DT, u"Deutschland", "2004-06-19T21:00:00", Keine, u"Abend", 60, 0.031f},
    {DE, DT, u"Deutschland", "2004-06-20T12:00:00", Xxl, u"Freizeit", 60, 0.046f}, // xxl needs AktivPlus here
    {DE, DT, u"Deutschland", "2004-12-27T12:00:00", Keine, u"Tag", 60, 0.122f},
    // Deutschland on an ISDN line.
    {DE, DT, u"Deutschland", "2004-06-15T07:00:00", Isdn, u"Tag", 60, 0.091f, u"9,1 Cent pro Durchlauf:"},
    {DE, DT, u"Deutschland (Select 5/10)", "2004-06-15T12:00:00", Isdn, u"Tag", 60, 0.083f, u"8,3 Cent pro Durchlauf:"},
    {DE, DT, u"Deutschland (Select 5/30)", "2004-06-15T12:00:00", Isdn, u"Tag", 60, 0.064f, u"6,4 Cent pro Durchlauf:"},
    {DE, DT, u"Deutschland", "2004-06-15T18:00:00", Isdn, u"Abend", 60, 0.031f},
    {DE, DT, u"Deutschland", "2004-06-19T12:00:00", Isdn, u"Abend", 60, 0.031f},
    {DE, DT, u"Deutschland", "2004-06-15T12:00:00", Isdn | AktivPlus, u"Tag (AktivPlus)", 60, 0.046f},
    // Service numbers.
    {DE, DT, u"0190-1/2/3/5", "2004-06-15T12:00:00", Keine, u"0190-Service", 6, 0.062f, u"6,2 Cent pro Durchlauf:"},
    {DE, DT, u"0190-4/6", "2004-06-19T02:00:00", Keine, u"0190-Service", 9, 0.062f},
    {DE, DT, u"0190-7/9", "2004-06-15T12:00:00", AktivPlus, u"0190-Service", 3, 0.062f},
    {DE, DT, u"01908", "2004-06-15T12:00:00", Keine, u"0190-Service", 2, 0.062f},
    {DE, DT, u"01803", "2004-06-15T12:00:00", Keine, u"0180-Service", 40, 0.062f},
    {DE, DT, u"01805", "2004-06-15T12:00:00", Keine, u"0180-Service", 30, 0.062f},
    {DE, DT, u"01802", "2004-06-15T12:00:00", Keine, u"0180-Service", 32700, 0.062f, u"6,2 Cent pro Durchlauf:"},
    {DE, DT, u"01804", "2004-06-15T12:00:00", Keine, u"0180-Service", 32700, 0.246f, u"24,6 Cent pro Durchlauf:"},
    {DE, DT, u"0800 freecall", "2004-06-15T12:00:00", Keine, u"(kostenlos)", 32760, 0.0f},
    // Mobile networks: only AktivPlus lowers these prices.
    {DE, DT, u"T-C-Netz", "2004-06-15T12:00:00", Keine, u"Standardtarif", 60, 0.246f, u"24,6 Cent pro Durchlauf:"},
    {DE, DT, u"D1-Telekom", "2004-06-15T12:00:00", AktivPlus, u"Standardtarif", 60, 0.2f, u"20 Cent pro Durchlauf:"},
    {DE, DT, u"D2 privat", "2004-06-19T12:00:00", TNet100, u"Standardtarif", 60, 0.246f},
    {DE, DT, u"E2 Interkom", "2004-06-15T12:00:00", Keine, u"Standardtarif", 60, 0.292f, u"29,2 Cent pro Durchlauf:"},
    {DE, DT, u"E2 Interkom", "2004-06-15T12:00:00", AktivPlus, u"Standardtarif", 60, 0.246f},
    {DE, DT, u"E-Plus", "2004-06-15T12:00:00", Keine, u"Standardtarif", 60, 0.277f, u"27,7 Cent pro Durchlauf:"},
    {DE, DT, u"E-Plus", "2004-06-15T12:00:00", AktivPlus, u"Standardtarif", 60, 0.231f, u"23,1 Cent pro Durchlauf:"},
    {DE, DT, u"C-Mobilboxen", "2004-06-15T09:00:00", Keine, u"Standardtarif", 11.4f, 0.06f},
    {DE, DT, u"C-Mobilboxen", "2004-06-15T17:59:00", AktivPlus, u"Standardtarif", 11.4f, 0.06f},
    {DE, DT, u"C-Mobilboxen", "2004-06-15T18:00:00", Keine, u"Spartarif", 16.7f, 0.06f},
    {DE, DT, u"C-Mobilboxen", "2004-06-19T12:00:00", Keine, u"Spartarif", 16.7f, 0.06f},
    // International zones, the same at every hour.
    {DE, DT, u"USA", "2004-06-15T12:00:00", Keine, u"Standardtarif", 60, 0.123f, u"12,3 Cent pro Durchlauf:"},
    {DE, DT, u"USA", "2004-06-19T03:00:00", AktivPlus, u"Spartarif (AktivPlus)", 60, 0.046f,
     u"4,6 Cent pro Durchlauf:"},
    {DE, DT, u"Österreich", "2004-06-15T12:00:00", TNet100, u"Standardtarif", 60, 0.123f},
    {DE, DT, u"Portugal", "2004-06-15T12:00:00", Keine, u"Standardtarif", 60, 0.122f},
    {DE, DT, u"Puerto Rico", "2004-06-15T12:00:00", AktivPlus, u"Spartarif (AktivPlus)", 60, 0.098f,
     u"9,8 Cent pro Durchlauf:"},
    {DE, DT, u"Island", "2004-06-15T12:00:00", Keine, u"Standardtarif", 60, 0.246f},
    {DE, DT, u"Griechenland", "2004-06-15T12:00:00", AktivPlus, u"Spartarif (AktivPlus)", 60, 0.149f,
     u"14,9 Cent pro Durchlauf:"},
    {DE, DT, u"Zypern", "2004-06-15T12:00:00", Keine, u"Standardtarif", 60, 0.246f},
    {DE, DT, u"Türkei", "2004-06-15T12:00:00", AktivPlus, u"Spartarif (AktivPlus)", 60, 0.2f},
    {DE, DT, u"Albanien", "2004-06-15T12:00:00", AktivPlus, u"Standardtarif", 60, 0.307f, u"30,7 Cent pro Durchlauf:"},
    {DE, DT, u"Weißrussland", "2004-06-15T12:00:00", Keine, u"Standardtarif", 60, 0.43f, u"43 Cent pro Durchlauf:"},
    {DE, DT, u"Rumänien", "2004-06-15T12:00:00", Keine, u"Standardtarif", 60, 0.491f, u"49,1 Cent pro Durchlauf:"},
    {DE, DT, u"Japan", "2004-06-15T12:00:00", Keine, u"Standardtarif", 60, 0.797f, u"79,7 Cent pro Durchlauf:"},
    {DE, DT, u"Dominikanische Republik", "2004-06-15T12:00:00", Keine, u"Standardtarif", 60, 1.04f,
     u"1.04 € pro Durchlauf:"},
    {DE, DT, u"China", "2004-06-15T12:00:00", AktivPlus, u"Standardtarif", 60, 1.22f, u"1,22 € pro Durchlauf:"},
    {DE, DT, u"Chile", "2004-06-15T12:00:00", Keine, u"Standardtarif", 3, 0.06f, u"6 Cent pro Durchlauf:"},
    {DE, DT, u"Baltikum", "2004-06-15T12:00:00", AktivPlus, u"Standardtarif", 6, 0.06f},
    {DE, DT, u"Jordanien", "2004-06-15T12:00:00", Keine, u"Standardtarif", 6, 0.06f},
    {DE, DT, u"Neuseeland", "2004-06-15T12:00:00", Keine, u"Standardtarif", 3.34f, 0.06f},
    {DE, DT, u"Malaysia", "2004-06-15T12:00:00", Keine, u"Standardtarif", 2.4f, 0.06f},
    {DE, DT, u"Kolumbien", "2004-06-15T12:00:00", Keine, u"Standardtarif", 2.61f, 0.06f},
    {DE, DT, u"Vereinigte Arabische Emirate", "2004-06-15T12:00:00", Keine, u"Standardtarif", 2.61f, 0.06f},
    {DE, DT, u"Brasilien", "2004-06-15T12:00:00", Keine, u"Standardtarif", 3.55f, 0.06f},
    {DE, DT, u"Südafrika", "2004-06-15T12:00:00", Keine, u"Standardtarif", 2.73f, 0.06f},
    {DE, DT, u"Restliche Welt", "2004-06-15T12:00:00", Keine, u"Standardtarif", 2.31f, 0.06f},
    {DE, DT, u"GlobalCall (Schweiz)", "2004-06-15T12:00:00", AktivPlus, u"Spartarif (AktivPlus)", 60, 0.046f},
    {DE, DT, u"GlobalCall (Chile)", "2004-06-15T12:00:00", Keine, u"Standardtarif", 3, 0.06f},
    // PTA: the price of the tariff model, the unit by business and leisure time.
    {AT, u"PTA", u"Regionalzone", "2004-06-15T08:00:00", Keine, u"Geschäftszeit", 72, 0.07674f,
     u"7,67 Cent pro Durchlauf:"},
    {AT, u"PTA", u"Regionalzone", "2004-06-15T17:59:00", Keine, u"Geschäftszeit", 72, 0.07674f},
    {AT, u"PTA", u"Regionalzone", "2004-06-15T20:00:00", Keine, u"Freizeit", 160, 0.07674f},
    {AT, u"PTA", u"Regionalzone", "2004-06-15T20:00:00", OhneDigital, u"Geschäftszeit", 72, 0.07674f},
    {AT, u"PTA", u"Regionalzone", "2004-06-19T10:00:00", Keine, u"Freizeit", 160, 0.07674f},
    {AT, u"PTA", u"Regionalzone", "2004-06-19T10:00:00", OhneDigital, u"Geschäftszeit", 72, 0.07674f},
    {AT, u"PTA", u"Regionalzone", "2004-05-20T10:00:00", Keine, u"Freizeit", 160, 0.07674f}, // holiday
    {AT, u"PTA", u"Österreichzone", "2004-06-15T10:00:00", Keine, u"Geschäftszeit", 60, 0.0811f,
     u"8,11 Cent pro Durchlauf:", 1},
    {AT, u"PTA", u"Österreichzone", "2004-06-15T07:59:00", Keine, u"Freizeit", 72, 0.07238f,
     u"7,23 Cent pro Durchlauf:", 3},
    {AT, u"PTA", u"Österreichzone", "2004-06-20T10:00:00", Keine, u"Freizeit", 72, 0.06802f, u"6,8 Cent pro Durchlauf:",
     4},
    {AT, u"PTA", u"Online", "2004-06-15T10:00:00", Keine, u"Geschäftszeit", 180, 0.0593f, u"5,93 Cent pro Durchlauf:",
     5},
    {AT, u"PTA", u"Online", "2004-06-15T18:00:00", Keine, u"Freizeit", 360, 0.07674f},
    {AT, u"PTA", u"Mobilfunk 1", "2004-06-15T10:00:00", Keine, u"Geschäftszeit", 22.71f, 0.07674f},
    {AT, u"PTA", u"Mobilfunk 1", "2004-06-19T10:00:00", Keine, u"Freizeit", 27.27f, 0.07674f},
    {AT, u"PTA", u"Mobilfunk 2", "2004-06-15T10:00:00", Keine, u"Geschäftszeit", 17.06f, 0.07674f},
    {AT, u"PTA", u"Mobilfunk 2", "2004-06-15T23:00:00", Keine, u"Freizeit", 20.45f, 0.07674f},
    {AT, u"PTA", u"Regionalzone", "2004-12-28T10:00:00", Keine, u"Geschäftszeit", 72, 0.07674f}, // no Christmas period
    // swisscom: 10 Rappen per unit.
    {CH, u"swisscom", u"Fixnet (Inland)", "2004-06-15T08:00:00", Keine, u"Normaltarif", 75, 0.1f,
     u"10 Rp. pro Durchlauf:"},
    {CH, u"swisscom", u"Fixnet (Inland)", "2004-06-15T16:59:00", Keine, u"Normaltarif", 75, 0.1f},
    {CH, u"swisscom", u"Fixnet (Inland)", "2004-06-15T17:00:00", Keine, u"Niedertarif", 150, 0.1f},
    {CH, u"swisscom", u"Fixnet (Inland)", "2004-06-15T07:59:00", Keine, u"Niedertarif", 150, 0.1f},
    {CH, u"swisscom", u"Fixnet (Inland)", "2004-06-19T12:00:00", Keine, u"Niedertarif", 150, 0.1f},
    {CH, u"swisscom", u"Internet", "2004-06-15T15:00:00", Keine, u"Business-Surf", 130, 0.1f},
    {CH, u"swisscom", u"Internet", "2004-06-15T16:00:00", Keine, u"Evening-Surf", 200, 0.1f},
    {CH, u"swisscom", u"Internet", "2004-06-15T21:59:00", Keine, u"Evening-Surf", 200, 0.1f},
    {CH, u"swisscom", u"Internet", "2004-06-15T22:00:00", Keine, u"Moonlight-Surf", 520, 0.1f},
    {CH, u"swisscom", u"Internet", "2004-06-15T07:59:00", Keine, u"Moonlight-Surf", 520, 0.1f},
    {CH, u"swisscom", u"Internet", "2004-06-19T07:59:00", Keine, u"Weekend-night Surf", 520, 0.1f},
    {CH, u"swisscom", u"Internet", "2004-06-20T08:00:00", Keine, u"Weekend-day Surf", 200, 0.1f},
    {CH, u"swisscom", u"Internet", "2004-05-20T22:00:00", Keine, u"Weekend-night Surf", 520, 0.1f}, // Auffahrt
};

// Each table row becomes one test case.
class NationaleTarifeTest : public ::testing::TestWithParam<Fall> {};

// A row starts a recording with its options and checks only the state right after the start. For
// instance, City at 08:30 on a weekday is Abend with 240 s without options, but Tag (AktivPlus)
// with 60 s at 0.031 with AktivPlus or TNet100.
TEST_P(NationaleTarifeTest, setztTarifEinheitUndPreis)
{
    const Fall& f = GetParam();
    Aufzeichnung a(f.land);
    // Beyond City and Deutschland, AktivPlus also lowers mobile and some foreign zones: E-Plus
    // drops from 0.277 to 0.231, and USA at night becomes Spartarif (AktivPlus) at 0.046. D2
    // privat with TNet100 keeps the Standardtarif at 0.246.
    a.auswahl.UserOwnsAktivPlus = f.optionen & AktivPlus;
    a.auswahl.UserOwnsTNet100 = f.optionen & TNet100;
    // ISDN lowers the Deutschland Tag price from 0.122 to 0.091. From 18:00 and on Saturdays it
    // gives Abend at 0.031 instead of Freizeit. With AktivPlus as well, the AktivPlus rate of
    // 0.046 applies.
    a.auswahl.UserHasISDN = f.optionen & Isdn;
    // Xxl alone frees City on Sundays and holidays. For Deutschland it needs AktivPlus as well; a
    // Sunday with Xxl alone stays Freizeit at 0.046.
    a.auswahl.UserOwnsTISDNxxl = f.optionen & Xxl;
    // The XxlTyp0 bit selects type 0 and anything else type 1. Type 0 frees a Saturday too: City
    // then shows xxl-Tarif at 0 instead of Abend at 0.06.
    a.auswahl.UserOwnsTISDNxxlType = (f.optionen & XxlTyp0) ? 0 : 1;
    // Austria's digital flag is on unless OhneDigital is given. Without it the Regionalzone keeps
    // Geschäftszeit with 72 s in the evening and at the weekend, instead of Freizeit with 160 s.
    a.auswahl.ATDigital = !(f.optionen & OhneDigital);
    // Model 1 gives the Österreichzone Geschäftszeit with 60 s at 0.0811 on a weekday morning.
    // Model 3 before 8:00 gives Freizeit with 72 s at 0.07238, and model 4 on a Sunday 72 s at
    // 0.06802.
    a.auswahl.Tarifmodel = f.tarifmodel;
    ASSERT_TRUE(a.beginnen(QString::fromUtf16(f.carrier), QString::fromUtf16(f.zone), zeit(f.zeit)).ok());

    // The tariff name carries the option where it applies, as in Tag (AktivPlus). The 0800 number
    // shows (kostenlos), and a free xxl call shows xxl-Tarif.
    EXPECT_EQ(a.z().sTarifzeit, QString::fromUtf16(f.tarif));
    // Unit lengths need not be whole seconds: C-Mobilboxen uses 11.4 s by day and 16.7 s from
    // 18:00 and at weekends, and the PTA mobile zones use values such as 22.71 s.
    EXPECT_EQ(a.z().slEinheitSekunden, f.sekunden);
    EXPECT_EQ(a.z().slEinheitPreis, f.preis);
    // The price caption is checked only in rows that give one; the others leave anzeige null.
    if (f.anzeige) {
        EXPECT_EQ(a.z().sPreisAnzeige, QString::fromUtf16(f.anzeige));
    }
    // Built-in zones are never seconds-exact and have no base fee.
    EXPECT_FALSE(a.z().IsSekundengenau);
    EXPECT_TRUE(a.z().cGrundgebühr.istNull());
}

// Feeds every row of Faelle to setztTarifEinheitUndPreis, printed through PrintTo.
INSTANTIATE_TEST_SUITE_P(Tabelle, NationaleTarifeTest, ::testing::ValuesIn(Faelle));

TEST(NationaleTarife, einmalbetragUndFreecallVerbergenDieEinheiten)
{
    Aufzeichnung a;
    ASSERT_TRUE(a.beginnen(u"Deutsche Telekom"_s, u"01802"_s, zeit("2004-06-15T12:00:00")).ok());
    // 01802 hides the unit count but keeps the price shown, and its hint names the one-off charge
    // of 6,2 Cent.
    EXPECT_TRUE(a.z().fEinheitenVerborgen);
    EXPECT_FALSE(a.z().fPreisAnzeigeVerborgen);
    EXPECT_EQ(a.z().sTarifHinweis,
              u"Sie können bei dieser Verbindung für 6,2 Cent solange telefonieren, wie Sie möchten."_s);

    Aufzeichnung b;
    ASSERT_TRUE(b.beginnen(u"Deutsche Telekom"_s, u"0800 freecall"_s, zeit("2004-06-15T12:00:00")).ok());
    // The freecall number hides both the units and the price display.
    EXPECT_TRUE(b.z().fEinheitenVerborgen);
    EXPECT_TRUE(b.z().fPreisAnzeigeVerborgen);
    EXPECT_EQ(b.z().sTarifHinweis, u"Bei der laufenden Verbindung fallen keine Telefongebühren an."_s);
}

TEST(NationaleTarife, xxlVerbirgtNurDenEinheitenfortschritt)
{
    Aufzeichnung a;
    a.auswahl.UserOwnsTISDNxxl = true;
    // City on a Sunday with T-ISDN xxl: progress is hidden while the unit count stays visible.
    ASSERT_TRUE(a.beginnen(u"Deutsche Telekom"_s, u"City"_s, zeit("2004-06-20T12:00:00")).ok());
    EXPECT_TRUE(a.z().fFortschrittVerborgen);
    EXPECT_FALSE(a.z().fEinheitenVerborgen);
}

TEST(NationaleTarife, auslandszonenHeissenDanachGlobalCall)
{
    Aufzeichnung a;
    // Starting the foreign zone Schweiz rewrites the selection to its GlobalCall name.
    ASSERT_TRUE(a.beginnen(u"Deutsche Telekom"_s, u"Schweiz"_s, zeit("2004-06-15T12:00:00")).ok());
    EXPECT_EQ(a.auswahl.Tarifzone, u"GlobalCall (Schweiz)"_s);
    // Tariftext joins the zone, the carrier in brackets and the tariff name.
    EXPECT_EQ(a.zaehler.Tariftext(a.auswahl), u"GlobalCall (Schweiz) (Deutsche Telekom), Standardtarif"_s);
}

TEST(NationaleTarife, unbekannteZoneBehaeltDenBisherigenTarif)
{
    // Nothing was known before the start: the unit stays "no tariff known",
    // the price is the Telekom default.
    for (const char16_t* zone : {u"Atlantis", u"GlobalCall (Atlantis)", u"GlobalCall"}) {
        Aufzeichnung a;
        ASSERT_TRUE(a.beginnen(u"Deutsche Telekom"_s, QString::fromUtf16(zone), zeit("2004-06-15T12:00:00")).ok());
        EXPECT_EQ(a.z().slEinheitSekunden, einheit::KeinTarif);
        EXPECT_EQ(a.z().slEinheitPreis, 0.06f);
        EXPECT_TRUE(a.z().sTarifzeit.isEmpty());
    }
}

TEST(NationaleTarife, unbekannteZoneDerPtaBekommtDenNamenDerZeitUndBehaeltDieEinheit)
{
    Aufzeichnung a(Land::Oesterreich);
    // At 10:00 on a weekday the PTA time name is set even for an unknown zone, while the unit
    // stays KeinTarif.
    ASSERT_TRUE(a.beginnen(u"PTA"_s, u"Sonderzone"_s, zeit("2004-06-15T10:00:00")).ok());
    EXPECT_EQ(a.z().sTarifzeit, u"Geschäftszeit"_s);
    EXPECT_EQ(a.z().slEinheitSekunden, einheit::KeinTarif);
}

TEST(NationaleTarife, nurGenaueNamenSindEingebaut)
{
    EXPECT_TRUE(NationaleTarife::istEingebaut(u"Deutsche Telekom"_s));
    EXPECT_TRUE(NationaleTarife::istEingebaut(u"PTA"_s));
    EXPECT_TRUE(NationaleTarife::istEingebaut(u"swisscom"_s));
    // Only the exact names count as built in. A shortened name, different letter case, an empty
    // string and a trailing space are each rejected.
    for (const char16_t* name : {u"Telekom", u"deutsche telekom", u"Swisscom", u"", u"PTA "}) {
        EXPECT_FALSE(NationaleTarife::istEingebaut(QString::fromUtf16(name))) << QString::fromUtf16(name).toStdString();
    }
}

} // namespace
} // namespace tarimon::tarife::test
