// The duration of a connection as the summary and the stored record write it:
// "1 Minute", "2 Minuten,  5 Sekunden", "45 Sekunden". Shared by the end of a
// recording and the restore of an interrupted one, so both store the same text.
#pragma once

#include <QString>

#include <cstdint>

namespace tarimon {

class Dauertext {
public:
    // Empty for 0 seconds (the caller stores "1 Sekunde" then).
    static QString aus(std::int64_t sekunden);
};

} // namespace tarimon
