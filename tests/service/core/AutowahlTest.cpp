/*
 * Checks Autowahl, the helper behind automatic and middle-click dialling, against a scripted
 * dialog port and a fake dialer that records each name it was asked to dial. Each test builds
 * Autowahl over the fixture's shared state, settings and dialer. It then drives tick, umschalten,
 * mittelklick or mittelklickTipp. The outcome is read back from Dienstzustand, from the raw
 * settings store and from the records of the fakes. Keys written straight into the store by
 * section and name reach Autowahl through Einstellungen, which is built over the same store.
 */
#include "service/core/Autowahl.h"

#include "common/einstellungen/Einstellungen.h"
#include "tests/support/TemporaeresProfil.h"
#include "tests/support/ports/SkriptDialoge.h"
#include "tests/support/waehlverbindungen/FalscheWaehlverbindungen.h"

#include <gtest/gtest.h>

#include <optional>

using namespace tarimon;

namespace {

// Members are built in declaration order, so profil must stay first: the store path and the
// Einstellungen program folder are both taken from it.
class AutowahlTest : public ::testing::Test {
protected:
    test::TemporaeresProfil profil;
    Einstellungsspeicher speicher{profil.pfad("einstellungen.db")};
    // Settings for no logged-in user (empty user key), with the program folder inside the
    // temporary profile and German regional rules.
    Einstellungen einstellungen{speicher, {}, {profil.pfad("p/"), QLocale(), Land::Deutschland}};
    test::SkriptDialoge dialoge;
    Dienstzustand zustand;
    test::FalscheWaehlverbindungen waehl;
};

} // namespace

// With an interval of 3 the first two ticks only count and dial nothing; the third dials the entry
// named under AutoConnectRAS and sets the running count back to 0.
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

// Without a dialer the first tick ends auto-dial: it shows an Ok box, returns false, clears
// fAutoDial and stores AutoConnect as 0.
TEST_F(AutowahlTest, OhneWaehlnetzWirdAutoVerbindenAbgeschaltet)
{
    zustand.fAutoDial = true;
    zustand.lAutoDialTimerInterval = 1;
    Autowahl wahl(zustand, einstellungen, nullptr, dialoge);
    // The answer has to be scripted before tick, because the box comes up during that call.
    dialoge.antworte(Antwort::Ok, "AutoVerbinden wurde daher deaktiviert.");
    EXPECT_FALSE(wahl.tick());
    EXPECT_FALSE(zustand.fAutoDial);
    EXPECT_EQ(speicher.lesen("Options", "AutoConnect"), "0");
}

// The toggle has three outcomes: with no AutoConnectRAS entry it only points to TRApp and leaves
// auto-dial off; with an entry it alternates between on and off and writes AutoConnect each time.
TEST_F(AutowahlTest, MenueeintragSchaltetOderVerweistAufTRApp)
{
    Autowahl wahl(zustand, einstellungen, &waehl, dialoge);
    EXPECT_EQ(wahl.umschalten(), Autowahl::Umschaltung::KonfigurierenInTRApp);
    EXPECT_FALSE(zustand.fAutoDial);

    ASSERT_TRUE(speicher.schreiben("Options", "AutoConnectRAS", "Arcor").ok());
    ASSERT_TRUE(speicher.schreiben("Options", "AutoConnect5SecondsIntervals", "20").ok());
    zustand.lAutoDialTimerIntervalCurrent = 50; // counted under a longer interval
    // Switching on takes the interval from AutoConnect5SecondsIntervals (20) and brings the
    // running count of 50, which lies beyond it, down to 15.
    EXPECT_EQ(wahl.umschalten(), Autowahl::Umschaltung::Ein);
    EXPECT_TRUE(zustand.fAutoDial);
    EXPECT_EQ(zustand.lAutoDialTimerInterval, 20);
    EXPECT_EQ(zustand.lAutoDialTimerIntervalCurrent, 15);
    EXPECT_EQ(speicher.lesen("Options", "AutoConnect"), "1");

    EXPECT_EQ(wahl.umschalten(), Autowahl::Umschaltung::Aus);
    EXPECT_EQ(speicher.lesen("Options", "AutoConnect"), "0");
}

TEST_F(AutowahlTest, MittelklickWaehltDenStandardeintragUndNenntDenGrundEinesFehlschlags)
{
    struct Fall {
        const char* was;
        std::optional<int> einstellung; // nothing: the default 991
        QString standardeintrag;
        bool gewaehlt;
        QString meldung; // empty: no box
    };
    // The unset setting behaves as on. A value of 0 turns middle-click dialling off without a box.
    // A missing default entry still leads to a dial, and then to an error box that names the
    // reason.
    const Fall faelle[] = {
        {"Vorgabe", std::nullopt, "Arcor", true, {}},
        {"vom Benutzer abgeschaltet", 0, "Arcor", false, {}},
        {"kein Standardeintrag",
         991,
         {},
         true,
         "Es ist ein Fehler aufgetreten! Die DFÜ-Netzwerkverbindung konnte nicht gestartet werden.\n"
         "Es ist keine Standard-DFÜ-Verbindung festgelegt."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // A fresh fake dialer and dialog script per case keep dials and messages from leaking
        // between cases; the Einstellungen are shared, so the setting is written or deleted on
        // every pass.
        test::FalscheWaehlverbindungen netz;
        test::SkriptDialoge boxen;
        netz.standardeintragSetzen(f.standardeintrag);
        if (!f.standardeintrag.isEmpty())
            netz.eintragHinzufuegen(f.standardeintrag);
        if (f.einstellung) {
            ASSERT_TRUE(einstellungen.schreibeZahl(Schluessel::NoMiddleMouseButtonFunctions, *f.einstellung).ok());
        } else {
            ASSERT_TRUE(einstellungen.loesche(Schluessel::NoMiddleMouseButtonFunctions).ok());
        }
        if (!f.meldung.isEmpty())
            boxen.antworte(Antwort::Ok);
        Autowahl(zustand, einstellungen, &netz, boxen).mittelklick();
        // A dial shows up as one empty name: middle-click dials without naming an entry, even when
        // a default entry is set.
        EXPECT_EQ(netz.gewaehlt(), f.gewaehlt ? QStringList{QString()} : QStringList{});
        ASSERT_EQ(boxen.meldungen().size(), f.meldung.isEmpty() ? 0u : 1u);
        if (!f.meldung.isEmpty()) {
            EXPECT_EQ(boxen.meldungen()[0].text, f.meldung);
            EXPECT_EQ(boxen.meldungen()[0].symbol, Meldungssymbol::Fehler);
        }
    }
}

// Trace: call one (ShowTips 0) shows nothing; call two shows the first hint; call three shows the
// second and, because the user ticks it off, stores DontShow/NoMiddleMouseButtonDialTip as 1; call
// four shows nothing more.
TEST_F(AutowahlTest, TippZurMittlerenMaustasteBisErAbgewaehltWird)
{
    Autowahl wahl(zustand, einstellungen, &waehl, dialoge);
    ASSERT_TRUE(speicher.schreiben("Options", "ShowTips", "0").ok());
    wahl.mittelklickTipp();
    EXPECT_TRUE(dialoge.hinweise().empty());

    ASSERT_TRUE(speicher.schreiben("Options", "ShowTips", "1").ok());
    wahl.mittelklickTipp();
    ASSERT_EQ(dialoge.hinweise().size(), 1u);
    EXPECT_TRUE(dialoge.hinweise()[0].text.startsWith("Tipp: Klicken Sie mit der mittleren Maustaste"));
    EXPECT_TRUE(dialoge.hinweise()[0].abwaehlbar);

    dialoge.hinweiseAbwaehlen = true;
    wahl.mittelklickTipp();
    EXPECT_EQ(speicher.lesen("DontShow", "NoMiddleMouseButtonDialTip"), "1");
    wahl.mittelklickTipp();
    EXPECT_EQ(dialoge.hinweise().size(), 2u);
}
