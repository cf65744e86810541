// The AutoTrennen window's logic and the Trenner against the fake desktop:
// which window becomes the candidate, what counts as closed, the keep-alive
// addresses, and the shutdown afterwards.
#include "service/autodisconnect/Trenner.h"

#include "common/einstellungen/Einstellungsspeicher.h"
#include "tests/support/TemporaeresProfil.h"
#include "tests/support/ports/FalscheFensterwelt.h"
#include "tests/support/ports/FalschesAusschalten.h"
#include "tests/support/ports/FalschesEcho.h"
#include "tests/support/ports/SkriptDialoge.h"

#include <gtest/gtest.h>

using namespace tarimon;

namespace {

// The window as a script: "Weiter >", then "Aktivieren" as soon as the
// logic has a candidate.
class AnzeigeImTest : public AutoTrennenAnzeige {
public:
    // Filled in by oeffnen, so the test can drive the very logic object that the Trenner handed to
    // its display.
    AutoTrennenAssistent* assistent = nullptr;
    std::function<void(int)> aktiviert;
    std::function<void()> geschlossen;
    int geschlossenGerufen = 0;

    // Nothing is shown: the logic and both callbacks are only kept, and the tests call them later
    // in place of the window's buttons.
    void oeffnen(AutoTrennenAssistent& a, std::function<void(int)> akt, std::function<void()> zu) override
    {
        assistent = &a;
        aktiviert = std::move(akt);
        geschlossen = std::move(zu);
    }
    // Counted so that a test can check that ending AutoTrennen closes the display exactly once.
    void schliessen() override { ++geschlossenGerufen; }
};

class TrennerTest : public ::testing::Test {
protected:
    test::TemporaeresProfil profil;
    Einstellungsspeicher speicher{profil.pfad("e.db")};
    Einstellungen einstellungen{speicher, {}, {profil.pfad("p/"), QLocale(), Land::Deutschland}};
    test::FalscheFensterwelt welt;
    test::FalschesEcho echo;
    test::FalschesAusschalten ausschalten;
    test::SkriptDialoge dialoge;
    AnzeigeImTest anzeige;
    // Declared last because members are built in declaration order, and the Trenner takes
    // references to all the members above it.
    Trenner trenner{welt, echo, ausschalten, dialoge, einstellungen, anzeige};
};

} // namespace

TEST_F(TrennerTest, DerAssistentNimmtNurFremdeFensterMitTitel)
{
    AutoTrennenAssistent a(welt, einstellungen);
    // weiter moves the logic from the explanation to its waiting phase; pruefen is only asked
    // after this step.
    a.weiter(false);
    const struct {
        const char* was;
        std::function<void()> schritt;
        bool kandidat;
    } faelle[] = {
        {"kein Fenster aktiv", [&] { welt.aktivieren(std::nullopt); }, false},
        {"eigenes Fenster",
         [&] { welt.aktivieren(welt.oeffnen("Vantor Tarimon - [Verbunden]", test::Fensterart::Eigen)); }, false},
        {"Schreibtisch", [&] { welt.aktivieren(welt.oeffnen("Arbeitsfläche", test::Fensterart::Desktop)); }, false},
        {"ohne Titel", [&] { welt.aktivieren(welt.oeffnen("")); }, false},
        {"Program Manager", [&] { welt.aktivieren(welt.oeffnen("Program Manager")); }, false},
        {"Download", [&] { welt.aktivieren(welt.oeffnen("wget – debian.iso - Gebühren: 0,12 €")); }, true},
    };
    // The cases run in order on one world and one logic object, each activating a new window. Only
    // the last case is a candidate, so it is the one whose title is read afterwards.
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        f.schritt();
        EXPECT_EQ(a.pruefen(), f.kandidat);
    }
    // The trailing " - Gebühren: 0,12 €" that the program adds to titles is cut off, leaving only
    // the download's own title.
    EXPECT_EQ(a.kandidatTitel(), "wget – debian.iso"); // our cost cut off
    // Activating with true yields mode 2; the next test gets mode 1 by passing false.
    EXPECT_EQ(a.aktivieren(true), 2);
}

TEST_F(TrennerTest, EinMinimiertesFensterBestehtEinGeschlossenesNicht)
{
    const Fensterkennung download = welt.oeffnen("Download");
    int modus = 0;
    int geschlossen = 0;
    trenner.autoTrennenWaehlen([&](int m) { modus = m; }, [&] { ++geschlossen; });
    ASSERT_NE(anzeige.assistent, nullptr);
    // Until the display has been activated, no window is watched, so the query answers false
    // rather than having no answer.
    EXPECT_FALSE(trenner.autoTrennenFensterDa()); // nothing watched yet
    // Passing true here is what leads to NoAutoTrennenTip being stored as on, which is checked
    // below.
    anzeige.assistent->weiter(true);
    welt.aktivieren(download);
    ASSERT_TRUE(anzeige.assistent->pruefen());
    anzeige.aktiviert(anzeige.assistent->aktivieren(false));
    // Calling the stored close callback stands in for the window closing itself after activation.
    anzeige.geschlossen();
    EXPECT_EQ(modus, 1);
    EXPECT_EQ(geschlossen, 1);
    EXPECT_TRUE(einstellungen.leseSchalter(Schluessel::NoAutoTrennenTip).wertOder(false));

    // Blinking asks the world to draw attention to the watched window; the fake records this as
    // the pair {download, true} checked at the end.
    trenner.autoTrennenBlinken(true);
    welt.minimieren(download);
    EXPECT_EQ(trenner.autoTrennenFensterDa(), true);
    welt.schliessen(download);
    EXPECT_EQ(trenner.autoTrennenFensterDa(), false);
    // Ending AutoTrennen closes the display and drops the watched window, so afterwards the query
    // is false even though nothing new was closed.
    trenner.autoTrennenBeenden();
    EXPECT_EQ(anzeige.geschlossenGerufen, 1);
    EXPECT_FALSE(trenner.autoTrennenFensterDa()); // no longer watched
    ASSERT_FALSE(welt.aufmerksamkeitsrufe().empty());
    EXPECT_EQ(welt.aufmerksamkeitsrufe().front(), (test::Aufmerksamkeitsruf{download, true}));
}

TEST_F(TrennerTest, KeepAliveAnDieSechsAdressenUndDerGrundWennEsNichtGeht)
{
    EXPECT_TRUE(trenner.keepAliveMoeglich().ok());
    // Only 0 and 5 reach the echo; 6 and -1 lie outside the six entries of KeepAliveZiele and send
    // nothing, so the echo sees just two addresses.
    for (int ziel : {0, 5, 6, -1})
        trenner.keepAliveEcho(ziel);
    EXPECT_EQ(echo.adressen(), (QStringList{Trenner::KeepAliveZiele[0], Trenner::KeepAliveZiele[5]}));
    // Once the echo is set to fail, keepAliveMoeglich hands back the failure with its description
    // unchanged, so the user sees why it cannot work.
    echo.scheitern(Fehler{70, QStringLiteral("Keine Ping-Pakete erlaubt.")});
    EXPECT_EQ(trenner.keepAliveMoeglich().fehler().beschreibung, "Keine Ping-Pakete erlaubt.");
}

TEST_F(TrennerTest, HerunterfahrenSchaltetAusWieEingestelltUndMeldetEineAblehnung)
{
    ASSERT_TRUE(einstellungen.schreibeSchalter(Schluessel::PowerOffOnShutdown, true).ok());
    // With PowerOffOnShutdown on, the first call asks the fake to power off, which it records as
    // true.
    trenner.herunterfahren();
    ASSERT_TRUE(einstellungen.schreibeSchalter(Schluessel::PowerOffOnShutdown, false).ok());
    // The second call, with the setting off, fails. The refusal is answered through the scripted
    // dialog whose text must contain "verweigert", and the attempt is still recorded, which gives
    // {true, false}.
    ausschalten.scheitern(Fehler{70, QStringLiteral("Der Computer konnte nicht heruntergefahren werden: verweigert")});
    dialoge.antworte(Antwort::Ok, "verweigert");
    trenner.herunterfahren();
    EXPECT_EQ(ausschalten.aufrufe(), (std::vector<bool>{true, false}));
}
