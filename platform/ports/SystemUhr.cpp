/*
 * Reads the system's local wall clock and std::chrono::steady_clock, the latter in whole
 * milliseconds.
 */
#include "platform/ports/SystemUhr.h"

#include <chrono>

namespace tarimon {

QDateTime SystemUhr::jetzt() const
{
    return QDateTime::currentDateTime();
}

std::int64_t SystemUhr::monotonMs() const
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace tarimon
