// The dialled number of an entry as it is compared with the dial-in numbers,
// and the premium-rate check.
#include "service/detection/Waehlnummer.h"
#include "tests/service/detection/ErkennungTesthilfen.h"

using namespace tarimon;

TEST(WaehlnummerTest, NormalisierungTabelle)
{
    const struct {
        const char* eingabe;
        const char* erwartet;
    } faelle[] = {
        {"0191011", "0191011"},
        {"0192 658", "0192658"},
        {"(030) 123-45/67", "0301234567"},
        {"+49 30 1234", "49301234"},
        {"01033 0190 123", "0190123"},
        {"010330190123", "0190123"},
        {"0103", "0103"},         // shorter than the prefix
        {"0301033", "0301033"},   // 01033 only at the beginning
        {"*70#0192", "*70#0192"}, // dial modifiers stay
        {"", ""},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(waehlnummer::normalisieren(QString::fromUtf8(f.eingabe)), QString::fromUtf8(f.erwartet)) << f.eingabe;
}

TEST(WaehlnummerTest, NummerEinesEintrags)
{
    Eintragseigenschaften mitVorwahl{49, "030", "0192-658", true};
    Eintragseigenschaften ohneVorwahl{49, "030", "0192-658", false};
    EXPECT_EQ(waehlnummer::fuerEintrag("Arcor", mitVorwahl), "0300192658");
    EXPECT_EQ(waehlnummer::fuerEintrag("Arcor", ohneVorwahl), "0192658");
    // The T-Online software dials a fixed number whatever the entry says.
    EXPECT_EQ(waehlnummer::fuerEintrag(waehlnummer::TOnlineSoftware, mitVorwahl), "0191011");
}

TEST(WaehlnummerTest, TeuereNummern)
{
    for (const char* n : {"0190123456", "0900123456", "010330190123"})
        EXPECT_TRUE(waehlnummer::istTeuer(n)) << n;
    for (const char* n : {"0191011", "0800123", "030190", "01033", "019", ""})
        EXPECT_FALSE(waehlnummer::istTeuer(n)) << n;
}
