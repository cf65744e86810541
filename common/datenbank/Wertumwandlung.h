// How a value becomes the content of a field of a given type (half-to-even
// rounding, 3349 out of range, 3421 not convertible), and the German text forms
// the engine uses for "&" and for Like on numbers and dates.
#pragma once

#include "common/Ergebnis.h"
#include "common/datenbank/Feldtyp.h"
#include "common/datenbank/Wert.h"

#include <QString>

#include <optional>

namespace tarimon::wertumwandlung {

// The value converted for a field of type `ziel`. Null stays Null; size,
// zero-length and required checks belong to the table, not to the type.
// `feld` names the field in error descriptions.
Ergebnis<Wert> fuerFeld(const Wert& wert, Feldtyp ziel, const QString& feld = QString());

// Text form: decimal comma, no thousands separator, dates "dd.MM.yyyy",
// "dd.MM.yyyy HH:mm:ss" or "HH:mm:ss" (a time on day 0), Boolean "-1"/"0",
// Null the empty text.
QString alsText(const Wert& wert);
QString datumstext(double datumszahl);

// A number from text with a comma or a point as decimal separator.
std::optional<double> zahlAusText(const QString& text);
// A date number from "dd.MM.yyyy[ HH:mm[:ss]]", "yyyy-MM-dd[ HH:mm[:ss]]",
// "MM/dd/yyyy[ HH:mm[:ss]]" (the form of date literals) or "HH:mm[:ss]".
std::optional<double> datumAusText(const QString& text);
// The date literal form "mm/dd/yyyy[ hh:nn[:ss] [AM|PM]]" between the "#".
std::optional<double> datumAusLiteral(const QString& text);

// Calendar parts of a date number, computed without a time zone so that a
// stored time in a daylight-saving gap keeps its day and hour.
struct Datumsteile {
    int jahr, monat, tag, stunde, minute, sekunde;
    int wochentag; // 1 = Sunday ... 7 = Saturday
};
Datumsteile zerlege(double datumszahl);
double ausTeilen(int jahr, int monat, int tag, int stunde = 0, int minute = 0, int sekunde = 0);

} // namespace tarimon::wertumwandlung
