// The holiday table written from the built-in list, the lookups as the
// start-up, the tariffs and the day check ask them, the greeting's texts per
// country and day, and the key that keeps today's greeting away.
#include "service/database/Datenbankbauer.h"
#include "service/database/Feiertagsgruss.h"
#include "service/database/Feiertagskalender.h"
#include "tests/service/database/Datenbanktesthilfen.h"

#include <QFile>

using namespace tarimon;
using namespace tarimon::datenbank;
using namespace tarimon::datenbank::test;
using namespace Qt::StringLiterals;

namespace {

// Fixture for the database tests: SetUp builds a fresh database first, so every lookup below reads
// a holiday table the builder wrote and no rows left by another test.
class Feiertage : public DatenbankdienstTest {
protected:
    void SetUp() override
    {
        QString pfad;
        // A fatal assertion inside SetUp makes gtest skip the test body, so no test runs against a
        // database whose build failed; pfad is handed to the builder and not read afterwards.
        ASSERT_TRUE(gelungen(Datenbankbauer(umgebung).BuildNewDB(pfad, true)));
    }
};

TEST_F(Feiertage, ListeJeLandVollstaendigUndBeimZweitenLaufGleich)
{
    // From 2003 to two years after today: the built-in list where it
    // reaches, the rules of its feasts before and after it.
    uhr.stellen(QDateTime(QDate(2026, 12, 13), QTime(10, 0)));
    // One case per country: the first row, one row the built-in list must contain, and the last
    // row, each written as "dd.MM.yyyy|name", the way zeilen joins the two selected columns.
    struct Fall {
        Land land;
        QString erster, ausDerListe, letzter;
    };
    // With the clock at 13 December 2026, "two years after today" ends in 2028, hence the 2028
    // last rows; the 2003 middle rows come from the built-in list.
    const Fall faelle[] = {
        {Land::Deutschland, u"01.01.2003|Neujahr"_s, u"01.05.2003|Maifeiertag"_s, u"31.12.2028|Silvester"_s},
        {Land::Oesterreich, u"01.01.2003|Neujahr"_s, u"01.05.2003|Staatsfeiertag"_s, u"26.12.2028|Stefanitag"_s},
        {Land::Schweiz, u"01.01.2003|Neujahrstag"_s, u"01.05.2003|Tag der Arbeit"_s, u"26.12.2028|Stephanstag"_s},
    };
    for (const auto& fall : faelle) {
        // Traces the country's numeric value, so a failure shows which case broke.
        SCOPED_TRACE(static_cast<int>(fall.land));
        land(fall.land);
        QStringList vorher;
        // The table is rebuilt twice on the same database; the second run must give exactly the
        // first run's rows, so a rebuild replaces rows instead of adding duplicates.
        for (int lauf = 0; lauf < 2; ++lauf) {
            ASSERT_TRUE(gelungen(Datenbankbauer(umgebung).BuildHolidayList(verbindungsdatenbank())));
            const QStringList z =
                zeilen(verbindungsdatenbank(), u"SELECT Datum, Feiertag FROM Feiertage ORDER BY Datum"_s);
            EXPECT_EQ(z.first(), fall.erster);
            EXPECT_TRUE(z.contains(fall.ausDerListe));
            EXPECT_EQ(z.last(), fall.letzter);
            // Only the second run compares, because vorher is still empty during the first.
            if (lauf == 1) {
                EXPECT_EQ(z, vorher);
            }
            vorher = z;
        }
        // The calendar's last day must match the last table row, e.g.
        // "31.12.2028|Silvester".left(10) is "31.12.2028", parsed as 31 December 2028.
        Feiertagskalender kalender(verbindungsdatenbank(), {}, optionen());
        EXPECT_EQ(kalender.letzterTag().wertOder(std::nullopt),
                  QDate::fromString(fall.letzter.left(10), u"dd.MM.yyyy"_s));
    }
    // The loop ends on Switzerland, so the country is set back to Germany and the table is rebuilt
    // before the German lookup.
    land(Land::Deutschland);
    ASSERT_TRUE(gelungen(Datenbankbauer(umgebung).BuildHolidayList(verbindungsdatenbank())));
    // Easter Sunday 2025 is 20 April, and Good Friday is two days earlier: 18 April. This date
    // lies past the built-in list, so the feast rules supply it.
    EXPECT_EQ(Feiertagskalender(verbindungsdatenbank(), {}, optionen()).am(QDate(2025, 4, 18)), u"Karfreitag"_s);
    // Austria: Epiphany, no Good Friday; Switzerland: Berchtold's day.
    land(Land::Oesterreich);
    ASSERT_TRUE(gelungen(Datenbankbauer(umgebung).BuildHolidayList(verbindungsdatenbank())));
    // kalender is built while the Austrian table is in place and is asked again after the Swiss
    // rebuild, so its answers follow the table as it is at lookup time.
    Feiertagskalender kalender(verbindungsdatenbank(), {}, optionen());
    EXPECT_EQ(kalender.am(QDate(2004, 1, 6)), u"Heilige Drei Könige"_s);
    // The count comes back as one row holding the text "0".
    EXPECT_EQ(zeilen(verbindungsdatenbank(), u"SELECT Count(*) FROM Feiertage WHERE Feiertag = 'Karfreitag'"_s),
              QStringList{u"0"_s});
    land(Land::Schweiz);
    ASSERT_TRUE(gelungen(Datenbankbauer(umgebung).BuildHolidayList(verbindungsdatenbank())));
    EXPECT_EQ(kalender.am(QDate(2005, 1, 2)), u"Berchtoldstag"_s);
}

TEST_F(Feiertage, ScheiternLaesstDieBisherigeListeStehen)
{
    // A table whose names are too short for the list: the rewrite fails at
    // its first row, after the old rows were deleted.
    for (const char* sql : {"DROP TABLE Feiertage", "CREATE TABLE Feiertage (Datum DATETIME, Feiertag TEXT(5))",
                            "INSERT INTO Feiertage VALUES (#01/01/2004#, 'Alt')"})
        ASSERT_TRUE(gelungen(ausfuehren(verbindungsdatenbank(), QString::fromUtf8(sql))));
    // Every name in the list is longer than TEXT(5), so the rewrite fails at its first insert and
    // reports FeldZuKlein.
    const Erfolg e = Datenbankbauer(umgebung).BuildHolidayList(verbindungsdatenbank());
    EXPECT_EQ(e.fehlernummer(), fehlernr::FeldZuKlein);
    // The old row is back, so on failure the delete is undone together with the inserts.
    EXPECT_EQ(zeilen(verbindungsdatenbank(), u"SELECT Datum, Feiertag FROM Feiertage"_s),
              QStringList{u"01.01.2004|Alt"_s});
    // Errors go to the caller, without a message.
    QFile::remove(verbindungsdatenbank());
    // With the file gone, the builder returns DatenbankNichtGefunden instead of creating a
    // database.
    EXPECT_EQ(Datenbankbauer(umgebung).BuildHolidayList(verbindungsdatenbank()).fehlernummer(),
              fehlernr::DatenbankNichtGefunden);
    // No dialog was raised for either failure; the error number is the only report.
    EXPECT_TRUE(dialoge.meldungen().empty());
}

TEST_F(Feiertage, NachschlagenWieStartTarifeUndTagespruefungFragen)
{
    Feiertagskalender kalender(verbindungsdatenbank(), {}, optionen());
    EXPECT_EQ(kalender.heute(), std::nullopt); // Monday, 5 January 2004
    // The clock is set after the calendar was built, so heute() reads the clock on each call;
    // 23:59:59 shows that the last second still counts as the 25th.
    uhr.stellen(QDateTime(QDate(2004, 12, 25), QTime(23, 59, 59)));
    EXPECT_EQ(kalender.heute(), u"Weihnachtsfeiertag"_s);
    EXPECT_EQ(kalender.am(QDate(2003, 10, 3)), u"Tag der Deutschen Einheit"_s);
    EXPECT_EQ(kalender.am(QDate(2006, 1, 1)), u"Neujahr"_s);
    EXPECT_EQ(kalender.am(QDate(2006, 1, 2)), std::nullopt); // the list ends here
    // 27 December 2004 is the Monday after the Christmas weekend, and no German rule falls on it.
    EXPECT_EQ(kalender.am(QDate(2004, 12, 27)), std::nullopt);
    // Without a database nothing is a holiday.
    Feiertagskalender ohne(datenordner + u"fehlt.mdb"_s, {}, optionen());
    // am turns the failed lookup into "no holiday", while nachschlagen returns the error itself.
    EXPECT_EQ(ohne.am(QDate(2004, 12, 25)), std::nullopt);
    EXPECT_EQ(ohne.nachschlagen(QDate(2004, 12, 25)).fehlernummer(), fehlernr::DatenbankNichtGefunden);
}

// A plain test with no fixture: texte depends only on country, date and name, and needs no
// database.
TEST(Feiertagsgruss, TexteJeLandUndTag)
{
    // In these cases this second text appears only for statutory holidays on weekdays; Sundays
    // leave it empty, and so do Heiligabend and Silvester, which put the tariff sentence in their
    // first text.
    const QString weiter =
        u"\nIn der Regel berechnen heute die Anbieter die Wochenend-Tarife, obwohl heute kein Wochenende ist."_s;
    struct Fall {
        Land land;
        QDate tag;
        QString name;
        Grusstexte texte;
    };
    // For isFeiertag, these cases expect "der " plus the name exactly when the name contains "tag"
    // in any case, e.g. "Ostermontag" gives "der Ostermontag". Every Austrian and Swiss name here
    // lacks it. The picture is Weihnachten for the Christmas days and Heiligabend, none for
    // Silvester, and the country's flag otherwise.
    const Fall faelle[] = {
        {Land::Oesterreich,
         QDate(2004, 8, 15),
         u"Maria Himmelfahrt"_s, // Sunday
         {u"Schönen Feiertag!"_s,
          u"Heute ist Maria Himmelfahrt, ein gesetzlicher Feiertag in Österreich."_s,
          {},
          Grussbild::FlaggeOesterreich,
          std::nullopt}},
        {Land::Oesterreich,
         QDate(2004, 12, 8),
         u"Maria Empfängnis"_s, // Wednesday
         {u"Schönen Feiertag!"_s,
          u"Heute ist Maria Empfängnis, ein gesetzlicher Feiertag in Österreich. Bei vielen Abietern gelten heute "
          u"vergünstigte Tarife."_s,
          weiter, Grussbild::FlaggeOesterreich, std::nullopt}},
        {Land::Schweiz,
         QDate(2004, 8, 1),
         u"Bundesfeier"_s, // Sunday
         {u"Schönen Feiertag!"_s,
          u"Heute ist Bundesfeier, ein gesetzlicher Feiertag in der gesamten Schweiz."_s,
          {},
          Grussbild::FlaggeSchweiz,
          std::nullopt}},
        {Land::Schweiz,
         QDate(2005, 5, 5),
         u"Auffahrt"_s, // Thursday
         {u"Schönen Feiertag!"_s,
          u"Heute ist Auffahrt, ein gesetzlicher Feiertag in der gesamten Schweiz. Bei vielen Abietern gelten heute "
          u"vergünstigte Tarife."_s,
          weiter, Grussbild::FlaggeSchweiz, std::nullopt}},
        {Land::Deutschland,
         QDate(2004, 12, 24),
         u"Heiligabend"_s, // Friday
         {u"Frohe Weihnachten!"_s,
          u"Heute ist Heiligabend. Dies ist zwar kein gesetzlicher Feiertag, dennoch gelten bei vielen Anbietern heute "
          u"vergünstigte Tarife."_s,
          {},
          Grussbild::Weihnachten,
          std::nullopt}},
        {Land::Deutschland,
         QDate(2003, 12, 31),
         u"Silvester"_s, // Wednesday
         {u"Einen guten Rutsch!"_s,
          u"Heute ist Silvester. Dies ist zwar kein gesetzlicher Feiertag, dennoch gelten bei vielen Anbietern heute "
          u"vergünstigte Tarife."_s,
          {},
          Grussbild::Keins,
          std::nullopt}},
        {Land::Deutschland,
         QDate(2003, 12, 25),
         u"Weihnachtsfeiertag"_s, // Thursday
         {u"Frohe Weihnachten!"_s,
          u"Heute ist Weihnachtsfeiertag, ein gesetzlicher Feiertag in ganz Deutschland. Bei vielen Anbietern gelten "
          u"heute vergünstigte Tarife."_s,
          weiter + u" Vantor Tarimon berücksichtigt dies automatisch."_s, Grussbild::Weihnachten,
          u"der Weihnachtsfeiertag"_s}},
        {Land::Deutschland,
         QDate(2004, 12, 26),
         u"2. Weihnachtsfeiertag"_s, // Sunday
         {u"Frohe Weihnachten!"_s,
          u"Heute ist 2. Weihnachtsfeiertag, ein gesetzlicher Feiertag in ganz Deutschland."_s,
          {},
          Grussbild::Weihnachten,
          u"der 2. Weihnachtsfeiertag"_s}},
        {Land::Deutschland,
         QDate(2004, 10, 3),
         u"Tag der Deutschen Einheit"_s, // Sunday
         {u"Schönen Feiertag!"_s,
          u"Heute ist Tag der Deutschen Einheit, ein gesetzlicher Feiertag in ganz Deutschland."_s,
          {},
          Grussbild::FlaggeDeutschland,
          u"der Tag der Deutschen Einheit"_s}},
        {Land::Deutschland,
         QDate(2004, 4, 12),
         u"Ostermontag"_s, // Monday
         {u"Schönen Feiertag!"_s,
          u"Heute ist Ostermontag, ein gesetzlicher Feiertag in ganz Deutschland. Bei vielen Anbietern gelten heute "
          u"vergünstigte Tarife."_s,
          weiter + u" Vantor Tarimon berücksichtigt dies automatisch."_s, Grussbild::FlaggeDeutschland,
          u"der Ostermontag"_s}},
        {Land::Deutschland,
         QDate(2004, 5, 20),
         u"Christi Himmelfahrt"_s, // Thursday: no "tag" in the name
         {u"Schönen Feiertag!"_s,
          u"Heute ist Christi Himmelfahrt, ein gesetzlicher Feiertag in ganz Deutschland. Bei vielen Anbietern gelten "
          u"heute "
          u"vergünstigte Tarife."_s,
          weiter + u" Vantor Tarimon berücksichtigt dies automatisch."_s, Grussbild::FlaggeDeutschland, std::nullopt}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.tag.toString(Qt::ISODate).toStdString());
        // The fields are compared one at a time, so a failure names the field that differs.
        const Grusstexte ist = Feiertagsgruss::texte(fall.land, fall.tag, fall.name);
        EXPECT_EQ(ist.titel, fall.texte.titel);
        EXPECT_EQ(ist.ersterText, fall.texte.ersterText);
        EXPECT_EQ(ist.zweiterText, fall.texte.zweiterText);
        EXPECT_EQ(ist.bild, fall.texte.bild);
        EXPECT_EQ(ist.isFeiertag, fall.texte.isFeiertag);
    }
}

TEST_F(Feiertage, HeuteNichtMehrZeigenGiltNurFuerHeute)
{
    const QDate heute(2004, 12, 25);
    // Fresh settings have no key for the day, so the greeting shows.
    EXPECT_TRUE(Feiertagsgruss::heuteZeigen(einstellungen, heute));
    ASSERT_TRUE(Feiertagsgruss::heuteNichtMehrZeigen(einstellungen, heute).ok());
    // The key sits in section DontShow and is "HolidayGreetings" plus the date as MM-dd-yyyy: 25
    // December 2004 gives "HolidayGreetings12-25-2004", with the value "1".
    EXPECT_EQ(speicher.lesen(u"DontShow"_s, u"HolidayGreetings12-25-2004"_s), u"1"_s);
    EXPECT_FALSE(Feiertagsgruss::heuteZeigen(einstellungen, heute));
    // The next day has a different key, so its greeting shows again.
    EXPECT_TRUE(Feiertagsgruss::heuteZeigen(einstellungen, heute.addDays(1)));
}

} // namespace
