/*
 * Checks Geld as a whole number of ten-thousandths: rounding half to even from double, text and
 * products, exact sums, text output at a given number of decimals, and truncation toward zero
 * versus flooring.
 */
#include "common/Geld.h"

#include <gtest/gtest.h>

using tarimon::Geld;

TEST(Geld, RundetAufVierStellenHalbZurGeraden)
{
    struct Fall {
        double eingabe;
        std::int64_t erwartet;
    };
    // 1.23456 is 12345.6 ten-thousandths and rounds to 12346. 0.1 + 0.2 is not exactly 0.3 as a
    // double, yet it gives 3000.
    const Fall faelle[] = {
        {1.23456, 12346}, {0.1 + 0.2, 3000}, {12.3449999, 123450}, {-7.5, -75000}, {0.00004, 0},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(Geld::ausDouble(f.eingabe).zehntausendstel(), f.erwartet) << f.eingabe;
    // Exact ties arise in products: they go to the even ten-thousandth.
    EXPECT_EQ(Geld::ausZehntausendsteln(3).mal(0.5).zehntausendstel(), 2);
    EXPECT_EQ(Geld::ausZehntausendsteln(5).mal(0.5).zehntausendstel(), 2);
    EXPECT_EQ(Geld::ausZehntausendsteln(7).mal(0.5).zehntausendstel(), 4);
    EXPECT_EQ(Geld::ausZehntausendsteln(-3).mal(0.5).zehntausendstel(), -2);
    // 10000 / 1.95583 is about 5112.9, which rounds to 5113.
    EXPECT_EQ(Geld::ausGanzen(1).geteiltDurch(1.95583).toText(4), "0.5113"); // 1.00 DM in Euro
}

TEST(Geld, SummenSindExakt)
{
    Geld summe;
    // Adding whole ten-thousandths keeps the sum at exactly 100000, where adding 0.0001 as doubles
    // would drift.
    for (int i = 0; i < 100000; ++i)
        summe += Geld::ausZehntausendsteln(1); // 0.0001 a hundred thousand times
    EXPECT_EQ(summe, Geld::ausGanzen(10));
    EXPECT_EQ(summe.toText(4), "10.0000");
}

TEST(Geld, TextLesenUndSchreiben)
{
    struct Fall {
        const char* text;
        std::optional<std::int64_t> erwartet;
    };
    // A comma is read as a decimal point. "1.00005" is 10000.5 and goes to the even 10000, while
    // "1.00015" is 10001.5 and goes to 10002.
    const Fall faelle[] = {
        {"12.5", 125000},    {" 0.0123", 123}, {"-3,25", -32500},  {"1.00005", 10000},    {"1.00015", 10002},
        {"7", 70000},        {".5", 5000},     {"", std::nullopt}, {"abc", std::nullopt}, {"1.2.3", std::nullopt},
        {"-", std::nullopt},
    };
    for (const auto& f : faelle) {
        const auto g = Geld::ausText(QString::fromUtf8(f.text));
        ASSERT_EQ(g.has_value(), f.erwartet.has_value()) << f.text;
        if (g) {
            EXPECT_EQ(g->zehntausendstel(), *f.erwartet) << f.text;
        }
    }
    EXPECT_EQ(Geld::ausZehntausendsteln(12345).toText(2), "1.23");
    EXPECT_EQ(Geld::ausZehntausendsteln(12350).toText(2), "1.24"); // half to even: 123.5 -> 124
    EXPECT_EQ(Geld::ausZehntausendsteln(12250).toText(2), "1.22");
    EXPECT_EQ(Geld::ausZehntausendsteln(-5).toText(3), "0.000"); // no negative zero
    EXPECT_EQ(Geld::ausZehntausendsteln(-12345).toText(4), "-1.2345");
}

TEST(Geld, IntUndFixUnterscheidenSichBeiNegativenBetraegen)
{
    // fix cuts toward zero and intTeil floors, so -2.7 gives -2 and -3.
    EXPECT_EQ(Geld::ausText("2.7")->fix(), 2);
    EXPECT_EQ(Geld::ausText("2.7")->intTeil(), 2);
    EXPECT_EQ(Geld::ausText("-2.7")->fix(), -2);
    EXPECT_EQ(Geld::ausText("-2.7")->intTeil(), -3);
}
