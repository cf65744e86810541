// What the programs ask about the platform they run on. Linux stands where
// the NT family stood (OS code 5, as for the last NT generation the programs
// knew), with one difference: the modem line can be watched, because the
// carrier-detect line is read through the serial device without port access.
#pragma once

namespace tarimon {

struct Plattformkennung {
    static constexpr bool ntFamilie = true;
    static constexpr int betriebssystemCode = 5;
    static constexpr bool modemUeberwachungMoeglich = true;
};

} // namespace tarimon
