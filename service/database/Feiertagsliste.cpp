// The built-in holiday list. Easter-dependent feasts follow Easter Sunday
// (20 April 2003, 11 April 2004, 27 March 2005): Good Friday -2, Easter Monday
// +1, Ascension +39, Whit Sunday +49, Whit Monday +50, Corpus Christi +60.
#include "service/database/Feiertagsliste.h"

#include <span>

namespace tarimon::datenbank {

namespace {

struct Eintrag {
    int jahr, monat, tag;
    const char16_t* name;
};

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

QList<Feiertagseintrag> Feiertagsliste::fuerLand(int land)
{
    QList<Feiertagseintrag> ergebnis;
    for (const auto& e : liste(land))
        ergebnis.append({QDate(e.jahr, e.monat, e.tag), QString::fromUtf16(e.name)});
    return ergebnis;
}

std::optional<QString> Feiertagsliste::nachschlagen(int land, const QDate& tag)
{
    for (const auto& e : liste(land)) {
        if (tag.year() == e.jahr && tag.month() == e.monat && tag.day() == e.tag)
            return QString::fromUtf16(e.name);
    }
    return std::nullopt;
}

} // namespace tarimon::datenbank
