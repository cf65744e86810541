// The calendar of the billing periods: the next billing date after a rollover
// (month ends, February, billing days 0 and Null), the first date of a tariff
// without one, and the first day of a period.
#include "service/tariffs/Abrechnungstermine.h"

#include <gtest/gtest.h>

#include <optional>

namespace tarimon::tarife {
namespace {

QDate d(const char* iso)
{
    return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

struct Terminfall {
    std::optional<int> abschlusstag;
    const char* heute;
    const char* termin;
};

class NaechsterTerminTest : public ::testing::TestWithParam<Terminfall> {};

TEST_P(NaechsterTerminTest, folgtDemAbschlusstag)
{
    const Terminfall& f = GetParam();
    EXPECT_EQ(Abrechnungstermine::naechsterTermin(f.abschlusstag, d(f.heute)), d(f.termin))
        << "Abschlusstag " << f.abschlusstag.value_or(-1) << ", heute " << f.heute;
}

INSTANTIATE_TEST_SUITE_P(
    Tabelle, NaechsterTerminTest,
    ::testing::Values(Terminfall{1, "2004-06-15", "2004-07-01"},  // calendar month
                      Terminfall{1, "2004-12-01", "2005-01-01"},  // across the year
                      Terminfall{15, "2004-06-10", "2004-06-15"}, // still ahead this month
                      Terminfall{15, "2004-06-15", "2004-07-15"}, // the billing day itself
                      Terminfall{31, "2004-02-15", "2004-03-31"}, // February: on to March
                      Terminfall{29, "2004-02-10", "2004-03-29"}, // also in a leap year
                      Terminfall{28, "2005-02-10", "2005-02-28"}, // below 29 February keeps its day
                      Terminfall{31, "2004-04-15", "2004-05-01"}, // 31 April rolls to 1 May
                      Terminfall{31, "2004-03-31", "2004-05-01"},
                      Terminfall{30, "2005-01-30", "2005-03-02"}, // 30 February 2005
                      Terminfall{31, "2004-12-31", "2005-01-31"},
                      Terminfall{255, "2004-06-15", "2005-02-10"}, // a byte's worth of days
                      // No day of the month: counts as the calendar month, and
                      // never gives today (the last day of a month) again.
                      Terminfall{0, "2004-06-30", "2004-07-01"}, Terminfall{0, "2004-06-10", "2004-07-01"},
                      Terminfall{std::nullopt, "2004-02-29", "2004-03-01"}));

TEST(NaechsterTermin, liegtFuerJedenAbschlusstagNachHeute)
{
    // The rollover repeats until the date lies ahead; any day that is not
    // would make it run for ever.
    for (int a = 0; a <= 40; ++a) {
        for (QDate heute = d("2003-12-20"); heute <= d("2005-03-10"); heute = heute.addDays(1)) {
            const QDate termin = Abrechnungstermine::naechsterTermin(a, heute);
            ASSERT_GT(termin, heute) << "Abschlusstag " << a << ", heute " << heute.toString(Qt::ISODate).toStdString();
            ASSERT_LT(termin, heute.addMonths(3));
        }
    }
}

TEST(Abrechnungstermine, ohneTerminDerErsteDesNaechstenMonats)
{
    EXPECT_EQ(Abrechnungstermine::ersterTermin(d("2004-06-15")), d("2004-07-01"));
    EXPECT_EQ(Abrechnungstermine::ersterTermin(d("2004-12-31")), d("2005-01-01"));
}

struct Beginnfall {
    std::optional<int> abschlusstag;
    const char* termin;
    const char* beginn;
};

class ZeitraumBeginnTest : public ::testing::TestWithParam<Beginnfall> {};

TEST_P(ZeitraumBeginnTest, istDerVorigeAbschlusstermin)
{
    const Beginnfall& f = GetParam();
    EXPECT_EQ(Abrechnungstermine::zeitraumBeginn(f.abschlusstag, d(f.termin)), d(f.beginn)) << f.termin;
}

INSTANTIATE_TEST_SUITE_P(
    Tabelle, ZeitraumBeginnTest,
    ::testing::Values(Beginnfall{1, "2004-07-01", "2004-06-01"}, // from the 1st, not the last day before
                      Beginnfall{1, "2005-01-01", "2004-12-01"}, Beginnfall{15, "2004-07-15", "2004-06-15"},
                      // Billing day 31: the dates the rollover sets, one after the other.
                      Beginnfall{31, "2005-03-03", "2005-01-31"}, Beginnfall{31, "2005-03-31", "2005-03-03"},
                      Beginnfall{31, "2005-05-01", "2005-03-31"}, Beginnfall{31, "2005-05-31", "2005-05-01"},
                      Beginnfall{0, "2004-07-01", "2004-06-01"}, Beginnfall{std::nullopt, "2004-07-01", "2004-06-01"}));

TEST(Abrechnungstermine, tagImMonatRolltWeiter)
{
    EXPECT_EQ(Abrechnungstermine::tagImMonat(2004, 4, 31), d("2004-05-01"));
    EXPECT_EQ(Abrechnungstermine::tagImMonat(2004, 13, 1), d("2005-01-01"));
    EXPECT_EQ(Abrechnungstermine::tagImMonat(2004, 0, 15), d("2003-12-15"));
    EXPECT_EQ(Abrechnungstermine::tagImMonat(2004, 2, 0), d("2004-01-31"));
}

} // namespace
} // namespace tarimon::tarife
