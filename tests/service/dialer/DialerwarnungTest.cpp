// The dialer warning in the service: one window at a time, the exclusion
// list extended on request, never for the simulation, and nothing while the
// warning is switched off.
#include "service/dialer/Dialerwarnung.h"
#include "common/einstellungen/Einstellungen.h"
#include "common/einstellungen/Einstellungsspeicher.h"
#include "service/core/Benutzereinstellungen.h"
#include "service/core/Dienstzustand.h"
#include "service/core/Prozesskontext.h"
#include "tests/support/TemporaeresProfil.h"

#include <gtest/gtest.h>

namespace tarimon::test {
namespace {

class FalschesWarnfenster final : public Dialerwarnfenster {
public:
    void zeigen(const QString& nummer, bool simulation, std::function<void(bool)> geschlossen) override
    {
        gezeigt << nummer;
        simulationen += simulation ? 1 : 0;
        schliessen = std::move(geschlossen);
    }
    QStringList gezeigt;
    int simulationen = 0;
    std::function<void(bool)> schliessen;
};

const QString Premium = QStringLiteral("1:ruft,0301234,01901234,1\r\n2:,,,0\r\n");

class DialerwarnungTest : public ::testing::Test {
protected:
    QString whitelist() { return einstellungen().leseText(Schluessel::DialerWarningWhitelist); }

    TemporaeresProfil profil;
    Einstellungsspeicher speicher{profil.pfad(QStringLiteral("tarimon.ini"))};
    Prozesskontext kontext;
    Benutzereinstellungen einstellungen{speicher, kontext};
    Dienstzustand zustand;
    FalschesWarnfenster fenster;
    Dialerwarnung warnung{einstellungen, zustand, fenster};
};

TEST_F(DialerwarnungTest, EinFensterUndAufWunschNichtMehrWarnen)
{
    warnung.pruefen(Premium);
    ASSERT_EQ(fenster.gezeigt, QStringList{QStringLiteral("01901234")});
    EXPECT_TRUE(zustand.fDialerWindowVisible);
    warnung.pruefen(QStringLiteral("1:> besetzt,0301234,01901234,1\r\n2:,,,0\r\n")); // window still open
    EXPECT_EQ(fenster.gezeigt.size(), 1);

    fenster.schliessen(true);
    EXPECT_FALSE(zustand.fDialerWindowVisible);
    EXPECT_EQ(whitelist(), QStringLiteral("01901234x"));
    warnung.pruefen(Premium);
    EXPECT_EQ(fenster.gezeigt.size(), 1);
}

// Without the tick the list stays; the same call's further texts do not
// warn again, but the next call to the number does.
TEST_F(DialerwarnungTest, OhneHakenBleibtDieListeUndJederAnrufWarntEinmal)
{
    warnung.pruefen(Premium);
    fenster.schliessen(false);
    EXPECT_EQ(whitelist(), QString());
    warnung.pruefen(QStringLiteral("1:> verbunden,0301234,01901234,1\r\n2:,,,0\r\n"));
    EXPECT_EQ(fenster.gezeigt.size(), 1);
    warnung.pruefen(QStringLiteral("1:,,,0\r\n2:,,,0\r\n"));
    warnung.pruefen(Premium);
    EXPECT_EQ(fenster.gezeigt.size(), 2);
}

TEST_F(DialerwarnungTest, SimulationSpeichertNichts)
{
    warnung.dialerwarnungSimulieren();
    ASSERT_EQ(fenster.simulationen, 1);
    EXPECT_EQ(fenster.gezeigt, QStringList{QString::fromUtf8(Dialerwarnung::Simulationsnummer)});
    fenster.schliessen(true);
    EXPECT_EQ(whitelist(), QString());
}

TEST_F(DialerwarnungTest, AusgeschaltetKeinePruefung)
{
    zustand.fDialerÜberwachen = false;
    warnung.pruefen(Premium);
    EXPECT_TRUE(fenster.gezeigt.isEmpty());
}

} // namespace
} // namespace tarimon::test
