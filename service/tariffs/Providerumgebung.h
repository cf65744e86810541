// What the billing-period rollover asks of the counter service and tells it:
// whether a tariff is the Internet tariff of an existing connection target
// (base fees and refill notices are only for tariffs in use), that a base fee
// was booked (the budgets then count it), and that free time or free volume
// was refilled (the notices of the recording). Methods that tell do nothing
// by default.
#pragma once

#include "service/tariffs/Internettarifquelle.h"

namespace tarimon::tarife {

class Providerumgebung {
public:
    virtual ~Providerumgebung() = default;

    virtual bool istZugeordnet(const QString& provName) = 0;
    virtual void grundgebuehrGebucht(const Grundgebuehrzeile&) {}
    // The row as it stood before the rollover; Freisekunden, the free volume
    // and DatenvolumenBasis are what the notices show.
    virtual void freizeitAufgefuellt(const Providerzeile&) {}
    virtual void freivolumenAufgefuellt(const Providerzeile&) {}
};

} // namespace tarimon::tarife
