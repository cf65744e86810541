// Dates as the database engine keeps them: a date number counts days since
// 30 December 1899 with the time of day as the fraction (37854.5 is
// 21 August 2003, 12:00). Stored records (the recovery record, database
// properties, date fields) hold such numbers; programs work with local
// QDateTime values. Also the SQL date literal "#mm/dd/yyyy#".
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace tarimon {

namespace datum {

// Local date and time -> date number; seconds are exact, milliseconds dropped.
double zuDatumszahl(const QDateTime& lokal);
double zuDatumszahl(const QDate& tag);
// Date number -> local date and time, rounded to the nearest second. Before
// 1899-12-30 the engine counts the fraction forwards from the negative whole
// day (-1.25 is 29 December 1899, 06:00); so does this conversion.
QDateTime ausDatumszahl(double zahl);

// "#mm/dd/yyyy#": the only form in which a date other than Date() or Now()
// goes into a statement.
QString sqlDatumsliteral(const QDate& tag);

} // namespace datum

} // namespace tarimon
