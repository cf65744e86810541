/*
 * Checks conversion between date numbers (whole days counted from 1899-12-30, fraction as time of
 * day) and QDateTime in both directions, and the month-first SQL date literal.
 */
#include "common/Datum.h"

#include <gtest/gtest.h>

using namespace tarimon;

TEST(Datum, DatumszahlenInBeideRichtungen)
{
    struct Fall {
        double zahl;
        QDateTime zeit;
    };
    // The -1.25 case covers negative numbers: the whole part counts one day back to 1899-12-29,
    // while the fraction still counts forward from midnight, giving 06:00.
    const Fall faelle[] = {
        {0.0, QDateTime(QDate(1899, 12, 30), QTime(0, 0))},
        {37854.0, QDateTime(QDate(2003, 8, 21), QTime(0, 0))},
        {37854.5, QDateTime(QDate(2003, 8, 21), QTime(12, 0))},
        {2.25, QDateTime(QDate(1900, 1, 1), QTime(6, 0))},
        {-1.25, QDateTime(QDate(1899, 12, 29), QTime(6, 0))},
        {36526.0 + 86399.0 / 86400.0, QDateTime(QDate(2000, 1, 1), QTime(23, 59, 59))},
    };
    // Each case is checked both ways; EXPECT_DOUBLE_EQ tolerates a few ulps, so fractions such as
    // 86399/86400 need not come back bit for bit.
    for (const auto& f : faelle) {
        EXPECT_EQ(datum::ausDatumszahl(f.zahl), f.zeit) << f.zahl;
        EXPECT_DOUBLE_EQ(datum::zuDatumszahl(f.zeit), f.zahl) << f.zeit.toString().toStdString();
    }
    // A time a hair below midnight rounds into the next day, not to 24:00.
    EXPECT_EQ(datum::ausDatumszahl(37854.9999999), QDateTime(QDate(2003, 8, 22), QTime(0, 0)));
}

TEST(Datum, SqlLiteralStehtMonatZuerst)
{
    // March 7 gives 03/07, so a day-first literal fails here.
    EXPECT_EQ(datum::sqlDatumsliteral(QDate(2004, 3, 7)), "#03/07/2004#");
    EXPECT_EQ(datum::sqlDatumsliteral(QDate(1998, 12, 31)), "#12/31/1998#");
}
