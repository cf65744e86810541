// Currency times Currency as the engine multiplies two money values: the exact
// product, rounded back to four decimals half to even. Used where a single-
// precision length (taken to four decimals) multiplies a price of the tables.
#pragma once

#include "common/Geld.h"

namespace tarimon::tarife {

inline Geld geldProdukt(Geld a, Geld b)
{
    const __int128 p = static_cast<__int128>(a.zehntausendstel()) * b.zehntausendstel();
    __int128 q = p / Geld::Skala;
    __int128 r = p % Geld::Skala;
    if (r < 0) {
        r += Geld::Skala;
        --q;
    }
    if (2 * r > Geld::Skala || (2 * r == Geld::Skala && (q & 1) != 0))
        ++q;
    return Geld::ausZehntausendsteln(static_cast<std::int64_t>(q));
}

} // namespace tarimon::tarife
