// What the service hands to a new live recording besides its contexts: when
// the line came up, on both clocks, and an Internet tariff chosen for this
// connection only.
#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>

namespace tarimon {

struct Aufzeichnungsbeginn {
    QDateTime beginn; // wall clock; the lead time is still to be subtracted
    // The same moment on the monotonic clock of the service's Uhr; 0 when
    // unknown, then it is derived from the wall clock at set-up.
    std::int64_t beginnMonotonMs = 0;
    // Empty: the tariff stored for the target (or the service's choice for a
    // manual or modem connection).
    QString internettarif;
    // The start has the lead time subtracted already: a recording that is
    // continued from its recovery record after the service died.
    bool vorlaufAbgezogen = false;
};

} // namespace tarimon
