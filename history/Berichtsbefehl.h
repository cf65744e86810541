// The command line of tarimon-bericht:
//   tarimon-bericht [--von JJJJ-MM-TT] [--bis JJJJ-MM-TT]
//                   [--summen tag|woche|monat|ziel|tarif|kategorie] [--csv|--json]
//                   [--datenbank <Tarimon530.mdb>] [--benutzer <Name>]
// Without dates the current month; with --von alone up to today, with --bis
// alone from the first of that month. Anything else is bad input: a German
// text, and the program ends with exit code 2.
#pragma once

#include "common/Ergebnis.h"
#include "history/Verlaufsausgabe.h"
#include "history/Zeitraum.h"

#include <QStringList>

#include <optional>

namespace tarimon::verlauf {

struct Berichtsbefehl {
    Zeitraum zeitraum;
    std::optional<Gruppierung> summen;
    Berichtsform form = Berichtsform::Text;
    QString datenbank;
    QString benutzer;
    bool hilfe = false;

    static Ergebnis<Berichtsbefehl> lesen(const QStringList& argumente, const QDate& heute);
    static QString aufruf();
};

// "JJJJ-MM-TT" and nothing else (also no 2004-02-30); an invalid date otherwise.
QDate isoDatum(const QString& text);

} // namespace tarimon::verlauf
