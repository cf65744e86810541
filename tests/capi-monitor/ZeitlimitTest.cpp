// The time-outs of the call slots on the fake clock: each kind of call is
// still shown at its limit and gone one millisecond after, on the next tick.
#include "capi-monitor/DKanalDekoder.h"
#include "tests/capi-monitor/MonitorFixture.h"

using namespace tarimon;
using namespace tarimon::capi;
using namespace tarimon::capi::test;
namespace typ = tarimon::capi::nachrichtentyp;

namespace {

// One time-out case: the frames fed in order, the time the slot must survive, and the first status
// line expected up to that time.
struct Zeitfall {
    const char* name;
    std::vector<Rahmen> rahmen;
    std::int64_t grenzeMs;
    const char* zeileBisDahin;
};

// Lets gtest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const Zeitfall& f, std::ostream* aus)
{
    *aus << f.name;
}

// The network's broadcast SETUP for an incoming call to 4711. The expected lines show the national
// calling number with a leading 0 added, as 0301234567.
Rahmen setupEin()
{
    return ui(Rundruf, q931(0x01, typ::Setup, {traeger(0x00), kanal(1), rufendNational("301234567"), gerufen("4711")}));
}

// Each case brings the first slot into a different state, each with its own limit constant. In
// Waehlen the terminal sends SETUP with reference 0x02, and the acknowledgement carries the same
// reference with the Q.931 flag bit set (0x82).
std::vector<Zeitfall> zeitfaelle()
{
    return {
        {"AngebotenerRuf", {setupEin()}, DKanalDekoder::KlingelnMs, "1:klingelt,4711,0301234567,1"},
        {"Waehlen",
         {iRahmen(TeiA, q931(0x02, typ::Setup, {kanal(3)})),
          iRahmen(TeiA, q931(0x82, typ::SetupAcknowledge, {kanal(1)}))},
         DKanalDekoder::AufbauMs,
         "1:ruft,,,0"},
        {"NachDisconnect",
         {setupEin(), iRahmen(TeiA, q931(0x81, typ::Connect)), iRahmen(TeiA, q931(0x01, typ::Disconnect))},
         DKanalDekoder::AufbauMs,
         "1:< wartet,4711,0301234567,1"},
        {"Gehalten",
         {setupEin(), iRahmen(TeiA, q931(0x81, typ::Connect)), iRahmen(TeiA, q931(0x01, typ::SuspendAcknowledge))},
         DKanalDekoder::GehaltenMs,
         "1:< wartet,4711,0301234567,1"},
    };
}

class Zeitlimit : public MonitorFixture, public ::testing::WithParamInterface<Zeitfall> {};

} // namespace

TEST_P(Zeitlimit, GiltBisZurGrenzeUndNichtLaenger)
{
    starten();
    for (const Rahmen& r : GetParam().rahmen)
        rahmen(r);
    // laufen ticks once per whole second and ends with a tick exactly at the limit, where the slot
    // must still be shown.
    laufen(GetParam().grenzeMs);
    EXPECT_EQ(ersteZeile().toStdString(), GetParam().zeileBisDahin);
    // One more millisecond and one tick are enough to free the slot.
    laufen(1);
    EXPECT_EQ(ersteZeile().toStdString(), "1:,,,0");
}

// Names each instance after its case, so failures read as, for example,
// Rufe/Zeitlimit.GiltBisZurGrenzeUndNichtLaenger/Gehalten.
INSTANTIATE_TEST_SUITE_P(Rufe, Zeitlimit, ::testing::ValuesIn(zeitfaelle()),
                         [](const auto& info) { return std::string(info.param.name); });

class Zeitablauf : public MonitorFixture {};

TEST_F(Zeitablauf, VerbundenerRufLaeuftNichtAbSolangeSchicht2Lebt)
{
    starten();
    rahmen(setupEin());
    rahmen(iRahmen(TeiA, q931(0x81, typ::Connect)));
    // Three hours with a receive-ready frame every 20 s: a connected call has no time-out of its
    // own while layer 2 keeps sending.
    laufen(3 * 3600 * 1000);
    EXPECT_EQ(ersteZeile(), QStringLiteral("1:< besetzt,4711,0301234567,1"));
}

TEST_F(Zeitablauf, StilleSchicht2GibtAlleRufeImSelbenTaktFrei)
{
    // With two controllers the text has four lines, and each controller's call lands in its own
    // first line (1 and 3).
    starten(2);
    rahmen(setupEin());
    rahmen(iRahmen(TeiA, q931(0x81, typ::Connect)));
    rahmen(setupEin(), 2);
    rahmen(iRahmen(TeiA, q931(0x81, typ::Connect)), 2);
    // No frames for exactly the silence limit: both calls are still shown.
    laufen(Rufslottabelle::Schicht2StilleMs, false);
    EXPECT_EQ(monitor.letzterStatustext(), QStringLiteral("1:< besetzt,4711,0301234567,1\r\n2:,,,0\r\n"
                                                          "3:< besetzt,4711,0301234567,1\r\n4:,,,0\r\n"));
    const qsizetype gesendet = senke.texte.size();
    // One millisecond past the silence limit frees both controllers' calls on the same tick, so
    // exactly one new text is sent.
    laufen(1, false);
    EXPECT_EQ(monitor.letzterStatustext(), QStringLiteral("1:,,,0\r\n2:,,,0\r\n3:,,,0\r\n4:,,,0\r\n"));
    EXPECT_EQ(senke.texte.size(), gesendet + 1) << "all calls go in one tick, reported once";
}

TEST_F(Zeitablauf, UnnummerierteRahmenHaltenSchicht2AuchAmLeben)
{
    starten();
    rahmen(setupEin());
    rahmen(iRahmen(TeiA, q931(0x81, typ::Connect)));
    for (int i = 0; i < 5; ++i) {
        // Five 50 s gaps, each ended by a UI STATUS frame without any receive-ready frame. The
        // call must still be connected afterwards.
        laufen(50'000, false);
        rahmen(ui(Rundruf, q931(0x30, 0x7D /* STATUS */)));
    }
    EXPECT_EQ(ersteZeile(), QStringLiteral("1:< besetzt,4711,0301234567,1"));
}

TEST_F(Zeitablauf, MillisekundenzaehlerLaeuftNichtUeber)
{
    starten();
    // Beyond 2^32 ms (49.7 days of uptime) a 32-bit tick count would wrap
    // and free or keep calls at random.
    uhr.vorstellen(std::int64_t{1} << 32);
    rahmen(setupEin());
    // The clock now starts at 2^32 ms. One second before the ringing limit the call is still
    // offered, and 2000 ms later it has passed the limit by one second.
    laufen(DKanalDekoder::KlingelnMs - 1000);
    EXPECT_EQ(ersteZeile(), QStringLiteral("1:klingelt,4711,0301234567,1"));
    laufen(2000);
    EXPECT_EQ(ersteZeile(), QStringLiteral("1:,,,0"));
}

TEST_F(Zeitablauf, StatustextNurBeiAenderungUndEndeWennDerDienstFehlt)
{
    starten();
    // The first tick sends the text of the empty slots, and takt returns true while the service is
    // there.
    EXPECT_TRUE(monitor.takt());
    EXPECT_EQ(senke.texte, QStringList{QStringLiteral("1:,,,0\r\n2:,,,0\r\n")});
    // Neither an unchanged tick nor a receive-ready frame changes the text, so nothing new is
    // sent; the SETUP does change it.
    EXPECT_TRUE(monitor.takt());
    rahmen(rr(TeiA));
    EXPECT_EQ(senke.texte.size(), 1);
    rahmen(setupEin());
    EXPECT_EQ(senke.texte.size(), 2);
    EXPECT_EQ(senke.texte.last(), QStringLiteral("1:klingelt,4711,0301234567,1\r\n2:,,,0\r\n"));

    senke.dienstVorhanden = false;
    // Without the service, takt returns false and sends no text.
    EXPECT_FALSE(monitor.takt());
    EXPECT_EQ(senke.texte.size(), 2);
}
