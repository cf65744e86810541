// The clocks every program reads: local wall-clock time for tariff hours, day
// types and stored times, and a monotonic clock for durations, so a clock
// that is set or jumps never lengthens or shortens a counted connection.
#pragma once

#include <QDateTime>

#include <cstdint>

namespace tarimon {

class Uhr {
public:
    virtual ~Uhr() = default;

    // Local date and time, with milliseconds.
    virtual QDateTime jetzt() const = 0;
    // Milliseconds since an arbitrary fixed origin; never goes back.
    virtual std::int64_t monotonMs() const = 0;
};

} // namespace tarimon
