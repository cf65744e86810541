// The real clocks of the system: local time and the steady clock.
#pragma once

#include "platform/ports/Uhr.h"

namespace tarimon {

class SystemUhr final : public Uhr {
public:
    QDateTime jetzt() const override;
    std::int64_t monotonMs() const override;
};

} // namespace tarimon
