// What an accepted hour change hands to the tariff lookup so that the cost
// segment can be re-based when the tariff changes: the position in the running
// segment and the telephone cost charged up to the previous tick.
#pragma once

#include "common/Geld.h"

#include <cstdint>

namespace tarimon::tarife {

struct Umstellungsdaten {
    std::int32_t seg = 0;     // seconds into the segment
    float uf = 0;             // units of the segment, as a fraction
    std::int32_t segRest = 0; // seg modulo the rounded old unit length
    Geld telefonkosten;       // telephone cost of the previous tick
};

} // namespace tarimon::tarife
