// The D-channel decoder on byte frames: each case feeds a call's frames to
// controller 1 and compares the status text that results.
#include "capi-monitor/DKanalDekoder.h"
#include "capi-monitor/Statustext.h"
#include "tests/capi-monitor/Rahmenbau.h"
#include "tests/support/ports/FalscheUhr.h"

#include <gtest/gtest.h>

#include <string>

using namespace tarimon;
using namespace tarimon::capi;
using namespace tarimon::capi::test;
namespace typ = tarimon::capi::nachrichtentyp;

namespace {

// The frames are fed in order to controller 1, and erwartet is the full two-line status text.
struct Fall {
    const char* name;
    std::vector<Rahmen> rahmen;
    const char* erwartet; // status text of the one controller
};

// gtest prints the case name instead of dumping the frames.
void PrintTo(const Fall& f, std::ostream* aus)
{
    *aus << f.name;
}

// An incoming call offered to all terminals on B channel 1.
Rahmen setupEin(std::uint8_t ref = 0x01, int b = 1)
{
    // The last status field shows 1 for this bearer; a bearer of 0x08 gives 2, and 0x10 with the
    // higher-layer element 0x04 gives 17.
    return ui(Rundruf, q931(ref, typ::Setup, {traeger(0x00), kanal(b), rufendNational("301234567"), gerufen("4711")}));
}

// An outgoing call dialled en bloc by terminal A; the network picks the channel.
Rahmen setupAus(std::uint8_t ref = 0x02)
{
    // The call stays off the status text until a CallProceeding or SetupAcknowledge names a
    // channel; that channel then picks the line, 1 or 2.
    return iRahmen(
        TeiA, q931(ref, typ::Setup, {traeger(0x00), kanal(3), nummer(0x6C, {0x41, 0x80}, "4711"), gerufen("0891234")}));
}

// A Connect from TEI A turns "klingelt" into "< besetzt". SuspendAcknowledge or a Disconnect from
// the same terminal gives "< wartet", and ResumeAcknowledge returns it to busy. A Disconnect from
// TEI B changes nothing. Release and ReleaseComplete free the slot, together with the offers held
// under the other reference. Outgoing calls show ">"; overlap dialling shows "ruft" with the
// digits dialled so far, and a connected number in Connect becomes the far number.
std::vector<Fall> faelle()
{
    // National numbers gain 0 and international numbers 00. A redirecting number follows "<" for
    // incoming and ">" for outgoing calls. A reason octet adds no digit, and numbers without octet
    // 3a lose none. Numbers are cut to 29 digits, and commas, CR LF, angle brackets and blanks are
    // dropped. Two-octet references stay apart, and 0x8105 releases 0x0105. Unknown messages and
    // broken frames change nothing, and an over-long element keeps the digits present.
    return {
        {"AnkommenderRufKlingelt", {setupEin()}, "1:klingelt,4711,0301234567,1\r\n2:,,,0\r\n"},
        {"AngenommenerRuf",
         {setupEin(), iRahmen(TeiA, q931(0x81, typ::Connect))},
         "1:< besetzt,4711,0301234567,1\r\n2:,,,0\r\n"},
        {"AngenommenUndBestaetigt",
         {setupEin(), iRahmen(TeiA, q931(0x81, typ::Connect)), iRahmen(TeiA, q931(0x01, typ::ConnectAcknowledge))},
         "1:< besetzt,4711,0301234567,1\r\n2:,,,0\r\n"},
        {"Gehalten",
         {setupEin(), iRahmen(TeiA, q931(0x81, typ::Connect)), iRahmen(TeiA, q931(0x01, typ::SuspendAcknowledge))},
         "1:< wartet,4711,0301234567,1\r\n2:,,,0\r\n"},
        {"WiederAufgenommen",
         {setupEin(), iRahmen(TeiA, q931(0x81, typ::Connect)), iRahmen(TeiA, q931(0x01, typ::SuspendAcknowledge)),
          iRahmen(TeiA, q931(0x05, typ::ResumeAcknowledge))},
         "1:< besetzt,4711,0301234567,1\r\n2:,,,0\r\n"},
        {"DisconnectAnAnderesEndgeraetZaehltNicht",
         {setupEin(), iRahmen(TeiA, q931(0x81, typ::Connect)), iRahmen(TeiB, q931(0x01, typ::Disconnect))},
         "1:< besetzt,4711,0301234567,1\r\n2:,,,0\r\n"},
        {"DisconnectNimmtDieVerbindungZurueck",
         {setupEin(), iRahmen(TeiA, q931(0x81, typ::Connect)), iRahmen(TeiA, q931(0x01, typ::Disconnect))},
         "1:< wartet,4711,0301234567,1\r\n2:,,,0\r\n"},
        {"ReleaseGibtFrei",
         {setupEin(), iRahmen(TeiA, q931(0x81, typ::Connect)), iRahmen(TeiA, q931(0x01, typ::Release))},
         "1:,,,0\r\n2:,,,0\r\n"},
        {"ReleaseGibtDieAngeboteDerAnderenEndgeraeteFrei",
         {setupEin(0x01), setupEin(0x02), iRahmen(TeiA, q931(0x81, typ::Connect)),
          iRahmen(TeiA, q931(0x01, typ::ReleaseComplete))},
         "1:,,,0\r\n2:,,,0\r\n"},
        {"AbgehenderRufBlockwahl",
         {setupAus(), iRahmen(TeiA, q931(0x82, typ::CallProceeding, {kanal(1)})),
          iRahmen(TeiA, q931(0x82, typ::Connect))},
         "1:> besetzt,4711,0891234,1\r\n2:,,,0\r\n"},
        {"AbgehenderRufOhneKanalBleibtUnsichtbar", {setupAus()}, "1:,,,0\r\n2:,,,0\r\n"},
        {"AbgehenderRufAufKanalZweiStehtInZeileZwei",
         {setupAus(), iRahmen(TeiA, q931(0x82, typ::CallProceeding, {kanal(2)})),
          iRahmen(TeiA, q931(0x82, typ::Connect))},
         "1:,,,0\r\n2:> besetzt,4711,0891234,1\r\n"},
        {"Einzelwahl",
         {iRahmen(TeiA, q931(0x02, typ::Setup, {traeger(0x00), kanal(3), nummer(0x6C, {0x41, 0x80}, "4711")})),
          iRahmen(TeiA, q931(0x82, typ::SetupAcknowledge, {kanal(1)}))},
         "1:ruft,4711,,1\r\n2:,,,0\r\n"},
        {"EinzelwahlVerbundenMitVerbundenerNummer",
         {iRahmen(TeiA, q931(0x02, typ::Setup, {traeger(0x00), kanal(3), nummer(0x6C, {0x41, 0x80}, "4711")})),
          iRahmen(TeiA, q931(0x82, typ::SetupAcknowledge, {kanal(1)})),
          iRahmen(TeiA, q931(0x82, typ::Connect, {nummer(0x4C, {0x21, 0x80}, "891234")}))},
         "1:> besetzt,4711,0891234,1\r\n2:,,,0\r\n"},
        {"UmgeleiteterAnkommenderRuf",
         {ui(Rundruf, q931(0x01, typ::Setup,
                           {traeger(0x00), kanal(1), rufendNational("301234567"), gerufen("4711"),
                            nummer(0x74, {0x21, 0x80}, "301111")}))},
         "1:klingelt,4711<0301111,0301234567,1\r\n2:,,,0\r\n"},
        {"UmleitungAbgehend",
         {setupAus(), iRahmen(TeiA, q931(0x82, typ::CallProceeding, {kanal(1)})),
          iRahmen(TeiA, q931(0x82, typ::Connect, {nummer(0x74, {0x11, 0x80}, "49301111")}))},
         "1:> besetzt,4711,0891234>0049301111,1\r\n2:,,,0\r\n"},
        // Octet 3b (reason for redirection) is no digit.
        {"UmleitungMitGrundOktett",
         {ui(Rundruf, q931(0x01, typ::Setup, {kanal(1), gerufen("4711"), nummer(0x74, {0x21, 0x00, 0x8F}, "301111")}))},
         "1:klingelt,4711<0301111,,0\r\n2:,,,0\r\n"},
        {"RufendeNummerOhneOktett3aVerliertKeineZiffer",
         {ui(Rundruf, q931(0x01, typ::Setup, {kanal(1), gerufen("4711"), nummer(0x6C, {0xA1}, "301234567")}))},
         "1:klingelt,4711,0301234567,0\r\n2:,,,0\r\n"},
        {"EinstelligeNebenstelleOhneOktett3a",
         {ui(Rundruf, q931(0x01, typ::Setup, {kanal(1), gerufen("20"), nummer(0x6C, {0x81}, "5")}))},
         "1:klingelt,20,5,0\r\n2:,,,0\r\n"},
        {"InternationaleNummer",
         {ui(Rundruf, q931(0x01, typ::Setup, {kanal(1), gerufen("4711"), nummer(0x6C, {0x11, 0x80}, "41443334455")}))},
         "1:klingelt,4711,0041443334455,0\r\n2:,,,0\r\n"},
        {"UnterdrueckteRufnummerOhneZiffern",
         {ui(Rundruf, q931(0x01, typ::Setup, {kanal(1), gerufen("4711"), nummer(0x6C, {0x21, 0xA3}, "")}))},
         "1:klingelt,4711,,0\r\n2:,,,0\r\n"},
        {"DatenverbindungDienst2",
         {ui(Rundruf, q931(0x01, typ::Setup, {traeger(0x08), kanal(1), gerufen("4711")}))},
         "1:klingelt,4711,,2\r\n2:,,,0\r\n"},
        {"FaxUeberHoehereSchicht",
         {ui(Rundruf, q931(0x01, typ::Setup, {traeger(0x10), kanal(1), gerufen("4711"), hoehereSchicht(0x04)}))},
         "1:klingelt,4711,,17\r\n2:,,,0\r\n"},
        {"LangeNummerWirdGekuerzt",
         {ui(Rundruf, q931(0x01, typ::Setup, {kanal(1), gerufen("123456789012345678901234567890123456789")}))},
         "1:klingelt,12345678901234567890123456789,,0\r\n2:,,,0\r\n"},
        {"NummerTraegtKeineTrennzeichenInDenText",
         {ui(Rundruf, q931(0x01, typ::Setup, {kanal(1), gerufen("47,1\r\n1<>"), rufendNational("30 12")}))},
         "1:klingelt,4711,03012,0\r\n2:,,,0\r\n"},
        {"ZweiOktettReferenzenBleibenGetrennt",
         {ui(Rundruf, q931Lang(0x0005, typ::Setup, {gerufen("1")})),
          ui(Rundruf, q931Lang(0x0105, typ::Setup, {gerufen("2")})), ui(Rundruf, q931Lang(0x8105, typ::Release))},
         "1:klingelt,1,,0\r\n2:,,,0\r\n"},
        {"CallProceedingAufFreiemSlotMitAlterReferenz",
         {iRahmen(TeiA, q931(0x03, typ::Setup, {kanal(1)})), iRahmen(TeiA, q931(0x83, typ::ReleaseComplete)),
          iRahmen(TeiA, q931(0x83, typ::CallProceeding, {kanal(1)}))},
         "1:ruft,,,0\r\n2:,,,0\r\n"},
        {"ZweiGespraecheAufBeidenKanaelen",
         {setupEin(0x01, 1), iRahmen(TeiA, q931(0x81, typ::Connect)), setupAus(0x02),
          iRahmen(TeiA, q931(0x82, typ::CallProceeding, {kanal(2)})), iRahmen(TeiA, q931(0x82, typ::Connect))},
         "1:< besetzt,4711,0301234567,1\r\n2:> besetzt,4711,0891234,1\r\n"},
        {"UnbekannteNachrichtenUndKaputteRahmenAendernNichts",
         {setupEin(), iRahmen(TeiA, q931(0x81, 0x01 /* ALERTING */)), Rahmen{0x02, 0xFF},
          Rahmen{0x00, 0x81, 0x02, 0x04, 0x08}, iRahmen(TeiA, Rahmen{0x03, 0x00, 0x00, 0x01, typ::Release}),
          ui(Rundruf, Rahmen{0x01}), Rahmen{0x02, 0xFF, 0x03, 0x41, 0x01, 0x01, typ::Release}},
         "1:klingelt,4711,0301234567,1\r\n2:,,,0\r\n"},
        {"ElementLaengeUeberDasEndeHinaus",
         {ui(Rundruf, Rahmen{0x01, 0x01, typ::Setup, 0x18, 0x01, 0x89, 0x70, 0x20, 0x81, '4', '7'})},
         "1:klingelt,47,,0\r\n2:,,,0\r\n"},
    };
}

class DKanalDekoderTabelle : public ::testing::TestWithParam<Fall> {};

} // namespace

// The whole table is decoded at one fixed clock time, so timing plays no part in these cases.
TEST_P(DKanalDekoderTabelle, StatustextNachDenRahmen)
{
    tarimon::test::FalscheUhr uhr;
    // One controller, so statustext yields exactly two lines.
    Rufslottabelle tabelle(1, uhr.monotonMs());
    DKanalDekoder dekoder(tabelle);
    for (const Rahmen& r : GetParam().rahmen)
        dekoder.rahmenDekodieren(1, bytes(r), uhr.monotonMs());
    EXPECT_EQ(statustext(tabelle).toStdString(), GetParam().erwartet);
}

INSTANTIATE_TEST_SUITE_P(Rahmen, DKanalDekoderTabelle, ::testing::ValuesIn(faelle()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DKanalDekoder, VolleTabelleNimmtKeinenNeuenRufAnAberDerAufbauRaeumtAuf)
{
    tarimon::test::FalscheUhr uhr;
    Rufslottabelle tabelle(1, uhr.monotonMs());
    DKanalDekoder dekoder(tabelle);
    for (int i = 1; i <= 10; ++i) {
        const std::string n = std::to_string(i);
        dekoder.rahmenDekodieren(1, bytes(ui(Rundruf, q931(static_cast<std::uint8_t>(i), typ::Setup, {gerufen(n)}))),
                                 uhr.monotonMs());
    }
    EXPECT_EQ(statustext(tabelle).toStdString(), "1:klingelt,1,,0\r\n2:klingelt,2,,0\r\n");

    dekoder.rahmenDekodieren(1, bytes(ui(Rundruf, q931(11, typ::Setup, {gerufen("11")}))), uhr.monotonMs());
    int belegt = 0;
    for (const Rufslot& s : tabelle.rufslots(1))
        belegt += s.zustand != Slotzustand::Frei;
    EXPECT_EQ(belegt, 10);
    EXPECT_EQ(statustext(tabelle).toStdString(), "1:klingelt,1,,0\r\n2:klingelt,2,,0\r\n");

    // A call we dial must be shown even then: the stale offers make way.
    dekoder.rahmenDekodieren(1, bytes(iRahmen(TeiA, q931(0x8C, typ::SetupAcknowledge, {kanal(1)}))), uhr.monotonMs());
    EXPECT_EQ(statustext(tabelle).toStdString(), "1:ruft,,,0\r\n2:,,,0\r\n");
}

// The return is true only when the frame carried a layer-3 message for a controller in use. RR
// frames, broken frames, controller 2 beyond the one configured and controller 0 all return false.
TEST(DKanalDekoder, MeldetObEineSchicht3NachrichtDabeiWar)
{
    tarimon::test::FalscheUhr uhr;
    Rufslottabelle tabelle(1, uhr.monotonMs());
    DKanalDekoder dekoder(tabelle);
    EXPECT_TRUE(dekoder.rahmenDekodieren(1, bytes(setupEin()), uhr.monotonMs()));
    EXPECT_FALSE(dekoder.rahmenDekodieren(1, bytes(rr(TeiA)), uhr.monotonMs()));
    EXPECT_FALSE(dekoder.rahmenDekodieren(1, bytes(Rahmen{0x02, 0xFF}), uhr.monotonMs()));
    // Controller 2 is not in use: nothing of it is decoded.
    EXPECT_FALSE(dekoder.rahmenDekodieren(2, bytes(setupEin()), uhr.monotonMs()));
    EXPECT_FALSE(dekoder.rahmenDekodieren(0, bytes(setupEin()), uhr.monotonMs()));
}
