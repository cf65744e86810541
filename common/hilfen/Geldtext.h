// The money text shown wherever the programs display an amount, and the
// number of decimals it is shown with (setting CurrencyDecimals). Where digits
// are dropped the amount is rounded half to even (Geld::gerundet), the same
// rounding as everywhere else in the programs; a value that rounds to zero is
// shown without a minus sign.
#pragma once

#include "common/Ergebnis.h"
#include "common/Geld.h"
#include "common/hilfen/Waehrungsformat.h"

#include <QString>

namespace tarimon {

// The value of CurrencyDecimals that stands for the locale's currency digits.
inline constexpr const char* WaehrungsstellenStandard = "(Standard)";

// Amount with `nachkommastellen` decimals (0 to 4; outside that range the
// nearest of them). In Switzerland the locale's currency format (pattern,
// grouping, symbol); everywhere else the plain number as "0.00", "0.000" or
// "0.0000" with the locale's decimal separator, a blank and the symbol.
QString geldtext(Geld betrag, int nachkommastellen, const Waehrungsformat& format);

// The plain number part of the above: optional minus, the whole part without
// grouping, `dezimaltrenner` and exactly `nachkommastellen` (0 to 4) digits.
// For texts such as a price in Cent ("0.00" + " Cent").
QString festkommatext(Geld betrag, int nachkommastellen, const QString& dezimaltrenner);

// Resolves the setting CurrencyDecimals: "(Standard)" (also an empty value)
// gives the locale's currency digits, "0" to "4" give themselves. Anything
// else is a setting that cannot be read (fehlernr::TypUnvertraeglich).
Ergebnis<int> waehrungsNachkommastellen(const QString& einstellung, const Waehrungsformat& format);

} // namespace tarimon
