#include "service/core/Autowahl.h"

#include "common/einstellungen/Einstellungen.h"
#include "tests/support/TemporaeresProfil.h"
#include "tests/support/ports/SkriptDialoge.h"
#include "tests/support/waehlverbindungen/FalscheWaehlverbindungen.h"

#include <gtest/gtest.h>

using namespace tarimon;

namespace {

class AutowahlTest : public ::testing::Test {
protected:
    test::TemporaeresProfil profil;
    Einstellungsspeicher speicher{profil.pfad("einstellungen.db")};
    Einstellungen einstellungen{speicher, {}, {profil.pfad("p/"), QLocale(), Land::Deutschland}};
    test::SkriptDialoge dialoge;
    Dienstzustand zustand;
    test::FalscheWaehlverbindungen waehl;
};

} // namespace

TEST_F(AutowahlTest, WaehltNachDerEingestelltenZahlVonTicks)
{
    ASSERT_TRUE(speicher.schreiben("Options", "AutoConnectRAS", "Arcor").ok());
    zustand.lAutoDialTimerInterval = 3;
    Autowahl wahl(zustand, einstellungen, &waehl, dialoge);
    EXPECT_TRUE(wahl.tick());
    EXPECT_TRUE(wahl.tick());
    EXPECT_TRUE(waehl.gewaehlt().isEmpty());
    EXPECT_TRUE(wahl.tick());
    EXPECT_EQ(waehl.gewaehlt(), QStringList{"Arcor"});
    EXPECT_EQ(zustand.lAutoDialTimerIntervalCurrent, 0);
}

TEST_F(AutowahlTest, OhneWaehlnetzWirdAutoVerbindenAbgeschaltet)
{
    zustand.fAutoDial = true;
    zustand.lAutoDialTimerInterval = 1;
    Autowahl wahl(zustand, einstellungen, nullptr, dialoge);
    dialoge.antworte(Antwort::Ok, "AutoVerbinden wurde daher deaktiviert.");
    EXPECT_FALSE(wahl.tick());
    EXPECT_FALSE(zustand.fAutoDial);
    EXPECT_EQ(speicher.lesen("Options", "AutoConnect"), "0");
}

TEST_F(AutowahlTest, MenueeintragSchaltetOderVerweistAufTRApp)
{
    Autowahl wahl(zustand, einstellungen, &waehl, dialoge);
    EXPECT_EQ(wahl.umschalten(), Autowahl::Umschaltung::KonfigurierenInTRApp);
    EXPECT_FALSE(zustand.fAutoDial);

    ASSERT_TRUE(speicher.schreiben("Options", "AutoConnectRAS", "Arcor").ok());
    ASSERT_TRUE(speicher.schreiben("Options", "AutoConnect5SecondsIntervals", "20").ok());
    zustand.lAutoDialTimerIntervalCurrent = 50; // counted under a longer interval
    EXPECT_EQ(wahl.umschalten(), Autowahl::Umschaltung::Ein);
    EXPECT_TRUE(zustand.fAutoDial);
    EXPECT_EQ(zustand.lAutoDialTimerInterval, 20);
    EXPECT_EQ(zustand.lAutoDialTimerIntervalCurrent, 15);
    EXPECT_EQ(speicher.lesen("Options", "AutoConnect"), "1");

    EXPECT_EQ(wahl.umschalten(), Autowahl::Umschaltung::Aus);
    EXPECT_EQ(speicher.lesen("Options", "AutoConnect"), "0");
}
