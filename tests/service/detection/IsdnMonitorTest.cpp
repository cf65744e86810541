// Starting and probing TRCapi on the fake clock: which first answer switches
// ISDN watching on, how long the probe may wait, and an error report later.
#include "service/detection/IsdnMonitor.h"
#include "tests/service/detection/ErkennungTesthilfen.h"

using namespace tarimon;
using namespace tarimon::test;

namespace {

class IsdnMonitorTest : public ErkennungFixture {
protected:
    IsdnMonitorTest() { erkennung(); } // the user's settings
    // Hands the texts the monitor sent to the service as they arrive; notes
    // which of them the monitor kept for itself.
    void empfangen(const QStringList& texte)
    {
        for (const QString& t : texte)
            if (!monitor.textEmpfangen(t, *einstellungen, kontext))
                weitergereicht << t;
    }

    SkriptIsdnfenster isdnfenster{uhr};
    IsdnMonitor monitor{isdnfenster, uhr};
    QStringList weitergereicht;
};

struct Probe {
    const char* name;
    bool vorhanden;
    std::optional<QString> antwort; // the first text, 40 ms after the start
    int erwartet;
};

void PrintTo(const Probe& p, std::ostream* aus)
{
    *aus << p.name;
}

class IsdnProbeTest : public IsdnMonitorTest, public ::testing::WithParamInterface<Probe> {};

} // namespace

TEST_P(IsdnProbeTest, ErsteAntwortEntscheidet)
{
    const Probe& p = GetParam();
    isdnfenster.vorhanden = p.vorhanden;
    if (p.antwort)
        isdnfenster.planen(40, [&] { empfangen({*p.antwort}); });
    const std::int64_t beginn = uhr.monotonMs();
    EXPECT_EQ(monitor.starten(99), p.erwartet);
    EXPECT_EQ(isdnfenster.starts, 1);
    EXPECT_TRUE(weitergereicht.isEmpty());
    const std::int64_t gewartet = uhr.monotonMs() - beginn;
    if (!p.vorhanden)
        EXPECT_EQ(gewartet, 0); // nothing could answer: no wait
    else if (p.antwort)
        EXPECT_LT(gewartet, 50); // over as soon as the answer is there
    else
        EXPECT_TRUE(gewartet > IsdnMonitor::PruefdauerMs && gewartet <= IsdnMonitor::PruefdauerMs + 2) << gewartet;
}

INSTANTIATE_TEST_SUITE_P(
    Antworten, IsdnProbeTest,
    ::testing::Values(Probe{"CapiTreiber", true, QStringLiteral("CAPI: AVM Berlin Capi 2.0 (V0.311)"), 1},
                      Probe{"ErsteZeile", true, QStringLiteral("1:,,,0\r\n2:,,,0\r\n"), 1},
                      Probe{"NichtInstalliert", true, QStringLiteral("ERROR: CAPI nicht installiert!"), 0},
                      Probe{"NichtGeeignet", true, QStringLiteral("ERROR: CAPI nicht geeignet"), 0},
                      Probe{"KeineAntwort", true, std::nullopt, 0}, Probe{"ProgrammFehlt", false, std::nullopt, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IsdnMonitorTest, EingeschaltetStartetOhneProbeAusgeschaltetGarNicht)
{
    isdnfenster.vorhanden = false;
    EXPECT_EQ(monitor.starten(1), 1); // missing now, looked for again at the next start
    EXPECT_EQ(monitor.starten(0), 0);
    EXPECT_EQ(isdnfenster.starts, 1);

    monitor.beenden();
    EXPECT_EQ(isdnfenster.schliessanforderungen, 0); // nothing runs
    isdnfenster.vorhanden = true;
    EXPECT_EQ(monitor.starten(1), 1);
    monitor.beenden();
    EXPECT_EQ(isdnfenster.schliessanforderungen, 1);
}

TEST_F(IsdnMonitorTest, NurDieErsteAntwortGehoertDerProbe)
{
    const QString verbunden = QStringLiteral("1:> besetzt,4711,0891234,1\r\n2:,,,0\r\n");
    isdnfenster.planen(10, [&] { empfangen({QStringLiteral("CAPI: AVM Berlin Capi 2.0 (V0.311)"), verbunden}); });
    EXPECT_EQ(monitor.starten(99), 1);
    empfangen({QStringLiteral("1:,,,0\r\n2:,,,0\r\n"), QStringLiteral("TRCapi exit")});
    EXPECT_EQ(weitergereicht, (QStringList{verbunden, "1:,,,0\r\n2:,,,0\r\n", "TRCapi exit"}));
    EXPECT_EQ(isdnfenster.neuGelesen, 0);
}

TEST_F(IsdnMonitorTest, SpaetererFehlerSchaltetIsdnDauerhaftAb)
{
    setze(Abschnitt::Options, "CheckISDNCAPI", "1");
    kontext.isdnUeberwachen = 1;
    ASSERT_EQ(monitor.starten(1), 1);
    empfangen({QStringLiteral("ERROR: CAPI-Registrierung Fehlercode 1008h")});
    EXPECT_TRUE(weitergereicht.isEmpty());
    EXPECT_EQ(gelesen(Abschnitt::Options, "CheckISDNCAPI"), "0");
    EXPECT_EQ(kontext.isdnUeberwachen, 0);
    // The re-read of the switches closes the monitor and updates the tooltip.
    EXPECT_EQ(isdnfenster.neuGelesen, 1);
}

TEST_F(IsdnMonitorTest, BeendenWartetBegrenztBisDerMonitorGegangenIst)
{
    // A log-off starts the next monitor right after: the old one must have
    // let go of its endpoint by then.
    ASSERT_EQ(monitor.starten(1), 1);
    isdnfenster.planen(300, [this] { isdnfenster.laeuft = false; });
    const std::int64_t vorher = uhr.monotonMs();
    monitor.beenden();
    EXPECT_EQ(isdnfenster.schliessanforderungen, 1);
    EXPECT_FALSE(isdnfenster.laeuft);
    EXPECT_LT(uhr.monotonMs() - vorher, 400);

    // One that never goes holds the shutdown no longer than the bound.
    ASSERT_EQ(monitor.starten(1), 1);
    const std::int64_t danach = uhr.monotonMs();
    monitor.beenden();
    EXPECT_TRUE(isdnfenster.laeuft);
    EXPECT_GE(uhr.monotonMs() - danach, IsdnMonitor::SchliessdauerMs);
    EXPECT_LE(uhr.monotonMs() - danach, IsdnMonitor::SchliessdauerMs + 10);

    // Nothing running: nothing asked, no wait.
    isdnfenster.laeuft = false;
    const std::int64_t ohne = uhr.monotonMs();
    monitor.beenden();
    EXPECT_EQ(isdnfenster.schliessanforderungen, 2);
    EXPECT_EQ(uhr.monotonMs(), ohne);
}
