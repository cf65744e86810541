// Datenbankoptionen: what a caller (or a test) controls about an open file:
// the clock behind Date() and Now(), and how long an opener waits while
// another program holds the file.
#pragma once

#include <QDateTime>

#include <chrono>
#include <functional>

namespace tarimon {

struct Datenbankoptionen {
    // Local wall-clock time; empty: the system clock.
    std::function<QDateTime()> jetzt;
    // Programs hold a file for milliseconds, so a second opener waits this
    // long before it reports 3045.
    std::chrono::milliseconds sperrWartezeit{1000};
};

} // namespace tarimon
