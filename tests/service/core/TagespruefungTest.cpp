/*
 * Tests Tagespruefung, which assigns each date a Tagesart of tariff number and text from the
 * weekday, the country, a Christmas period for Germany only and an optional holiday lookup.
 * bestimmen classifies a date directly; pruefen classifies only when the date differs from the
 * remembered one and start-up is not running, and beimStartPruefen classifies the start-up day and
 * remembers it.
 */
#include "service/core/Tagespruefung.h"

#include <gtest/gtest.h>

#include <map>

using namespace tarimon;

namespace {

// The map is captured by value, so the lookup keeps its own copy; dates not in it are no holiday.
Feiertagsabfrage kalender(std::map<QDate, QString> tage)
{
    return [tage](const QDate& d) -> std::optional<QString> {
        const auto it = tage.find(d);
        if (it == tage.end())
            return std::nullopt;
        return it->second;
    };
}

} // namespace

TEST(Tagespruefung, RegelnJeTag)
{
    const Tagespruefung de(Land::Deutschland, kalender({{QDate(2004, 12, 26), "2. Weihnachtsfeiertag"},
                                                        {QDate(2004, 10, 3), "der Tag der Deutschen Einheit"}}));
    const Tagespruefung at(Land::Oesterreich, kalender({}));
    struct Fall {
        const Tagespruefung* p;
        QDate tag;
        Tagesart erwartet;
    };
    // Expected results: weekdays 1, Saturdays 2, holidays 3 with the name in brackets, weekend
    // days in the Christmas period 3 and working days in it 5.
    const Fall faelle[] = {
        {&de, QDate(2004, 12, 22), {1, ""}}, // Wednesday
        {&de, QDate(2004, 12, 18), {2, ""}}, // Saturday
        {&de, QDate(2004, 12, 26), {3, "Feiertag (2. Weihnachtsfeiertag)"}},
        {&de, QDate(2004, 10, 3), {3, "Feiertag (Tag der Deutschen Einheit)"}}, // leading "der " removed
        {&de, QDate(2003, 12, 27), {3, "Wochenende in der Weihnachtszeit"}},    // Saturday
        {&de, QDate(2004, 12, 28), {5, "Werktag in der Weihnachtszeit"}},       // Tuesday
        {&de, QDate(2004, 12, 31), {1, ""}},                                    // Friday after the period
        {&at, QDate(2003, 12, 27), {2, ""}},                                    // only Germany has the Christmas period
        {&at, QDate(2004, 12, 28), {1, ""}},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(f.p->bestimmen(f.tag), f.erwartet) << f.tag.toString(Qt::ISODate).toStdString();
}

TEST(Tagespruefung, NurEinmalJeTagUndNichtWaehrendDesStarts)
{
    Tagespruefung p(Land::Deutschland, kalender({}));
    Tagesart art{7, "unverändert"};
    // During start-up nothing is checked and art keeps its tariff 7.
    EXPECT_FALSE(p.pruefen(QDate(2003, 12, 26), true, art)); // start-up running
    EXPECT_EQ(art.tagtarif, 7);
    EXPECT_TRUE(p.pruefen(QDate(2003, 12, 26), false, art));
    // A second check on the same date reports no change.
    EXPECT_FALSE(p.pruefen(QDate(2003, 12, 26), false, art));
    // Midnight from Friday 26 to Saturday 27 December.
    EXPECT_TRUE(p.pruefen(QDate(2003, 12, 27), false, art));
    EXPECT_EQ(art, (Tagesart{3, "Wochenende in der Weihnachtszeit"}));
}

TEST(Tagespruefung, StartAmWeihnachtssamstagKlassifiziertDenTag)
{
    Tagespruefung p(Land::Deutschland, kalender({}));
    Tagesart art{2, ""}; // what the plain weekday rule of start-up found for the Saturday
    p.beimStartPruefen(QDate(2003, 12, 27), art);
    EXPECT_EQ(art, (Tagesart{3, "Wochenende in der Weihnachtszeit"}));
    EXPECT_EQ(p.gemerkterTag(), QDate(2003, 12, 27));
}

TEST(Tagespruefung, OhneDatenbankGeltenDieRegelnOhneFeiertage)
{
    Tagespruefung p(Land::Deutschland, Feiertagsabfrage{});
    // An empty lookup means no holidays; 25 December 2004 counts as a plain Saturday, while 27
    // December is a Christmas-period working day.
    EXPECT_EQ(p.bestimmen(QDate(2004, 12, 25)), (Tagesart{2, ""})); // Saturday
    EXPECT_EQ(p.bestimmen(QDate(2004, 12, 27)), (Tagesart{5, "Werktag in der Weihnachtszeit"}));
}
