// The texts of the holiday greeting per country and day.
#include "service/database/Feiertagsgruss.h"

#include "common/einstellungen/Einstellungen.h"
#include "common/einstellungen/Wertkodierung.h"

namespace tarimon::datenbank {

using namespace Qt::StringLiterals;

namespace {

// Starts with a space because it is appended directly after a sentence. Only the German texts use
// it.
const QString Verguenstigt = u" Bei vielen Anbietern gelten heute vergünstigte Tarife."_s;
// Starts with a line break, as the second text of the greeting always does where there is one.
const QString Wochenendtarife =
    u"\nIn der Regel berechnen heute die Anbieter die Wochenend-Tarife, obwohl heute kein Wochenende ist."_s;

// Qt numbers the days 1 (Monday) to 7 (Sunday), so this is true only for Saturday and Sunday.
bool wochenende(const QDate& tag)
{
    return tag.dayOfWeek() >= Qt::Saturday;
}

// The title is always "Schönen Feiertag!" and the picture is the flag passed in. On a weekend the
// second text stays empty. isFeiertag is never set for these countries.
Grusstexte nachbarland(const QDate& heute, const QString& n, const QString& gebiet, Grussbild flagge)
{
    Grusstexte g;
    g.titel = u"Schönen Feiertag!"_s;
    g.bild = flagge;
    g.ersterText = u"Heute ist "_s + n + u", ein gesetzlicher Feiertag "_s + gebiet + u'.';
    if (!wochenende(heute)) {
        // The texts of the neighbouring countries have always read "Abietern".
        g.ersterText += u" Bei vielen Abietern gelten heute vergünstigte Tarife."_s;
        g.zweiterText = Wochenendtarife;
    }
    return g;
}

// The 24th and 31st of December are treated as days that are not statutory holidays but still have
// cheaper tariffs. The 25th and 26th are Christmas.
Grusstexte deutschland(const QDate& heute, const QString& n)
{
    Grusstexte g;
    const bool dezember = heute.month() == 12;
    const bool heiligabend = dezember && heute.day() == 24;
    const bool silvester = dezember && heute.day() == 31;
    const bool weihnachten = dezember && (heute.day() == 25 || heute.day() == 26);
    // The title depends only on the date, not on the name the lookup found.
    if (heiligabend || weihnachten)
        g.titel = u"Frohe Weihnachten!"_s;
    else if (silvester)
        g.titel = u"Einen guten Rutsch!"_s;
    else
        g.titel = u"Schönen Feiertag!"_s;
    // On these two days the second text stays empty, even on a weekday.
    if (heiligabend || silvester) {
        g.ersterText = u"Heute ist "_s + n +
                       u". Dies ist zwar kein gesetzlicher Feiertag, dennoch gelten bei vielen Anbietern heute "
                       u"vergünstigte Tarife."_s;
    } else {
        g.ersterText = u"Heute ist "_s + n + u", ein gesetzlicher Feiertag in ganz Deutschland."_s;
        // Only on a weekday are the tariff sentence and the second text added. A holiday that
        // falls on a weekend gets neither.
        if (!wochenende(heute)) {
            g.ersterText += Verguenstigt;
            g.zweiterText = Wochenendtarife + u" Vantor Tarimon berücksichtigt dies automatisch."_s;
        }
    }
    // Christmas Eve and Christmas show the Christmas picture. New Year's Eve shows none, and every
    // other day shows the German flag.
    if (heiligabend || weihnachten)
        g.bild = Grussbild::Weihnachten;
    else if (silvester)
        g.bild = Grussbild::Keins;
    else
        g.bild = Grussbild::FlaggeDeutschland;
    // The day check takes the "der " off again when it names the day.
    if (n.contains(u"tag"_s) || n.contains(u"Tag"_s))
        g.isFeiertag = u"der "_s + n;
    // isFeiertag is filled only when the name contains "tag" or "Tag". For example, "Maifeiertag"
    // gives "der Maifeiertag", while "Neujahr" leaves it empty.
    return g;
}

} // namespace

// Austria and Switzerland use the neighbour texts. Germany, like any value outside the switch,
// falls through to the German texts.
Grusstexte Feiertagsgruss::texte(Land land, const QDate& heute, const QString& feiertag)
{
    switch (land) {
    case Land::Oesterreich:
        return nachbarland(heute, feiertag, u"in Österreich"_s, Grussbild::FlaggeOesterreich);
    case Land::Schweiz:
        return nachbarland(heute, feiertag, u"in der gesamten Schweiz"_s, Grussbild::FlaggeSchweiz);
    case Land::Deutschland:
        break;
    }
    return deutschland(heute, feiertag);
}

// The key holds today's date text, so a tick hides the greeting for that one day only. A missing
// or unreadable switch counts as false, so the greeting is shown.
bool Feiertagsgruss::heuteZeigen(const Einstellungen& einstellungen, const QDate& heute)
{
    const auto aus = einstellungen.leseSchalter({Schluessel::HolidayGreetings, wertkodierung::datumText(heute)});
    return !aus.wertOder(false);
}

// Writes true under the same key that heuteZeigen reads.
Erfolg Feiertagsgruss::heuteNichtMehrZeigen(Einstellungen& einstellungen, const QDate& heute)
{
    return einstellungen.schreibeSchalter({Schluessel::HolidayGreetings, wertkodierung::datumText(heute)}, true);
}

} // namespace tarimon::datenbank
