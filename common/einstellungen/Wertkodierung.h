// How values are spelt in the settings store, shared by every program that
// reads or writes it: switches, whole numbers, fractions, the two date forms and
// "*#+"-terminated name lists. Parsers give nothing for a text they cannot read;
// writers always produce a text their parser reads back unchanged.
#pragma once

#include "common/Ergebnis.h"
#include "common/Geld.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace tarimon::wertkodierung {

// Terminator after every name of a list.
inline constexpr const char* Listenende = "*#+";

// "1"/"0" as written; also "-1", "True"/"False" in any case, and any number:
// non-zero is on. Blanks around the text are ignored.
std::optional<bool> schalterAusText(const QString& text);
QString schalterText(bool an);

// Decimal whole number with optional sign; blanks around it are ignored.
std::optional<std::int64_t> zahlAusText(const QString& text);
QString zahlText(std::int64_t zahl);

// A fraction or money amount with a decimal point and no thousands separator,
// independent of the locale (" 2.5" as older writers left it is read too).
std::optional<Geld> bruchAusText(const QString& text);
// Shortest exact form: "2", "2.5", "0.0123", "-4.25".
QString bruchText(Geld betrag);

// "mm-dd-yyyy": the date text of the last backup, update check and clock
// synchronisation, compared with today's date text.
std::optional<QDate> datumAusText(const QString& text);
QString datumText(const QDate& tag);

// The locale's short date (last tariff and version check, budget dates).
// Written with a four-digit year; a two-digit year from an older writer is
// read as 1930 to 2029, the usual window of the desktop.
std::optional<QDate> kurzdatumAusText(const QString& text, const QLocale& gebietsschema);
QString kurzdatumText(const QDate& tag, const QLocale& gebietsschema);

// "a*#+b*#+" -> {"a", "b"}. A last name without terminator is kept, so a
// truncated list loses nothing.
QStringList listeAusText(const QString& text);
// Refuses a name that contains the terminator: it would split into two names
// on the next read.
Ergebnis<QString> listeText(const QStringList& namen);

} // namespace tarimon::wertkodierung
