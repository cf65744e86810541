// The monitor on the in-process CAPI: start-up checks and their texts, the
// trace requests and responses on the wire, controllers kept apart, and the
// status text of many controllers with long numbers.
#include "capi-monitor/CapiMonitor.h"
#include "capi-monitor/DKanalDekoder.h"
#include "capi-monitor/Nachrichtenschreiber.h"
#include "tests/capi-monitor/MonitorFixture.h"

#include <functional>

using namespace tarimon;
using namespace tarimon::capi;
using namespace tarimon::capi::test;
namespace typ = tarimon::capi::nachrichtentyp;

namespace {

// Expected wire messages are written as spaced hex groups for readability, and the bytes are
// compared exactly.
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text)); // blanks are skipped
}

// The defaults make the incoming call show as called 4711 and calling 0301234567 on B channel b;
// the national number gains its leading 0 in the status text.
Rahmen setupEin(const std::string& rufend = "301234567", const std::string& gerufeneNr = "4711", int b = 1)
{
    return ui(Rundruf, q931(0x01, typ::Setup, {traeger(0x00), kanal(b), rufendNational(rufend), gerufen(gerufeneNr)}));
}

// einrichten adjusts the scripted CAPI before the start; texte are the exact lines expected at the
// sink; ende is what starten returns, with nullopt meaning that the monitor keeps running;
// mitBibliothek false hands the monitor a null CAPI.
struct Startfall {
    const char* name;
    std::function<void(SkriptCapi&)> einrichten;
    bool testmodus;
    QStringList texte;
    std::optional<int> ende;
    bool mitBibliothek = true;
};

// gtest prints the case name instead of a byte dump of the struct.
void PrintTo(const Startfall& f, std::ostream* aus)
{
    *aus << f.name;
}

// This is the identification line of the default scripted CAPI, expected whenever start-up gets
// past the version checks.
const QString AvmKennung = QStringLiteral("CAPI: AVM Berlin Capi 2.0 (V0.311)");

std::vector<Startfall> startfaelle()
{
    // A missing library, a failed installation check, an unreadable version and a version other
    // than 2.0 all end with this one text and exit 1, and no identification line is printed before
    // it.
    const QString nichtInstalliert = QStringLiteral("ERROR: CAPI nicht installiert!");
    // Berkom and Gerdes are accepted, and "avm" is matched in any case; the version shown in
    // brackets differs by manufacturer. Any other manufacturer, or none, prints the identification
    // and then "nicht geeignet". A registration error prints its code in capital hex with an h, so
    // 0x100a becomes "100Ah". Test mode prints OK and ends with 1.
    return {
        {"Laeuft", [](SkriptCapi&) {}, false, {AvmKennung}, std::nullopt},
        {"BibliothekFehlt", [](SkriptCapi&) {}, false, {nichtInstalliert}, 1, false},
        {"NichtInstalliert",
         [](SkriptCapi& c) { c.installiertErgebnis = capifehler::NichtInstalliert; },
         false,
         {nichtInstalliert},
         1},
        {"VersionUnbekannt", [](SkriptCapi& c) { c.versionWert.reset(); }, false, {nichtInstalliert}, 1},
        {"NichtVersion20",
         [](SkriptCapi& c) {
             // Major version 1 is refused as not 2.0, whatever the other fields hold.
             c.versionWert = CapiVersion{1, 1, 3, 0x11};
         },
         false,
         {nichtInstalliert},
         1},
        {"Berkom",
         [](SkriptCapi& c) { c.herstellerWert = QByteArray("Berkom GmbH"); },
         false,
         {QStringLiteral("CAPI: Berkom GmbH Capi 2.0 (V3.17)")},
         std::nullopt},
        {"Gerdes",
         [](SkriptCapi& c) { c.herstellerWert = QByteArray("Gerdes AG"); },
         false,
         {QStringLiteral("CAPI: Gerdes AG Capi 2.0 (V3.17)")},
         std::nullopt},
        {"GrossKleinschreibungEgalBeimEignen",
         [](SkriptCapi& c) { c.herstellerWert = QByteArray("Fritz by avm"); },
         false,
         {QStringLiteral("CAPI: Fritz by avm Capi 2.0 (V0.311)")},
         std::nullopt},
        {"NichtGeeignet",
         [](SkriptCapi& c) { c.herstellerWert = QByteArray("Teles AG"); },
         false,
         {QStringLiteral("CAPI: Teles AG Capi 2.0 (V0.311)"), QStringLiteral("ERROR: CAPI nicht geeignet")},
         1},
        {"HerstellerUnlesbar",
         [](SkriptCapi& c) { c.herstellerWert.reset(); },
         false,
         {QStringLiteral("CAPI:  Capi 2.0 (V0.311)"), QStringLiteral("ERROR: CAPI nicht geeignet")},
         1},
        {"Registrierungsfehler",
         [](SkriptCapi& c) { c.registrierungErgebnis = 0x100a; },
         false,
         {AvmKennung, QStringLiteral("ERROR: CAPI-Registrierung Fehlercode 100Ah")},
         1},
        {"Testmodus", [](SkriptCapi&) {}, true, {AvmKennung, QStringLiteral("OK")}, 1},
    };
}

class Start : public ::testing::TestWithParam<Startfall> {};

} // namespace

// Each case gets its own clock, scripted CAPI and recording sink. The sink's lines must match
// exactly, and registriert must be true exactly when starten returned nullopt.
TEST_P(Start, TexteUndEnde)
{
    tarimon::test::FalscheUhr uhr;
    SkriptCapi capi;
    AufzeichnendeSenke senke;
    GetParam().einrichten(capi);
    // With mitBibliothek false, the monitor has to cope with a null CAPI.
    CapiMonitor monitor(GetParam().mitBibliothek ? &capi : nullptr, uhr, senke);
    EXPECT_EQ(monitor.starten(GetParam().testmodus), GetParam().ende);
    EXPECT_EQ(senke.texte, GetParam().texte);
    // Test mode does not stay registered; a running monitor does.
    EXPECT_EQ(monitor.registriert(), !GetParam().ende.has_value());
    // In test mode the registration is released exactly once before starten returns.
    if (GetParam().testmodus) {
        EXPECT_EQ(capi.freigaben, 1);
    }
}

// Each instance is named after Startfall::name so that a failure shows which start-up case broke.
INSTANTIATE_TEST_SUITE_P(Treiber, Start, ::testing::ValuesIn(startfaelle()),
                         [](const auto& info) { return std::string(info.param.name); });

class Monitor : public MonitorFixture {};

// With two controllers, switching the trace on sends one request per controller in ascending
// order. beenden switches them off and releases the registration; a second beenden must not
// release again. A monitor for a Berkom CAPI then uses its own, different request pair.
TEST_F(Monitor, SpurEinUndAusJeControllerInBeidenArten)
{
    capi.controllerWert = 2;
    ASSERT_FALSE(monitor.starten(false));
    monitor.spurEinschalten();
    monitor.beenden();
    // Four messages: two controllers, each switched on and then off.
    ASSERT_EQ(capi.gesendet.size(), 4u);
    EXPECT_EQ(capi.gesendet[0], hex("1D00 0700 FF 80 0000 01000000 41564D21 00000000 01000000 04 80 0C 00 00"));
    EXPECT_EQ(capi.gesendet[1], hex("1D00 0700 FF 80 0000 02000000 41564D21 00000000 01000000 04 80 0C 00 00"));
    // Off in reverse order.
    EXPECT_EQ(capi.gesendet[2], hex("1A00 0700 FF 80 0000 02000000 41564D21 00000000 01000000 01 00"));
    EXPECT_EQ(capi.gesendet[3], hex("1A00 0700 FF 80 0000 01000000 41564D21 00000000 01000000 01 00"));
    EXPECT_EQ(capi.freigaben, 1);
    monitor.beenden();
    EXPECT_EQ(capi.freigaben, 1) << "released once";

    // A second monitor with its own clock and sink, so that its messages are counted apart from
    // the first.
    tarimon::test::FalscheUhr uhr2;
    SkriptCapi berkom;
    berkom.herstellerWert = QByteArray("Berkom");
    AufzeichnendeSenke senke2;
    CapiMonitor b(&berkom, uhr2, senke2);
    ASSERT_FALSE(b.starten(false));
    b.spurEinschalten();
    b.beenden();
    ASSERT_EQ(berkom.gesendet.size(), 2u);
    // Berkom needs one message to switch on and one to switch off for the single default
    // controller; the two differ only in the last byte.
    EXPECT_EQ(berkom.gesendet[0], hex("1300 0700 FF 80 0000 01000000 20534342 02 21 01"));
    EXPECT_EQ(berkom.gesendet[1], hex("1300 0700 FF 80 0000 01000000 20534342 02 21 00"));
}

// beenden waits for the confirmations, but not for ever: one confirmation comes and the other
// never does. The trace indication queued in between is consumed as well, and afterwards the
// registration is gone and was released once.
TEST_F(Monitor, BeendenWartetBegrenztAufBestaetigungen)
{
    starten(2);
    // One confirmation comes, the other never; a trace indication in between.
    capi.eingang.push_back(hex("1000 0700 FF 81 0000 02000000 41564D21"));
    capi.eingang.push_back(spurAnzeige(false, 1, rr(TeiA)));
    monitor.beenden();
    EXPECT_TRUE(capi.eingang.empty());
    EXPECT_EQ(capi.freigaben, 1);
    EXPECT_FALSE(monitor.registriert());
}

namespace {

// A CAPI indication as spaced hex and the response the monitor must send to it.
struct Antwortfall {
    const char* name;
    const char* anzeige;
    const char* antwort; // nullptr: no response
};

void PrintTo(const Antwortfall& f, std::ostream* aus)
{
    *aus << f.name;
}

class Antwort : public MonitorFixture, public ::testing::WithParamInterface<Antwortfall> {};

} // namespace

// Each indication goes straight into nachrichtBehandeln. Every expected response repeats the
// message number and address of its indication, and it is compared as spaced hex so that a
// mismatch prints readably.
TEST_P(Antwort, MitNummerUndAdresseDerAnzeige)
{
    starten();
    monitor.nachrichtBehandeln(hex(GetParam().anzeige));
    if (GetParam().antwort) {
        ASSERT_EQ(capi.gesendet.size(), 1u);
        EXPECT_EQ(capi.gesendet[0].toHex(' '), hex(GetParam().antwort).toHex(' '));
    } else {
        EXPECT_TRUE(capi.gesendet.empty());
    }
}

// Connect indications are answered with a refusal, the others with a plain response, and a Berkom
// trace indication is answered too. An AVM trace indication, a confirmation, an unknown command, a
// message too short to hold the address and a data indication without its handle get no answer.
INSTANTIATE_TEST_SUITE_P(
    Anzeigen, Antwort,
    ::testing::Values(
        Antwortfall{"ConnectWirdAbgelehnt", "1600 0700 02 82 3412 01010100 0100 00 00 00 00 00 00 00 00",
                    "1300 0700 02 83 3412 01010100 0200 00 00 00 00 00"},
        Antwortfall{"ConnectActive", "0F00 0700 03 82 3512 01010100 00 00 00", "0C00 0700 03 83 3512 01010100"},
        Antwortfall{"Disconnect", "0E00 0700 04 82 3612 01010100 9034", "0C00 0700 04 83 3612 01010100"},
        Antwortfall{"Info", "0F00 0700 08 82 3712 01010100 1E00 00", "0C00 0700 08 83 3712 01010100"},
        Antwortfall{"ConnectB3", "0D00 0700 82 82 3812 01010101 00", "0F00 0700 82 83 3812 01010101 0000 00"},
        Antwortfall{"ConnectB3Active", "0D00 0700 83 82 3912 01010101 00", "0C00 0700 83 83 3912 01010101"},
        Antwortfall{"DisconnectB3", "0F00 0700 84 82 3A12 01010101 0000 00", "0C00 0700 84 83 3A12 01010101"},
        Antwortfall{"DataB3MitHandle", "1600 0700 86 82 3B12 01010101 00000000 0400 EFBE 0000",
                    "0E00 0700 86 83 3B12 01010101 EFBE"},
        Antwortfall{"BerkomSpur", "1600 0700 FF 82 3C12 01000000 20534342 05 0000 02FF01",
                    "1100 0700 FF 83 3C12 01000000 20534342 00"},
        Antwortfall{"AvmSpurOhneAntwort", "1E00 0700 FF 82 3D12 01000000 41564D21 00000000 01000000 05 0000 02FF01",
                    nullptr},
        Antwortfall{"BestaetigungOhneAntwort", "0C00 0700 04 81 3E12 01010100", nullptr},
        Antwortfall{"UnbekannteAnzeigeOhneAntwort", "0C00 0700 41 82 3F12 01010100", nullptr},
        Antwortfall{"ZuKurzFuerDieAdresse", "0A00 0700 04 82 4012 0101", nullptr},
        Antwortfall{"DataB3OhneHandle", "1000 0700 86 82 4112 01010101 00000000", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Monitor, EinRufVonController3LandetInDessenZeilen)
{
    starten(3);
    rahmen(setupEin(), 3);
    EXPECT_EQ(monitor.letzterStatustext(), QStringLiteral("1:,,,0\r\n2:,,,0\r\n3:,,,0\r\n4:,,,0\r\n"
                                                          "5:klingelt,4711,0301234567,1\r\n6:,,,0\r\n"));
    // The external-equipment bit of the address is not part of the number.
    rahmen(iRahmen(TeiA, q931(0x81, typ::Connect)), 0x83);
    // Section 4 is the fifth line. Address 0x83 still counts as controller 3, and the Connect from
    // TEI A turns the ringing into an incoming busy call.
    EXPECT_EQ(monitor.letzterStatustext().section(QStringLiteral("\r\n"), 4, 4),
              QStringLiteral("5:< besetzt,4711,0301234567,1"));

    // Controller 4 lies beyond the three in use, and controller 0 is no controller, so neither
    // frame adds a text.
    const qsizetype vorher = senke.texte.size();
    rahmen(setupEin(), 4); // not in use
    rahmen(setupEin(), 0);
    EXPECT_EQ(senke.texte.size(), vorher);
}

// Both indications claim more data than the message holds: first the trace length is raised by
// one, then the total length is cut by four. Both must be dropped without any text.
TEST_F(Monitor, SpurdatenDieUeberDieNachrichtHinausreichenWerdenVerworfen)
{
    starten();
    QByteArray n = spurAnzeige(false, 1, setupEin());
    n[24] = static_cast<char>(n[24] + 1); // one byte more than there is
    monitor.nachrichtBehandeln(n);
    n = spurAnzeige(false, 1, setupEin());
    n[0] = static_cast<char>(n[0] - 4); // header cut into the frame
    monitor.nachrichtBehandeln(n);
    EXPECT_TRUE(senke.texte.isEmpty());
}

// The CAPI long structure form is the byte 0xFF followed by a 16-bit length. The length here
// covers the two zero bytes plus the frame, which has been padded past 254 bytes by a 0x28 element
// of 255 'x'.
TEST_F(Monitor, LangeSpurdatenInDerLangenStrukturform)
{
    starten();
    Rahmen r = setupEin();
    // A display element pads the frame beyond 254 bytes.
    r.push_back(0x28);
    r.push_back(0xFF);
    r.resize(r.size() + 0xFF, 'x');

    // The indication is built by hand, because the fixture's helper does not produce the long
    // form.
    Nachrichtenschreiber s(7, befehl::Manufacturer, unterbefehl::Ind, 1);
    s.doppelwort(1).doppelwort(ManuIdAvm).doppelwort(0).doppelwort(1);
    const auto laenge = static_cast<std::uint16_t>(r.size() + 2);
    s.byte(0xFF).wort(laenge).byte(0).byte(0);
    for (std::uint8_t b : r)
        s.byte(b);
    monitor.nachrichtBehandeln(s.fertig());
    EXPECT_EQ(ersteZeile(), QStringLiteral("1:klingelt,4711,0301234567,1"));
}

// Berkom trace data is decoded in the same way as AVM data, but unlike AVM data it is answered
// with one response.
TEST_F(Monitor, BerkomSpurWirdDekodiert)
{
    capi.herstellerWert = QByteArray("Berkom");
    starten();
    monitor.nachrichtBehandeln(spurAnzeige(true, 1, setupEin()));
    EXPECT_EQ(ersteZeile(), QStringLiteral("1:klingelt,4711,0301234567,1"));
    ASSERT_EQ(capi.gesendet.size(), 1u);
    EXPECT_EQ(capi.gesendet[0], hex("1100 0700 FF 83 0100 01000000 20534342 00"));
}

// Ten controllers deliver two 35-digit calls each, but only 16 lines are shown. Each number is cut
// to 29 characters including its prefix: the called number shows 29 nines, the redirecting number
// "00" and 27 nines, and the calling number "0" and 28 nines. The whole text exceeds 1000
// characters.
TEST_F(Monitor, AchtControllerMitLangenNummernOhneUeberlauf)
{
    starten(10); // more controllers than the monitor can show
    const std::string lang(35, '9');
    for (std::uint32_t k = 1; k <= 10; ++k) {
        for (int b = 1; b <= 2; ++b) {
            // b is both the call reference and the B channel, so each call lands on its own line.
            rahmen(ui(Rundruf, q931(static_cast<std::uint8_t>(b), typ::Setup,
                                    {kanal(b), rufendNational(lang), gerufen(lang), nummer(0x74, {0x11, 0x80}, lang)})),
                   k);
        }
    }
    const QStringList zeilen = monitor.letzterStatustext().split(QStringLiteral("\r\n"));
    ASSERT_EQ(zeilen.size(), 17); // 16 lines and the empty rest after the last CR LF
    const QString nummer29(29, u'9');
    const QString nummerMitPraefix = QStringLiteral("0") + QString(28, u'9');
    // The last field is 0 because these setups carry no bearer element.
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(zeilen[i], QStringLiteral("%1:klingelt,%2<00%3,%4,0")
                                 .arg(QString::number(i + 1), nummer29, QString(27, u'9'), nummerMitPraefix));
    }
    EXPECT_TRUE(zeilen[16].isEmpty());
    EXPECT_GT(monitor.letzterStatustext().size(), 1000);
}

TEST_F(Monitor, OhneControllerBleibtErStumm)
{
    // Both a zero controller count and an unknown count are tried.
    for (const std::optional<int> anzahl : {std::optional<int>(0), std::optional<int>()}) {
        tarimon::test::FalscheUhr uhr2;
        SkriptCapi ohne;
        ohne.controllerWert = anzahl;
        AufzeichnendeSenke senke2;
        CapiMonitor m(&ohne, uhr2, senke2);
        ASSERT_FALSE(m.starten(false));
        m.spurEinschalten();
        m.nachrichtBehandeln(spurAnzeige(false, 1, setupEin()));
        // With no controllers, start-up still succeeds and prints the identification. No trace is
        // requested, the indication yields no line and takt still returns true.
        EXPECT_TRUE(m.takt());
        EXPECT_EQ(senke2.texte, QStringList{AvmKennung});
        EXPECT_TRUE(ohne.gesendet.empty()) << "no trace requested, nothing answered";
    }
}
