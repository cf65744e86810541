// The built-in holiday list: every date is checked against the rule of its
// feast (a fixed day, or Easter Sunday plus an offset, Easter computed here
// independently), every feast of the covered period is present, and the
// lookup by date answers from the list.
#include "service/database/Feiertagsliste.h"

#include <QDate>
#include <QString>

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace tarimon::datenbank {
namespace {

using namespace Qt::StringLiterals;

// Easter Sunday of the Gregorian calendar (the "anonymous" algorithm).
QDate ostersonntag(int jahr)
{
    // Easter Sunday comes out of one sum, h + l - 7m + 114, whose quotient by 31 is the month and
    // whose remainder plus one is the day; for 2004: a=9, b=20, h=15, l=5, m=0, so the sum is 134,
    // giving month 4 and day 11, that is 11 April.
    const int a = jahr % 19, b = jahr / 100, c = jahr % 100, d = b / 4, e = b % 4;
    const int f = (b + 8) / 25, g = (b - f + 1) / 3, h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7, m = (a + 11 * h + 22 * l) / 451;
    const int monat = (h + l - 7 * m + 114) / 31, tag = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(jahr, monat, tag);
}

// A rule is one of two kinds: when osterabstand is set, monat and tag are ignored.
struct Regel {
    std::optional<int> osterabstand; // days after Easter Sunday
    int monat = 0, tag = 0;          // fixed date otherwise

    QDate imJahr(int jahr) const
    {
        return osterabstand ? ostersonntag(jahr).addDays(*osterabstand) : QDate(jahr, monat, tag);
    }
};

Regel ostern(int abstand)
{
    return {abstand};
}
Regel fest(int monat, int tag)
{
    return {std::nullopt, monat, tag};
}

// The maps are keyed by the exact feast name, so each name in the holiday list must match one of
// these keys character for character.
const std::map<QString, Regel> RegelnDeutschland = {
    {u"Neujahr"_s, fest(1, 1)},
    {u"Karfreitag"_s, ostern(-2)},
    {u"Ostersonntag"_s, ostern(0)},
    {u"Ostermontag"_s, ostern(1)},
    {u"Maifeiertag"_s, fest(5, 1)},
    {u"Christi Himmelfahrt"_s, ostern(39)},
    {u"Pfingstsonntag"_s, ostern(49)},
    {u"Pfingstmontag"_s, ostern(50)},
    {u"Tag der Deutschen Einheit"_s, fest(10, 3)},
    {u"Heiligabend"_s, fest(12, 24)},
    {u"Weihnachtsfeiertag"_s, fest(12, 25)},
    {u"2. Weihnachtsfeiertag"_s, fest(12, 26)},
    {u"Silvester"_s, fest(12, 31)},
};
const std::map<QString, Regel> RegelnOesterreich = {
    {u"Neujahr"_s, fest(1, 1)},
    {u"Heilige Drei Könige"_s, fest(1, 6)},
    {u"Ostersonntag"_s, ostern(0)},
    {u"Ostermontag"_s, ostern(1)},
    {u"Staatsfeiertag"_s, fest(5, 1)},
    {u"Christi Himmelfahrt"_s, ostern(39)},
    {u"Pfingstsonntag"_s, ostern(49)},
    {u"Pfingstmontag"_s, ostern(50)},
    {u"Fronleichnam"_s, ostern(60)},
    {u"Maria Himmelfahrt"_s, fest(8, 15)},
    {u"Nationalfeiertag"_s, fest(10, 26)},
    {u"Allerheiligen"_s, fest(11, 1)},
    {u"Maria Empfängnis"_s, fest(12, 8)},
    {u"Christtag"_s, fest(12, 25)},
    {u"Stefanitag"_s, fest(12, 26)},
};
const std::map<QString, Regel> RegelnSchweiz = {
    {u"Neujahrstag"_s, fest(1, 1)}, {u"Berchtoldstag"_s, fest(1, 2)},  {u"Karfreitag"_s, ostern(-2)},
    {u"Ostersonntag"_s, ostern(0)}, {u"Ostermontag"_s, ostern(1)},     {u"Tag der Arbeit"_s, fest(5, 1)},
    {u"Auffahrt"_s, ostern(39)},    {u"Pfingstsonntag"_s, ostern(49)}, {u"Pfingstmontag"_s, ostern(50)},
    {u"Bundesfeier"_s, fest(8, 1)}, {u"Weihnachttag"_s, fest(12, 25)}, {u"Stephanstag"_s, fest(12, 26)},
};

// code selects the country for Feiertagsliste; anzahl, erster and letzter are the expected size
// and end entries of its list.
struct Land {
    int code;
    const std::map<QString, Regel>* regeln;
    qsizetype anzahl;
    Feiertagseintrag erster, letzter;
};

class FeiertagslisteTest : public ::testing::TestWithParam<Land> {};

TEST_P(FeiertagslisteTest, jedesDatumFolgtSeinerRegel)
{
    const Land& land = GetParam();
    const auto liste = Feiertagsliste::fuerLand(land.code);
    for (const auto& e : liste) {
        // Each entry's name must name a rule; the ASSERT stops at an unknown name, because the
        // next line would otherwise read through the end iterator.
        const auto regel = land.regeln->find(e.Feiertag);
        ASSERT_NE(regel, land.regeln->end()) << e.Feiertag.toStdString();
        EXPECT_EQ(e.Datum, regel->second.imJahr(e.Datum.year()))
            << e.Feiertag.toStdString() << " " << e.Datum.toString(Qt::ISODate).toStdString();
    }
}

TEST_P(FeiertagslisteTest, enthaeltJedenFeiertagDesZeitraums)
{
    const Land& land = GetParam();
    // Both bounds are inclusive, and the loop over 2003 to 2006 drops dates outside them: Neujahr
    // 2003 and Christmas 2006 are skipped, while Neujahr 2006 is still expected.
    const QDate von(2003, 5, 1), bis(2006, 1, 1);
    for (int jahr = 2003; jahr <= 2006; ++jahr) {
        for (const auto& [name, regel] : *land.regeln) {
            const QDate d = regel.imJahr(jahr);
            if (d < von || d > bis)
                continue;
            // Looking up by date must return the feast's name, so two rules that fall on one day
            // would fail here.
            EXPECT_EQ(Feiertagsliste::nachschlagen(land.code, d), std::optional<QString>(name))
                << name.toStdString() << " " << jahr;
        }
    }
}

TEST_P(FeiertagslisteTest, umfangUndReihenfolge)
{
    const Land& land = GetParam();
    const auto liste = Feiertagsliste::fuerLand(land.code);
    // The size is asserted first, because first() and last() must not be called on an empty list.
    ASSERT_EQ(liste.size(), land.anzahl);
    EXPECT_EQ(liste.first(), land.erster);
    EXPECT_EQ(liste.last(), land.letzter);
    // Strictly increasing dates also rule out two entries on the same day.
    for (qsizetype i = 1; i < liste.size(); ++i)
        EXPECT_LT(liste[i - 1].Datum, liste[i].Datum);
    // 6 January 2006 lies after the last entry, even though it is a feast in Austria; 2007 lies
    // beyond the list; and 15 June 2004 is an ordinary day, since Fronleichnam 2004 fell on 10
    // June.
    EXPECT_EQ(Feiertagsliste::nachschlagen(land.code, QDate(2006, 1, 6)), std::nullopt);
    EXPECT_EQ(Feiertagsliste::nachschlagen(land.code, QDate(2007, 1, 1)), std::nullopt);
    EXPECT_EQ(Feiertagsliste::nachschlagen(land.code, QDate(2004, 6, 15)), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Laender, FeiertagslisteTest,
    ::testing::Values(
        Land{0, &RegelnDeutschland, 36, {QDate(2003, 5, 1), u"Maifeiertag"_s}, {QDate(2006, 1, 1), u"Neujahr"_s}},
        Land{1, &RegelnOesterreich, 42, {QDate(2003, 5, 1), u"Staatsfeiertag"_s}, {QDate(2006, 1, 1), u"Neujahr"_s}},
        Land{2, &RegelnSchweiz, 32, {QDate(2003, 5, 1), u"Tag der Arbeit"_s}, {QDate(2006, 1, 1), u"Neujahrstag"_s}}));

TEST(Feiertagsliste, fronleichnam2003IstDerNeunzehnteJuni)
{
    // Easter 2003 fell on 20 April, and 60 days later is 19 June; the day after must not match.
    EXPECT_EQ(Feiertagsliste::nachschlagen(1, QDate(2003, 6, 19)), std::optional<QString>(u"Fronleichnam"_s));
    EXPECT_EQ(Feiertagsliste::nachschlagen(1, QDate(2003, 6, 20)), std::nullopt);
}

TEST(Feiertagsliste, besonderheitenDerLaender)
{
    EXPECT_EQ(Feiertagsliste::nachschlagen(1, QDate(2004, 1, 6)), std::optional<QString>(u"Heilige Drei Könige"_s));
    // 9 April 2004 is two days before Easter Sunday on 11 April.
    EXPECT_EQ(Feiertagsliste::nachschlagen(1, QDate(2004, 4, 9)), std::nullopt); // no Good Friday in Austria
    EXPECT_EQ(Feiertagsliste::nachschlagen(2, QDate(2005, 1, 2)), std::optional<QString>(u"Berchtoldstag"_s));
    // Codes outside 0 to 2, above or below, give an empty list rather than a default country.
    EXPECT_TRUE(Feiertagsliste::fuerLand(3).isEmpty());
    EXPECT_TRUE(Feiertagsliste::fuerLand(-1).isEmpty());
}

} // namespace
} // namespace tarimon::datenbank
