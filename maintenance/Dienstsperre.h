// The counter service seen from the maintenance tool: it runs while it holds
// its single-instance lock "xxxx2", which it takes before anything else and
// keeps until its last file is written. Holding that lock ourselves keeps a
// service from starting while a measure changes its files and settings.
#pragma once

#include "platform/endpunkte/Einzelinstanz.h"

#include <QString>

#include <chrono>
#include <memory>

namespace tarimon::notdienst {

class Dienstsperre {
public:
    static constexpr const char* Name = "xxxx2";

    explicit Dienstsperre(QString laufzeitordner);

    // The lock, held until the returned object goes; empty when the service
    // still held it after `wartezeit`.
    std::unique_ptr<Einzelinstanz> erwerben(std::chrono::milliseconds wartezeit = {}) const;
    bool dienstLaeuft() const { return !erwerben(); }
    // Asks the running service to end, as its application window does with
    // "BEENDEN"; false when nobody answered.
    bool beendenAnfordern() const;

private:
    QString m_laufzeitordner;
};

} // namespace tarimon::notdienst
