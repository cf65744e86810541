// The holiday lists. Easter-dependent feasts follow Easter Sunday (20 April
// 2003, 11 April 2004, 27 March 2005 in the built-in list): Good Friday -2,
// Easter Monday +1, Ascension +39, Whit Sunday +49, Whit Monday +50, Corpus
// Christi +60.
#include "service/database/Feiertagsliste.h"

#include <algorithm>
#include <span>

namespace tarimon::datenbank {

namespace {

// One day of a built-in list, with a month from 1 to 12.
struct Eintrag {
    int jahr, monat, tag;
    const char16_t* name;
};

// Starts on 1 May 2003, so Easter 2003 and the days before that date come from the rules. 1
// January 2006 is the last entry.
const Eintrag Deutschland[] = {
    {2003, 5, 1, u"Maifeiertag"},
    {2003, 5, 29, u"Christi Himmelfahrt"},
    {2003, 6, 8, u"Pfingstsonntag"},
    {2003, 6, 9, u"Pfingstmontag"},
    {2003, 10, 3, u"Tag der Deutschen Einheit"},
    {2003, 12, 24, u"Heiligabend"},
    {2003, 12, 25, u"Weihnachtsfeiertag"},
    {2003, 12, 26, u"2. Weihnachtsfeiertag"},
    {2003, 12, 31, u"Silvester"},
    {2004, 1, 1, u"Neujahr"},
    {2004, 4, 9, u"Karfreitag"},
    {2004, 4, 11, u"Ostersonntag"},
    {2004, 4, 12, u"Ostermontag"},
    {2004, 5, 1, u"Maifeiertag"},
    {2004, 5, 20, u"Christi Himmelfahrt"},
    {2004, 5, 30, u"Pfingstsonntag"},
    {2004, 5, 31, u"Pfingstmontag"},
    {2004, 10, 3, u"Tag der Deutschen Einheit"},
    {2004, 12, 24, u"Heiligabend"},
    {2004, 12, 25, u"Weihnachtsfeiertag"},
    {2004, 12, 26, u"2. Weihnachtsfeiertag"},
    {2004, 12, 31, u"Silvester"},
    {2005, 1, 1, u"Neujahr"},
    {2005, 3, 25, u"Karfreitag"},
    {2005, 3, 27, u"Ostersonntag"},
    {2005, 3, 28, u"Ostermontag"},
    {2005, 5, 1, u"Maifeiertag"},
    {2005, 5, 5, u"Christi Himmelfahrt"},
    {2005, 5, 15, u"Pfingstsonntag"},
    {2005, 5, 16, u"Pfingstmontag"},
    {2005, 10, 3, u"Tag der Deutschen Einheit"},
    {2005, 12, 24, u"Heiligabend"},
    {2005, 12, 25, u"Weihnachtsfeiertag"},
    {2005, 12, 26, u"2. Weihnachtsfeiertag"},
    {2005, 12, 31, u"Silvester"},
    {2006, 1, 1, u"Neujahr"},
};

// Austria has no Good Friday, either here or in its rules.
const Eintrag Oesterreich[] = {
    {2003, 5, 1, u"Staatsfeiertag"},
    {2003, 5, 29, u"Christi Himmelfahrt"},
    {2003, 6, 8, u"Pfingstsonntag"},
    {2003, 6, 9, u"Pfingstmontag"},
    {2003, 6, 19, u"Fronleichnam"}, // Easter + 60; earlier lists had the 20th
    {2003, 8, 15, u"Maria Himmelfahrt"},
    {2003, 10, 26, u"Nationalfeiertag"},
    {2003, 11, 1, u"Allerheiligen"},
    {2003, 12, 8, u"Maria Empfängnis"},
    {2003, 12, 25, u"Christtag"},
    {2003, 12, 26, u"Stefanitag"},
    {2004, 1, 1, u"Neujahr"},
    {2004, 1, 6, u"Heilige Drei Könige"},
    {2004, 4, 11, u"Ostersonntag"},
    {2004, 4, 12, u"Ostermontag"},
    {2004, 5, 1, u"Staatsfeiertag"},
    {2004, 5, 20, u"Christi Himmelfahrt"},
    {2004, 5, 30, u"Pfingstsonntag"},
    {2004, 5, 31, u"Pfingstmontag"},
    {2004, 6, 10, u"Fronleichnam"},
    {2004, 8, 15, u"Maria Himmelfahrt"},
    {2004, 10, 26, u"Nationalfeiertag"},
    {2004, 11, 1, u"Allerheiligen"},
    {2004, 12, 8, u"Maria Empfängnis"},
    {2004, 12, 25, u"Christtag"},
    {2004, 12, 26, u"Stefanitag"},
    {2005, 1, 1, u"Neujahr"},
    {2005, 1, 6, u"Heilige Drei Könige"},
    {2005, 3, 27, u"Ostersonntag"},
    {2005, 3, 28, u"Ostermontag"},
    {2005, 5, 1, u"Staatsfeiertag"},
    {2005, 5, 5, u"Christi Himmelfahrt"},
    {2005, 5, 15, u"Pfingstsonntag"},
    {2005, 5, 16, u"Pfingstmontag"},
    {2005, 5, 26, u"Fronleichnam"},
    {2005, 8, 15, u"Maria Himmelfahrt"},
    {2005, 10, 26, u"Nationalfeiertag"},
    {2005, 11, 1, u"Allerheiligen"},
    {2005, 12, 8, u"Maria Empfängnis"},
    {2005, 12, 25, u"Christtag"},
    {2005, 12, 26, u"Stefanitag"},
    {2006, 1, 1, u"Neujahr"},
};

// Switzerland has neither Corpus Christi nor the 24th and 31st of December.
const Eintrag Schweiz[] = {
    {2003, 5, 1, u"Tag der Arbeit"}, {2003, 5, 29, u"Auffahrt"},     {2003, 6, 8, u"Pfingstsonntag"},
    {2003, 6, 9, u"Pfingstmontag"},  {2003, 8, 1, u"Bundesfeier"},   {2003, 12, 25, u"Weihnachttag"},
    {2003, 12, 26, u"Stephanstag"},  {2004, 1, 1, u"Neujahrstag"},   {2004, 1, 2, u"Berchtoldstag"},
    {2004, 4, 9, u"Karfreitag"},     {2004, 4, 11, u"Ostersonntag"}, {2004, 4, 12, u"Ostermontag"},
    {2004, 5, 1, u"Tag der Arbeit"}, {2004, 5, 20, u"Auffahrt"},     {2004, 5, 30, u"Pfingstsonntag"},
    {2004, 5, 31, u"Pfingstmontag"}, {2004, 8, 1, u"Bundesfeier"},   {2004, 12, 25, u"Weihnachttag"},
    {2004, 12, 26, u"Stephanstag"},  {2005, 1, 1, u"Neujahrstag"},   {2005, 1, 2, u"Berchtoldstag"},
    {2005, 3, 25, u"Karfreitag"},    {2005, 3, 27, u"Ostersonntag"}, {2005, 3, 28, u"Ostermontag"},
    {2005, 5, 1, u"Tag der Arbeit"}, {2005, 5, 5, u"Auffahrt"},      {2005, 5, 15, u"Pfingstsonntag"},
    {2005, 5, 16, u"Pfingstmontag"}, {2005, 8, 1, u"Bundesfeier"},   {2005, 12, 25, u"Weihnachttag"},
    {2005, 12, 26, u"Stephanstag"},  {2006, 1, 1, u"Neujahrstag"},
};

// The rules behind the lists: a fixed day, or Easter Sunday plus an offset.
struct Regel {
    // An offset in days from Easter Sunday. It can be negative (Good Friday is -2).
    int osterabstand; // used when monat is 0
    int monat, tag;
    const char16_t* name;
};

// A month of 0 marks the rule as Easter-dependent.
constexpr Regel ostern(int abstand, const char16_t* name)
{
    return {abstand, 0, 0, name};
}

// The offset is ignored because the month is not 0.
constexpr Regel fest(int monat, int tag, const char16_t* name)
{
    return {0, monat, tag, name};
}

// The 13 German rules. Their order decides which name comes first when two feasts fall on one day.
const Regel RegelnDeutschland[] = {
    fest(1, 1, u"Neujahr"),        ostern(-2, u"Karfreitag"),           ostern(0, u"Ostersonntag"),
    ostern(1, u"Ostermontag"),     fest(5, 1, u"Maifeiertag"),          ostern(39, u"Christi Himmelfahrt"),
    ostern(49, u"Pfingstsonntag"), ostern(50, u"Pfingstmontag"),        fest(10, 3, u"Tag der Deutschen Einheit"),
    fest(12, 24, u"Heiligabend"),  fest(12, 25, u"Weihnachtsfeiertag"), fest(12, 26, u"2. Weihnachtsfeiertag"),
    fest(12, 31, u"Silvester"),
};

// The 15 Austrian rules, including Corpus Christi at Easter + 60.
const Regel RegelnOesterreich[] = {
    fest(1, 1, u"Neujahr"),
    fest(1, 6, u"Heilige Drei Könige"),
    ostern(0, u"Ostersonntag"),
    ostern(1, u"Ostermontag"),
    fest(5, 1, u"Staatsfeiertag"),
    ostern(39, u"Christi Himmelfahrt"),
    ostern(49, u"Pfingstsonntag"),
    ostern(50, u"Pfingstmontag"),
    ostern(60, u"Fronleichnam"),
    fest(8, 15, u"Maria Himmelfahrt"),
    fest(10, 26, u"Nationalfeiertag"),
    fest(11, 1, u"Allerheiligen"),
    fest(12, 8, u"Maria Empfängnis"),
    fest(12, 25, u"Christtag"),
    fest(12, 26, u"Stefanitag"),
};

// The 12 Swiss rules, including St Berchtold's Day on 2 January.
const Regel RegelnSchweiz[] = {
    fest(1, 1, u"Neujahrstag"), fest(1, 2, u"Berchtoldstag"),  ostern(-2, u"Karfreitag"),
    ostern(0, u"Ostersonntag"), ostern(1, u"Ostermontag"),     fest(5, 1, u"Tag der Arbeit"),
    ostern(39, u"Auffahrt"),    ostern(49, u"Pfingstsonntag"), ostern(50, u"Pfingstmontag"),
    fest(8, 1, u"Bundesfeier"), fest(12, 25, u"Weihnachttag"), fest(12, 26, u"Stephanstag"),
};

// The span of the built-in list: inside it the list alone decides.
const QDate ListeAb(2003, 5, 1);
// Both bounds belong to the list. A rule's date is used only if it lies strictly before ListeAb or
// strictly after ListeBis.
const QDate ListeBis(2006, 1, 1);

// Maps the country codes 0, 1 and 2 to their rules. Any other code gives an empty span and so no
// holidays.
std::span<const Regel> regeln(int land)
{
    switch (land) {
    case 0:
        return RegelnDeutschland;
    case 1:
        return RegelnOesterreich;
    case 2:
        return RegelnSchweiz;
    default:
        return {};
    }
}

// Uses the same codes as regeln, with an empty span for any other code.
std::span<const Eintrag> liste(int land)
{
    switch (land) {
    case 0:
        return Deutschland;
    case 1:
        return Oesterreich;
    case 2:
        return Schweiz;
    default:
        return {};
    }
}

} // namespace

// Converts the entries in table order, which is already date order. An unknown country gives an
// empty list.
QList<Feiertagseintrag> Feiertagsliste::fuerLand(int land)
{
    QList<Feiertagseintrag> ergebnis;
    for (const auto& e : liste(land))
        ergebnis.append({QDate(e.jahr, e.monat, e.tag), QString::fromUtf16(e.name)});
    return ergebnis;
}

// Traced for 2004: k=20, m=24, s=-13, a=9, d=15, r=0, og=36, sz=7, oe=6. Then 1 March + 41 days
// gives 11 April, the date the list holds.
QDate Feiertagsliste::ostersonntag(int jahr)
{
    // Gauss's rule with the corrections of the Gregorian calendar: the
    // Paschal full moon d days after 21 March, then the next Sunday.
    const int k = jahr / 100;
    const int m = 15 + (3 * k + 3) / 4 - (8 * k + 13) / 25;
    const int s = 2 - (3 * k + 3) / 4;
    const int a = jahr % 19;
    const int d = (19 * a + m) % 30;
    // r is 1 only in the exceptional years, and it moves the full moon one day earlier.
    const int r = (d + a / 11) / 29;
    const int og = 21 + d - r;
    const int sz = 7 - (jahr + jahr / 4 + s) % 7;
    // og ≥ 21 and sz ≤ 7, so the remainder is 0 to 6 and oe is 1 to 7. Easter therefore always
    // falls strictly after the full-moon day.
    const int oe = 7 - (og - sz) % 7;
    return QDate(jahr, 3, 1).addDays(og + oe - 1);
}

// Each year combines the rule dates outside the list's span with the list entries of that year. If
// von > bis, the result is empty. Years are appended in ascending order, so the result stays in
// date order across years.
QList<Feiertagseintrag> Feiertagsliste::fuerJahre(int land, int von, int bis)
{
    QList<Feiertagseintrag> ergebnis;
    for (int jahr = von; jahr <= bis; ++jahr) {
        const QDate ostern = ostersonntag(jahr);
        QList<Feiertagseintrag> jahrsliste;
        for (const Regel& r : regeln(land)) {
            const QDate tag = r.monat == 0 ? ostern.addDays(r.osterabstand) : QDate(jahr, r.monat, r.tag);
            // For example, Neujahr 2006 from the rule equals ListeBis and is skipped, and the list
            // supplies it instead. Neujahr 2003 lies before ListeAb and is kept.
            if (tag < ListeAb || tag > ListeBis)
                jahrsliste.append({tag, QString::fromUtf16(r.name)});
        }
        for (const auto& e : liste(land)) {
            if (e.jahr == jahr)
                jahrsliste.append({QDate(e.jahr, e.monat, e.tag), QString::fromUtf16(e.name)});
        }
        // A stable sort keeps rule order for equal dates. This is what puts the first name first
        // in a merged entry.
        std::stable_sort(jahrsliste.begin(), jahrsliste.end(),
                         [](const Feiertagseintrag& x, const Feiertagseintrag& y) { return x.Datum < y.Datum; });
        // In 2008 Easter falls on 23 March, and +39 days is 1 May. Since Maifeiertag comes before
        // that rule, the entry is named "Maifeiertag und Christi Himmelfahrt". A merged name is
        // cut to its first 50 characters.
        for (const Feiertagseintrag& e : jahrsliste) {
            // Two feasts on one day (Ascension on 1 May, as in 2008) are one
            // holiday of the table, named after both.
            if (!ergebnis.isEmpty() && ergebnis.last().Datum == e.Datum)
                ergebnis.last().Feiertag = (ergebnis.last().Feiertag + QStringLiteral(" und ") + e.Feiertag).left(50);
            else
                ergebnis.append(e);
        }
    }
    return ergebnis;
}

// Builds the whole year of the date on each call and compares dates exactly. A day with no entry
// gives nothing.
std::optional<QString> Feiertagsliste::nachschlagen(int land, const QDate& tag)
{
    for (const auto& e : fuerJahre(land, tag.year(), tag.year())) {
        if (e.Datum == tag)
            return e.Feiertag;
    }
    return std::nullopt;
}

} // namespace tarimon::datenbank
