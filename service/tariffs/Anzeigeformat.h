// How the tariff engine writes numbers and money into the captions it builds:
// the locale's money conventions (country, decimal separator, currency symbol)
// and the configured number of currency decimals (CurrencyDecimals). Passed in
// by the service; the defaults are those of a German desktop.
#pragma once

#include "common/hilfen/Waehrungsformat.h"

namespace tarimon::tarife {

struct Anzeigeformat {
    Waehrungsformat waehrung;
    int waehrungsstellen = 2;
};

} // namespace tarimon::tarife
