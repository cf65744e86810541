// The subsystems of the counter service joined behind the start-up's and the
// service window's hook points: each override hands the call to the
// subsystem that owns it. A hook without override still does nothing.
#pragma once

#include "service/core/Dienstbausteine.h"

namespace tarimon {

class Dienstverbund : public Dienstbausteine {
public:
    Dienstverbund() = default;
};

} // namespace tarimon
