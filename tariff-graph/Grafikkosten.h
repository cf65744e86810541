// What a connection of a given length costs in one band: every unit begun is
// paid in full, plus the base fee once. Unit lengths and prices are single
// numbers in the tables; they are read as the decimals they were entered as,
// so 1140 s at 11.4 s are exactly 100 units and not 101.
#pragma once

#include "common/Geld.h"
#include "tariff-graph/Grafikband.h"

#include <cstdint>

namespace tarimon::tarifgrafik {

// The shortest decimal that reads back as the same single (11.4f -> 11.4).
double alsDezimal(float wert);

// Units begun in `sekunden`; 0 for a unit of 0 seconds or less.
std::int64_t einheitenFuer(std::int64_t sekunden, float einheit);

// Units x unit price + base fee, rounded to the money's four decimals.
Geld kostenFuer(const Grafikband& band, std::int64_t sekunden, Geld grundgebuehr);

} // namespace tarimon::tarifgrafik
