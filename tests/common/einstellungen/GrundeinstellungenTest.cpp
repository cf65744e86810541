// The first-start defaults as they land in the store: computed values, the
// user's own sections, the ISDN answer only where one was given.
#include "common/einstellungen/Grundeinstellungen.h"

#include "tests/support/TemporaeresProfil.h"

#include <gtest/gtest.h>

using namespace tarimon;
using namespace std::chrono_literals;
using S = Schluessel;

namespace {

// Each test gets its own fixture: a profile, a store file under it, and a settings object for user
// "Anna" with German locale and country. Tests change angaben or umgebung before calling
// schreibeGrundeinstellungen.
class GrundeinstellungenTest : public ::testing::Test {
protected:
    test::TemporaeresProfil profil;
    Einstellungsspeicher speicher{profil.pfad("config/tarimon/einstellungen.db"), 500ms};
    Einstellungen::Umgebung umgebung{profil.pfad("data/tarimon/"), QLocale("de_DE"), Land::Deutschland};
    Einstellungen anna{speicher, "Anna", umgebung};
    Erststartangaben angaben{QDate(2004, 3, 15), 7, 5, true, true};

    // A missing key reads as "<fehlt>", so an absent key can be told apart from one written as
    // empty text, such as ModemPort.
    QString gelesen(const QString& abschnitt, const QString& schluessel) const
    {
        return speicher.lesen(abschnitt, schluessel, "<fehlt>");
    }
};

} // namespace

TEST_F(GrundeinstellungenTest, SchreibtBerechneteWerteInDieAbschnitteDesBenutzers)
{
    ASSERT_TRUE(schreibeGrundeinstellungen(anna, angaben).ok());

    struct Erwartet {
        const char* abschnitt;
        const char* schluessel;
        QString wert;
    };
    // Per-user keys land in sections prefixed with the user name, and the three sound paths are
    // built from the data directory given in umgebung. Version stays "7.00" while
    // LastUpgradeCheckVersionFound carries the minor version 5.
    const Erwartet erwartet[] = {
        {"Anna_Global", "Version", "7.00"},
        {"Anna_Global", "LastTarifCheck", "05.03.2004"},
        {"Anna_Global", "LastUpgradeCheck", "05.03.2004"},
        {"Anna_Global", "LastUpgradeCheckVersionFound", "7.05"},
        {"Anna_Options", "CheckRAS", "1"},
        {"Anna_Options", "CheckModem", "0"},
        {"Anna_Options", "ModemPort", ""},
        {"Anna_Options", "UserHasISDN", "1"},
        {"Anna_Options", "Hourchange", "0"},
        {"Anna_Options", "TimeWarnAudio", profil.pfad("data/tarimon/Zeitwarnton.wav")},
        {"Anna_Options", "MoneyWarnAudio", profil.pfad("data/tarimon/Gebuehrenwarnton.wav")},
        {"Anna_Options", "UnitWarnAudio", profil.pfad("data/tarimon/Einheitenwarnton.wav")},
        {"Anna_Options", "CheckForTarifUpdates", "1"},
    };
    for (const Erwartet& e : erwartet)
        EXPECT_EQ(gelesen(e.abschnitt, e.schluessel), e.wert) << e.schluessel;

    for (const char* budget : {"WBudgetDM", "MBudgetDM", "WBudgetCurrent", "MBudgetCurrent", "WBudgetEnd", "MBudgetEnd",
                               "MBudgetStart", "MBudgetTyp"})
        EXPECT_EQ(gelesen("Anna_Budget", budget), "0") << budget;
    // Exactly eight keys, so the reset writes no budget key beyond those checked above.
    EXPECT_EQ(speicher.liste("Anna_Budget")->size(), 8);

    // Nothing outside the user's three sections, and nothing of the administrator.
    for (const char* abschnitt : {"Options", "Global", "Budget", "Anna_CurrentSettings", "Anna_Phonebook",
                                  "Anna_InfoBar", "Anna_DontShow", "Anna_Internet"})
        EXPECT_TRUE(speicher.liste(abschnitt)->isEmpty()) << abschnitt;
}

TEST_F(GrundeinstellungenTest, OhneIsdnAntwortBleibtUserHasIsdnUngeschrieben)
{
    // A first start in Austria does not ask.
    angaben.hatIsdn.reset();
    // With waehlnetzVorhanden false, CheckRAS is expected as "0", against "1" in the first test
    // where it is true.
    angaben.waehlnetzVorhanden = false;
    ASSERT_TRUE(schreibeGrundeinstellungen(anna, angaben).ok());
    EXPECT_EQ(gelesen("Anna_Options", "UserHasISDN"), "<fehlt>");
    // The key stays absent, yet the read yields false even with a fallback of true, so the read
    // supplies its own value for a missing switch.
    EXPECT_FALSE(anna.leseSchalter(S::UserHasISDN).wertOder(true));
    EXPECT_EQ(gelesen("Anna_Options", "CheckRAS"), "0");

    // A second write over the same store, now with an explicit false answer, stores "0".
    angaben.hatIsdn = false;
    ASSERT_TRUE(schreibeGrundeinstellungen(anna, angaben).ok());
    EXPECT_EQ(gelesen("Anna_Options", "UserHasISDN"), "0");
}

TEST_F(GrundeinstellungenTest, VersionstextHatMindestensZweiNebenstellen)
{
    // The minor version is padded to two digits, so 5 becomes "05", and a longer one is kept
    // whole, so 123 gives "8.123".
    const std::tuple<int, int, QString> faelle[] = {{7, 0, "7.00"}, {2, 5, "2.05"}, {7, 12, "7.12"}, {8, 123, "8.123"}};
    for (const auto& [haupt, neben, text] : faelle) {
        angaben.hauptversion = haupt;
        angaben.nebenversion = neben;
        ASSERT_TRUE(schreibeGrundeinstellungen(anna, angaben).ok());
        EXPECT_EQ(gelesen("Anna_Global", "LastUpgradeCheckVersionFound"), text);
    }
}

// CheckRAS and CheckModem belong to the reset and are overwritten, including the text "kaputt".
// RASConnections and NoMiddleMouseButtonFunctions are not among its keys and keep their values.
TEST_F(GrundeinstellungenTest, UeberschreibtAlteWerteUndLaesstAnderesStehen)
{
    ASSERT_TRUE(anna.schreibeSchalter(S::CheckRAS, false).ok());
    ASSERT_TRUE(anna.schreibeText(S::CheckModem, "kaputt").ok());
    ASSERT_TRUE(anna.schreibeListe(S::RASConnections, {"T-Online"}).ok());
    ASSERT_TRUE(anna.schreibeZahl(S::NoMiddleMouseButtonFunctions, 1).ok());
    ASSERT_TRUE(schreibeGrundeinstellungen(anna, angaben).ok());
    EXPECT_TRUE(anna.leseSchalter(S::CheckRAS).wertOder(false));
    EXPECT_FALSE(anna.leseSchalter(S::CheckModem).wertOder(true));
    EXPECT_EQ(anna.leseListe(S::RASConnections), QStringList{"T-Online"});
    EXPECT_EQ(anna.leseZahl(S::NoMiddleMouseButtonFunctions).wertOder(0), 1);
}

TEST_F(GrundeinstellungenTest, KurzdatumFolgtDemGebietsschema)
{
    // umgebung is changed after anna was built, so only the new settings object uses the US
    // locale. Its empty user name sends keys to the unprefixed Global section, and its short date
    // is written month first without leading zeros.
    umgebung.gebietsschema = QLocale("en_US");
    Einstellungen amerikanisch(speicher, "", umgebung);
    ASSERT_TRUE(schreibeGrundeinstellungen(amerikanisch, angaben).ok());
    EXPECT_EQ(gelesen("Global", "LastTarifCheck"), "3/5/2004");
    EXPECT_EQ(amerikanisch.leseDatum(S::LastTarifCheck).wertOder({}), QDate(2004, 3, 5));
}
