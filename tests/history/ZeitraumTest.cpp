// Periods of the history: the period of each kind around a day, and moving
// to the neighbouring periods.
#include "history/Zeitraum.h"

#include <gtest/gtest.h>

using namespace tarimon::verlauf;

namespace {

// One case: the kind of period, a day inside it, the billing day, and the expected first and last
// day, both inclusive.
struct Fall {
    const char* name;
    Zeitraumart art;
    QDate tag;
    int abrechnungstag;
    QDate von;
    QDate bis;
};

} // namespace

// Weeks run Monday to Sunday, so Thursday 1 January 2004 lies in 29 Dec to 4 Jan. A Sunday closes
// its week. A billing day of 15 makes 14 March belong to 15 Feb to 14 Mar, and 15 March start 15
// Mar to 14 Apr. A billing day of 1 gives the calendar month.
TEST(Zeitraum, UmEinenTag)
{
    const Fall faelle[] = {
        {"Tag", Zeitraumart::Tag, QDate(2004, 2, 29), 1, QDate(2004, 2, 29), QDate(2004, 2, 29)},
        {"Woche über den Jahreswechsel", Zeitraumart::Woche, QDate(2004, 1, 1), 1, QDate(2003, 12, 29),
         QDate(2004, 1, 4)},
        {"Woche am Sonntag", Zeitraumart::Woche, QDate(2004, 3, 7), 1, QDate(2004, 3, 1), QDate(2004, 3, 7)},
        {"Februar im Schaltjahr", Zeitraumart::Monat, QDate(2004, 2, 10), 1, QDate(2004, 2, 1), QDate(2004, 2, 29)},
        {"Abrechnung ab dem 15., Tag davor", Zeitraumart::Abrechnungszeitraum, QDate(2004, 3, 14), 15,
         QDate(2004, 2, 15), QDate(2004, 3, 14)},
        {"Abrechnung ab dem 15., am Stichtag", Zeitraumart::Abrechnungszeitraum, QDate(2004, 3, 15), 15,
         QDate(2004, 3, 15), QDate(2004, 4, 14)},
        {"Abrechnung über den Jahreswechsel", Zeitraumart::Abrechnungszeitraum, QDate(2004, 1, 3), 10,
         QDate(2003, 12, 10), QDate(2004, 1, 9)},
        // The 31st is not in every month: the period starts on the 28th.
        {"Stichtag 31", Zeitraumart::Abrechnungszeitraum, QDate(2004, 3, 30), 31, QDate(2004, 3, 28),
         QDate(2004, 4, 27)},
        {"Abrechnung ab dem 1. ist der Monat", Zeitraumart::Abrechnungszeitraum, QDate(2004, 2, 29), 1,
         QDate(2004, 2, 1), QDate(2004, 2, 29)},
    };
    // Each failure is tagged with the case name, so the loop shows which row broke.
    for (const Fall& f : faelle) {
        const Zeitraum z = Zeitraum::um(f.art, f.tag, f.abrechnungstag);
        EXPECT_EQ(z.von, f.von) << f.name;
        EXPECT_EQ(z.bis, f.bis) << f.name;
    }
}

TEST(Zeitraum, Blaettern)
{
    // Called without a billing day. The month around 31 January is 1 to 31 January, and moving it
    // yields whole months: February 2004 ends on the 29th.
    const Zeitraum januar = Zeitraum::um(Zeitraumart::Monat, QDate(2004, 1, 31));
    EXPECT_EQ(januar.verschoben(Zeitraumart::Monat, 1), (Zeitraum{QDate(2004, 2, 1), QDate(2004, 2, 29)}));
    EXPECT_EQ(januar.verschoben(Zeitraumart::Monat, -1), (Zeitraum{QDate(2003, 12, 1), QDate(2003, 12, 31)}));

    // The billing period from the 20th containing 20 January runs 20 Jan to 19 Feb; one step on
    // gives 20 Feb to 19 Mar.
    const Zeitraum abrechnung = Zeitraum::um(Zeitraumart::Abrechnungszeitraum, QDate(2004, 1, 20), 20);
    EXPECT_EQ(abrechnung.verschoben(Zeitraumart::Abrechnungszeitraum, 1, 20),
              (Zeitraum{QDate(2004, 2, 20), QDate(2004, 3, 19)}));

    // A free range moves by its own length, so neighbours neither overlap nor leave a gap.
    const Zeitraum frei{QDate(2004, 3, 30), QDate(2004, 4, 2)};
    EXPECT_EQ(frei.verschoben(Zeitraumart::Frei, 1), (Zeitraum{QDate(2004, 4, 3), QDate(2004, 4, 6)}));
    // Four days back from 30 March: 26 to 29 March, ending the day before the range starts.
    EXPECT_EQ(frei.verschoben(Zeitraumart::Frei, -1), (Zeitraum{QDate(2004, 3, 26), QDate(2004, 3, 29)}));

    // Wednesday 29 December 2004 lies in the week 27 Dec to 2 Jan. The next week, 3 to 9 January
    // 2005, crosses the year.
    const Zeitraum woche = Zeitraum::um(Zeitraumart::Woche, QDate(2004, 12, 29));
    EXPECT_EQ(woche.verschoben(Zeitraumart::Woche, 1), (Zeitraum{QDate(2005, 1, 3), QDate(2005, 1, 9)}));
}
