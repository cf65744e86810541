// The built-in holiday list: every date is checked against the rule of its
// feast (a fixed day, or Easter Sunday plus an offset, Easter computed here
// independently), every feast of the covered period is present, and the
// lookup by date answers from the list.
#include "service/database/Feiertagsliste.h"

#include <QDate>
#include <QSet>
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
    const int a = jahr % 19, b = jahr / 100, c = jahr % 100, d = b / 4, e = b % 4;
    const int f = (b + 8) / 25, g = (b - f + 1) / 3, h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7, m = (a + 11 * h + 22 * l) / 451;
    // Worked for 2025: a=11, b=20, c=25, d=5, e=0, f=1, g=6, h=23, i=6, k=1, l=6, m=0, so 143/31
    // gives month 4 and 143%31+1 gives day 20, i.e. 20 April.
    const int monat = (h + l - 7 * m + 114) / 31, tag = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(jahr, monat, tag);
}

// A feast either falls a number of days after Easter Sunday or on a fixed month and day; when
// osterabstand is set, monat and tag are ignored.
struct Regel {
    std::optional<int> osterabstand; // days after Easter Sunday
    int monat = 0, tag = 0;          // fixed date otherwise

    QDate imJahr(int jahr) const
    {
        // E.g. Christi Himmelfahrt, ostern(39), in 2025: 20 April plus 39 days is 29 May.
        return osterabstand ? ostersonntag(jahr).addDays(*osterabstand) : QDate(jahr, monat, tag);
    }
};

Regel ostern(int abstand)
{
    // Aggregate initialisation sets only osterabstand; monat and tag keep 0 and are never read for
    // such a rule.
    return {abstand};
}
Regel fest(int monat, int tag)
{
    return {std::nullopt, monat, tag};
}

// Keys are the names exactly as the list writes them, which differ by country (Neujahr,
// Neujahrstag; Weihnachtsfeiertag, Christtag, Weihnachttag), because the tests compare names
// verbatim.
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

// One parameter set: the country code passed to Feiertagsliste, its rules, and the expected size,
// first entry and last entry of the built-in list.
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
        const auto regel = land.regeln->find(e.Feiertag);
        // A name missing from the rules stops this test at once; a combined name such as "X und Y"
        // would stop it too, so none occurs in the built-in list.
        ASSERT_NE(regel, land.regeln->end()) << e.Feiertag.toStdString();
        EXPECT_EQ(e.Datum, regel->second.imJahr(e.Datum.year()))
            << e.Feiertag.toStdString() << " " << e.Datum.toString(Qt::ISODate).toStdString();
    }
}

TEST_P(FeiertagslisteTest, enthaeltJedenFeiertagDesZeitraums)
{
    const Land& land = GetParam();
    // The window of the built-in list, inclusive at both ends, matching erster and letzter; feasts
    // before 1 May 2003 or after 1 January 2006 are skipped.
    const QDate von(2003, 5, 1), bis(2006, 1, 1);
    for (int jahr = 2003; jahr <= 2006; ++jahr) {
        for (const auto& [name, regel] : *land.regeln) {
            const QDate d = regel.imJahr(jahr);
            if (d < von || d > bis)
                continue;
            EXPECT_EQ(Feiertagsliste::nachschlagen(land.code, d), std::optional<QString>(name))
                << name.toStdString() << " " << jahr;
        }
    }
}

TEST_P(FeiertagslisteTest, umfangUndReihenfolge)
{
    const Land& land = GetParam();
    const auto liste = Feiertagsliste::fuerLand(land.code);
    ASSERT_EQ(liste.size(), land.anzahl);
    EXPECT_EQ(liste.first(), land.erster);
    EXPECT_EQ(liste.last(), land.letzter);
    // Strictly increasing dates: besides the order, this shows that no two entries share a day.
    for (qsizetype i = 1; i < liste.size(); ++i)
        EXPECT_LT(liste[i - 1].Datum, liste[i].Datum);
    // 15 June 2004 matches no rule: Easter 2004 is 11 April, so Whit Monday is 31 May and Corpus
    // Christi 10 June.
    EXPECT_EQ(Feiertagsliste::nachschlagen(land.code, QDate(2004, 6, 15)), std::nullopt);
}

TEST_P(FeiertagslisteTest, jedesJahrHatJedenFeiertagSeinerRegel)
{
    // Before, inside and after the built-in list: every feast of the rules on
    // its day, one entry per day (two feasts on one day share it), nothing
    // else, in date order; inside the span of the list exactly the list.
    const Land& land = GetParam();
    // Years well before and after the built-in list, so the rules of the feasts are tested as well
    // as the list.
    for (int jahr = 1990; jahr <= 2060; ++jahr) {
        SCOPED_TRACE(jahr);
        const auto liste = Feiertagsliste::fuerJahre(land.code, jahr, jahr);
        std::map<QDate, QStringList> erwartet;
        for (const auto& [name, regel] : *land.regeln)
            erwartet[regel.imJahr(jahr)] << name;
        ASSERT_EQ(liste.size(), static_cast<qsizetype>(erwartet.size()));
        for (qsizetype i = 0; i < liste.size(); ++i) {
            // A shared day carries the names joined by " und "; comparing them as sets ignores the
            // order in which they are joined.
            const QStringList namen = liste[i].Feiertag.split(u" und "_s);
            EXPECT_EQ(QSet<QString>(namen.begin(), namen.end()),
                      QSet<QString>(erwartet[liste[i].Datum].begin(), erwartet[liste[i].Datum].end()))
                << liste[i].Feiertag.toStdString();
            // The lookup by date must give the same, possibly joined, name as the yearly list.
            EXPECT_EQ(Feiertagsliste::nachschlagen(land.code, liste[i].Datum), liste[i].Feiertag);
            if (i > 0) {
                EXPECT_LT(liste[i - 1].Datum, liste[i].Datum);
            }
        }
    }
    QList<Feiertagseintrag> imZeitraum;
    for (const auto& e : Feiertagsliste::fuerJahre(land.code, 2003, 2006)) {
        if (e.Datum >= QDate(2003, 5, 1) && e.Datum <= QDate(2006, 1, 1))
            imZeitraum.append(e);
    }
    // Cut down to the window, the rule-built years 2003 to 2006 must equal the built-in list entry
    // for entry.
    EXPECT_EQ(imZeitraum, Feiertagsliste::fuerLand(land.code));
}

// Codes 0, 1 and 2 are the three countries; 36, 42 and 32 are the sizes of their built-in lists.
INSTANTIATE_TEST_SUITE_P(
    Laender, FeiertagslisteTest,
    ::testing::Values(
        Land{0, &RegelnDeutschland, 36, {QDate(2003, 5, 1), u"Maifeiertag"_s}, {QDate(2006, 1, 1), u"Neujahr"_s}},
        Land{1, &RegelnOesterreich, 42, {QDate(2003, 5, 1), u"Staatsfeiertag"_s}, {QDate(2006, 1, 1), u"Neujahr"_s}},
        Land{2, &RegelnSchweiz, 32, {QDate(2003, 5, 1), u"Tag der Arbeit"_s}, {QDate(2006, 1, 1), u"Neujahrstag"_s}}));

TEST(Feiertagsliste, fronleichnam2003IstDerNeunzehnteJuni)
{
    // Easter 2003 is 20 April; 60 days later is 19 June, and the day after is not a holiday.
    EXPECT_EQ(Feiertagsliste::nachschlagen(1, QDate(2003, 6, 19)), std::optional<QString>(u"Fronleichnam"_s));
    EXPECT_EQ(Feiertagsliste::nachschlagen(1, QDate(2003, 6, 20)), std::nullopt);
}

TEST(Feiertagsliste, ostersonntagWieUnabhaengigGerechnet)
{
    // Three centuries of the list's own Easter computation are compared against the local one.
    for (int jahr = 1900; jahr <= 2199; ++jahr)
        EXPECT_EQ(Feiertagsliste::ostersonntag(jahr), ostersonntag(jahr)) << jahr;
    // And as the calendars print them.
    for (const QDate tag : {QDate(2008, 3, 23), QDate(2011, 4, 24), QDate(2019, 4, 21), QDate(2025, 4, 20),
                            QDate(2027, 3, 28), QDate(2038, 4, 25), QDate(2040, 4, 1)})
        EXPECT_EQ(Feiertagsliste::ostersonntag(tag.year()), tag);
}

TEST(Feiertagsliste, feiertageHeutigerJahre)
{
    EXPECT_EQ(Feiertagsliste::nachschlagen(0, QDate(2025, 4, 18)), std::optional<QString>(u"Karfreitag"_s));
    EXPECT_EQ(Feiertagsliste::nachschlagen(1, QDate(2027, 5, 27)), std::optional<QString>(u"Fronleichnam"_s));
    EXPECT_EQ(Feiertagsliste::nachschlagen(2, QDate(2026, 8, 1)), std::optional<QString>(u"Bundesfeier"_s));
    EXPECT_EQ(Feiertagsliste::nachschlagen(1, QDate(2025, 4, 18)), std::nullopt); // no Good Friday in Austria
    // No feast of any German rule falls on 13 December.
    EXPECT_EQ(Feiertagsliste::nachschlagen(0, QDate(2026, 12, 13)), std::nullopt);
    // Code 3 has no rules, so even a span of years gives an empty list.
    EXPECT_TRUE(Feiertagsliste::fuerJahre(3, 2020, 2030).isEmpty());
    // Ascension on 1 May: one holiday of the table, named after both.
    EXPECT_EQ(Feiertagsliste::nachschlagen(0, QDate(2008, 5, 1)),
              std::optional<QString>(u"Maifeiertag und Christi Himmelfahrt"_s));
}

TEST(Feiertagsliste, besonderheitenDerLaender)
{
    EXPECT_EQ(Feiertagsliste::nachschlagen(1, QDate(2004, 1, 6)), std::optional<QString>(u"Heilige Drei Könige"_s));
    EXPECT_EQ(Feiertagsliste::nachschlagen(1, QDate(2004, 4, 9)), std::nullopt); // no Good Friday in Austria
    EXPECT_EQ(Feiertagsliste::nachschlagen(2, QDate(2005, 1, 2)), std::optional<QString>(u"Berchtoldstag"_s));
    EXPECT_TRUE(Feiertagsliste::fuerLand(3).isEmpty());
    // Codes outside 0 to 2, negative ones included, give no built-in list.
    EXPECT_TRUE(Feiertagsliste::fuerLand(-1).isEmpty());
}

} // namespace
} // namespace tarimon::datenbank
