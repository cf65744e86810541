// What a connection of a given length costs in one band.
#include "tariff-graph/Grafikkosten.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace tarimon::tarifgrafik {

double alsDezimal(float wert)
{
    char text[32];
    const auto [ende, fehler] = std::to_chars(text, text + sizeof(text) - 1, wert);
    if (fehler != std::errc())
        return static_cast<double>(wert);
    *ende = '\0';
    return std::strtod(text, nullptr);
}

std::int64_t einheitenFuer(std::int64_t sekunden, float einheit)
{
    const double laenge = alsDezimal(einheit);
    if (!(laenge > 0) || sekunden <= 0)
        return 0;
    // A begun unit counts in full; the small margin only absorbs the last bit
    // of a division that is exact in decimals (1140 / 11.4).
    return static_cast<std::int64_t>(std::ceil(static_cast<double>(sekunden) / laenge - 1e-9));
}

Geld kostenFuer(const Grafikband& band, std::int64_t sekunden, Geld grundgebuehr)
{
    const std::int64_t einheiten = einheitenFuer(sekunden, band.einheit);
    return Geld::ausDouble(static_cast<double>(einheiten) * alsDezimal(band.preis)) + grundgebuehr;
}

} // namespace tarimon::tarifgrafik
