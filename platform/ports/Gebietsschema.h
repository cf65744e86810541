// The user's locale as far as the programs care: country, currency symbol,
// currency digits and the way money is written, all in one Waehrungsformat.
// Read once at start; the money text and CurrencyDecimals are built from it.
#pragma once

#include "common/hilfen/Waehrungsformat.h"

namespace tarimon {

class Gebietsschema {
public:
    virtual ~Gebietsschema() = default;

    virtual Waehrungsformat waehrungsformat() const = 0;

    Land land() const { return waehrungsformat().land; }
    QString waehrungssymbol() const { return waehrungsformat().symbol; }
    int waehrungsstellen() const { return waehrungsformat().nachkommastellen; }
    QString dezimaltrenner() const { return waehrungsformat().dezimaltrenner; }
};

} // namespace tarimon
