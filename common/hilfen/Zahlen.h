// Number helpers with the exact behaviour the tariff engine's results depend
// on: Int (toward minus infinity) and Fix (toward zero) for double and for
// single precision, rounding to a whole number half to even, and number
// parsing that does not depend on the locale.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace tarimon::zahl {

// Int(-2.5) is -3, Fix(-2.5) is -2. The float overloads compute in single
// precision, so a single-precision formula keeps its type through them.
double intTeil(double x);
float intTeil(float x);
double fix(double x);
float fix(float x);

// Rounds to the nearest whole number, a tie to the even one (2.5 -> 2,
// 3.5 -> 4, -2.5 -> -2): how remaining unit seconds are rounded. Independent
// of the floating-point rounding mode. NaN gives 0; values beyond the range
// of 64 bits stop at its ends.
std::int64_t rundeHalbGerade(double x);

// The whole text as a number: optional sign, digits with a point or a comma
// as decimal separator, optional exponent ("1.5", "-0,25", "2e3"), blanks
// around it allowed. No grouping; anything else gives nothing.
std::optional<double> ausText(const QString& text);

// Reads the leading number of a text as the engine's Val does: blanks, tabs
// and line breaks anywhere are skipped, a point is the only decimal
// separator, reading stops at the first character that does not fit
// ("12,5 MB" -> 12, "abc" -> 0).
double val(const QString& text);

} // namespace tarimon::zahl
