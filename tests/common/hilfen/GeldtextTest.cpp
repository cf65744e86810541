// Money text in the three home countries and elsewhere, the currency
// patterns built from the POSIX fields, grouping, and CurrencyDecimals.
#include "common/hilfen/Geldtext.h"

#include "tests/support/ports/FestesGebietsschema.h"

#include <gtest/gtest.h>

using namespace tarimon;
using tarimon::test::FestesGebietsschema;

namespace {

// Every text passed here must parse as an amount, since the optional is dereferenced without a
// check.
Geld g(const char* text)
{
    return *Geld::ausText(QString::fromLatin1(text));
}

// Only symbol and separators are set, and every other field keeps the Waehrungsformat defaults.
Waehrungsformat grossbritannien()
{
    Waehrungsformat f;
    f.symbol = QStringLiteral("£");
    f.dezimaltrenner = QStringLiteral(".");
    f.tausendertrenner = QStringLiteral(",");
    return f;
}

} // namespace

TEST(Geldtext, LaenderUndNachkommastellen)
{
    struct Fall {
        const char* wofuer;
        Waehrungsformat format;
        const char* betrag;
        int stellen;
        const char* erwartet;
    };
    const Waehrungsformat de = FestesGebietsschema::deutschland();
    const Waehrungsformat at = FestesGebietsschema::oesterreich();
    const Waehrungsformat ch = FestesGebietsschema::schweiz();
    // Rounding is half to even at the requested digits: 0.125 gives 0,12 but 0.135 gives 0,14, and
    // -2.0005 is -2000.5 thousandths, giving -2,000. The digit count is clamped to 0 through 4, so
    // 2.5 at -1 digits becomes 2 by the same rule.
    const Fall faelle[] = {
        {"DE 2 Stellen", de, "1.5", 2, "1,50 €"},
        {"DE 3 Stellen", de, "1.5", 3, "1,500 €"},
        {"DE 4 Stellen", de, "0.0123", 4, "0,0123 €"},
        {"DE keine Gruppierung", de, "1234567.8", 2, "1234567,80 €"},
        {"DE negativ", de, "-12.3456", 2, "-12,35 €"},
        {"DE Hälfte zur geraden Stelle ab", de, "0.125", 2, "0,12 €"},
        {"DE Hälfte zur geraden Stelle auf", de, "0.135", 2, "0,14 €"},
        {"DE Hälfte bei 3 Stellen", de, "-2.0005", 3, "-2,000 €"},
        {"DE gerundet null ohne Minus", de, "-0.004", 2, "0,00 €"},
        // Austria writes like Germany, not in its currency pattern.
        {"AT", at, "-1234.5", 2, "-1234,50 €"},
        {"CH Währungsformat", ch, "1234.5", 2, "CHF 1'234.50"},
        {"CH negativ", ch, "-1234.5", 2, "CHF-1'234.50"},
        {"CH 3 Stellen gerundet", ch, "1234567.8915", 3, "CHF 1'234'567.892"},
        {"CH 4 Stellen", ch, "0.5", 4, "CHF 0.5000"},
        {"CH klein", ch, "999.999", 2, "CHF 1'000.00"},
        {"CH gerundet null ohne Minus", ch, "-0.001", 2, "CHF 0.00"},
        {"anderes Land, eigenes Symbol", grossbritannien(), "3.14159", 4, "3.1416 £"},
        {"mehr als 4 Stellen gibt 4", de, "1.23456", 6, "1,2346 €"},
        {"weniger als 0 Stellen gibt 0", de, "2.5", -1, "2 €"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(geldtext(g(f.betrag), f.stellen, f.format), QString::fromUtf8(f.erwartet)) << f.wofuer;
}

TEST(Geldtext, FestkommatextFuerCentBetraege)
{
    // festkommatext adds no symbol or grouping and uses the separator passed in. -0.0005 at three
    // digits rounds to zero and loses its sign, while -0.0015 is -1.5 thousandths and goes to the
    // even -2.
    EXPECT_EQ(festkommatext(g("6.2"), 2, QStringLiteral(",")) + QStringLiteral(" Cent"), "6,20 Cent");
    EXPECT_EQ(festkommatext(g("-0.0005"), 3, QStringLiteral(".")), "0.000");
    EXPECT_EQ(festkommatext(g("-0.0015"), 3, QStringLiteral(".")), "-0.002");
}

// The table of the C standard's localeconv example: 1.25 with symbol "$" and
// sign "+", for every combination of cs_precedes, sep_by_space, sign_posn.
TEST(Geldtext, MusterNachPosixWieImCStandard)
{
    // position is the POSIX sign_posn, and erwartet is indexed by sep_by_space.
    struct Fall {
        int symbolVorne, position;
        const char* erwartet[3]; // sep_by_space 0, 1, 2
    };
    const Fall faelle[] = {
        {1, 0, {"($1.25)", "($ 1.25)", "($1.25)"}}, {1, 1, {"+$1.25", "+$ 1.25", "+ $1.25"}},
        {1, 2, {"$1.25+", "$ 1.25+", "$1.25 +"}},   {1, 3, {"+$1.25", "+$ 1.25", "+ $1.25"}},
        {1, 4, {"$+1.25", "$+ 1.25", "$ +1.25"}},   {0, 0, {"(1.25$)", "(1.25 $)", "(1.25$)"}},
        {0, 1, {"+1.25$", "+1.25 $", "+ 1.25$"}},   {0, 2, {"1.25$+", "1.25 $+", "1.25$ +"}},
        {0, 3, {"1.25+$", "1.25 +$", "1.25+ $"}},   {0, 4, {"1.25$+", "1.25 $+", "1.25$ +"}},
    };
    // The Swiss format supplies the separators; only the symbol is replaced.
    Waehrungsformat f = FestesGebietsschema::schweiz();
    f.symbol = QStringLiteral("$");
    for (const Fall& fall : faelle) {
        for (int trennung = 0; trennung < 3; ++trennung) {
            f.musterPositiv = Waehrungsformat::musterNachPosix(fall.symbolVorne, trennung, fall.position, "+");
            EXPECT_EQ(geldtext(g("1.25"), 2, f), QString::fromLatin1(fall.erwartet[trennung]))
                << "cs_precedes " << fall.symbolVorne << ", sep_by_space " << trennung << ", sign_posn "
                << fall.position;
        }
    }
    // Undefined fields (CHAR_MAX in a locale without money data) take the
    // common form.
    f.musterNegativ = Waehrungsformat::musterNachPosix(127, 127, 127, "-");
    EXPECT_EQ(geldtext(g("-1.25"), 2, f), "-$ 1.25");
}

TEST(Geldtext, GruppierungNachPosixRegel)
{
    struct Fall {
        std::vector<int> gruppierung;
        const char* erwartet;
    };
    // Group sizes are counted leftwards from the decimal point, and an empty list groups nothing.
    const Fall faelle[] = {
        {{3}, "CHF 1'234'567'890.50"},
        {{3, 2}, "CHF 1'23'45'67'890.50"}, // the last size repeats
        {{3, 0}, "CHF 1234567'890.50"},    // no grouping after the first group
        {{}, "CHF 1234567890.50"},
    };
    Waehrungsformat f = FestesGebietsschema::schweiz();
    for (const Fall& fall : faelle) {
        f.gruppierung = fall.gruppierung;
        EXPECT_EQ(geldtext(g("1234567890.5"), 2, f), QString::fromLatin1(fall.erwartet));
    }
    f.gruppierung = {3};
    // 999 has too few digits for a separator, and with zero digits 1000 is shown without a decimal
    // separator.
    EXPECT_EQ(geldtext(g("999"), 2, f), "CHF 999.00");
    EXPECT_EQ(geldtext(g("1000"), 0, f), "CHF 1'000");
}

TEST(Geldtext, WaehrungsNachkommastellen)
{
    struct Fall {
        const char* einstellung;
        int gebietsstellen;
        std::optional<int> erwartet;
    };
    // "(Standard)" in any letter case, or empty text, takes the locale's digit count. Otherwise
    // only a whole number from 0 through 4 is accepted, with spaces trimmed.
    const Fall faelle[] = {
        {"(Standard)", 2, 2},
        {"(Standard)", 0, 0},
        {"(standard)", 3, 3},
        {"", 2, 2},
        {"3", 2, 3},
        {" 4 ", 2, 4},
        {"0", 2, 0},
        {"5", 2, std::nullopt},
        {"-1", 2, std::nullopt},
        {"2.5", 2, std::nullopt},
        {"zwei", 2, std::nullopt},
    };
    for (const Fall& f : faelle) {
        Waehrungsformat format;
        format.nachkommastellen = f.gebietsstellen;
        const Ergebnis<int> e = waehrungsNachkommastellen(QString::fromUtf8(f.einstellung), format);
        if (f.erwartet) {
            ASSERT_TRUE(e.ok()) << f.einstellung;
            EXPECT_EQ(*e, *f.erwartet) << f.einstellung;
        } else {
            // Rejected settings fail with TypUnvertraeglich, and the description quotes the
            // setting.
            ASSERT_FALSE(e.ok()) << f.einstellung;
            EXPECT_EQ(e.fehlernummer(), fehlernr::TypUnvertraeglich);
            EXPECT_TRUE(e.fehler().beschreibung.contains(QString::fromUtf8(f.einstellung)));
        }
    }
}
