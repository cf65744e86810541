// Int, Fix and the half-to-even rounding the tariff engine relies on, and
// both number parsers.
#include "common/hilfen/Zahlen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <type_traits>

using namespace tarimon;

// A single-precision formula must stay single precision through Int and Fix.
static_assert(std::is_same_v<decltype(zahl::intTeil(1.5f)), float>);
static_assert(std::is_same_v<decltype(zahl::fix(1.5f)), float>);

// intTeil rounds toward negative infinity and fix rounds toward zero. For example, -2.5 gives -3
// and -2, and -1e-9 gives -1 and 0. Each case is repeated in float, to match the static_asserts
// above.
TEST(Zahlen, IntUndFix)
{
    struct Fall {
        double x, intTeil, fix;
    };
    const Fall faelle[] = {
        {2.5, 2, 2}, {-2.5, -3, -2}, {-0.5, -1, 0}, {3.0, 3, 3}, {-3.0, -3, -3}, {1e-9, 0, 0}, {-1e-9, -1, 0},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(zahl::intTeil(f.x), f.intTeil) << f.x;
        EXPECT_EQ(zahl::fix(f.x), f.fix) << f.x;
        EXPECT_EQ(zahl::intTeil(static_cast<float>(f.x)), static_cast<float>(f.intTeil)) << f.x;
        EXPECT_EQ(zahl::fix(static_cast<float>(f.x)), static_cast<float>(f.fix)) << f.x;
    }
}

// An exact half goes to the even neighbour: 0.5 gives 0, 1.5 gives 2, 2.5 gives 2 and -2.5 gives
// -2. Values just off the half round normally, so 2.5000001 gives 3. Out-of-range values clamp to
// the int64 limits, infinity gives max, and NaN gives 0.
TEST(Zahlen, RundeHalbGerade)
{
    constexpr auto max = std::numeric_limits<std::int64_t>::max();
    constexpr auto min = std::numeric_limits<std::int64_t>::min();
    struct Fall {
        double x;
        std::int64_t erwartet;
    };
    const Fall faelle[] = {
        {0.5, 0},
        {1.5, 2},
        {2.5, 2},
        {3.5, 4},
        {-0.5, 0},
        {-1.5, -2},
        {-2.5, -2},
        {2.4999999, 2},
        {2.5000001, 3},
        {59.5, 60},
        {4503599627370497.0, 4503599627370497}, // 2^52 + 1, odd and exact
        {1e300, max},
        {-1e300, min},
        {std::numeric_limits<double>::infinity(), max},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(zahl::rundeHalbGerade(f.x), f.erwartet) << f.x;
}

// ausText takes a single '.' or ',' as the decimal separator, no matter the locale. It also
// accepts surrounding blanks, a sign, an exponent, and a separator at either end. It rejects empty
// text, trailing letters, a second separator, an inner blank, a value beyond double range, and
// digits outside ASCII.
TEST(Zahlen, AusTextIstUnabhaengigVomGebietsschema)
{
    struct Fall {
        const char* text;
        std::optional<double> erwartet;
    };
    const Fall faelle[] = {
        {"1.5", 1.5},
        {"-0,25", -0.25},
        {" 2e3 ", 2000.0},
        {"+3", 3.0},
        {".5", 0.5},
        {"1.", 1.0},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1,5,0", std::nullopt},
        {"1 000", std::nullopt},
        {"12abc", std::nullopt},
        {"1e400", std::nullopt},
        {"\xd9\xa1", std::nullopt}, // an Arabic-Indic one
    };
    for (const Fall& f : faelle) {
        const std::optional<double> wert = zahl::ausText(QString::fromUtf8(f.text));
        EXPECT_EQ(wert, f.erwartet) << f.text;
    }
}

// val reads only the leading number and skips blanks even inside it, so " 1 2 3" gives 123 and " -
// 4" gives -4. It stops at the first character that cannot continue the number: "12,5 MB" gives 12
// because ',' is not a separator here, and "1.2.3" gives 1.2. A lone "e" is ignored, and text with
// no number gives 0.
TEST(Zahlen, ValLiestDieFuehrendeZahl)
{
    struct Fall {
        const char* text;
        double erwartet;
    };
    const Fall faelle[] = {
        {" 1 2 3", 123}, {"12,5 MB", 12}, {"abc", 0},   {"-3.5x", -3.5}, {"1e3", 1000}, {"2.5E-1", 0.25},
        {"1.2.3", 1.2},  {"", 0},         {" - 4", -4}, {"1e", 1},       {".5", 0.5},   {"\t7\n", 7},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(zahl::val(QString::fromUtf8(f.text)), f.erwartet) << f.text;
}
