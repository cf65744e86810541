// Whether an Internet tariff belongs to a connection target: base fees and
// refills of the billing-period rollover are only for tariffs in use.
#pragma once

#include "service/tariffs/Providerumgebung.h"

namespace tarimon {

class Einstellungen;

namespace tarife {

class Providerbindung final : public Providerumgebung {
public:
    explicit Providerbindung(Einstellungen& einstellungen) : m_einstellungen(einstellungen) {}

    // Compared without regard to case, as the targets store the names.
    bool istZugeordnet(const QString& provName) override;

private:
    Einstellungen& m_einstellungen;
};

} // namespace tarife
} // namespace tarimon
