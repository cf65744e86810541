// A clock the test drives: it stands still until the test moves it.
// vorstellen() moves wall clock and monotonic clock together, as time passes;
// stellen() sets only the wall clock, as when the user or a time server sets
// the PC clock, so tests can show that durations do not jump with it.
#pragma once

#include "platform/ports/Uhr.h"

namespace tarimon::test {

class FalscheUhr final : public Uhr {
public:
    // Starts on Monday 5 January 2004, 10:00 local time, unless told otherwise.
    explicit FalscheUhr(QDateTime start = QDateTime(QDate(2004, 1, 5), QTime(10, 0)));

    QDateTime jetzt() const override { return m_wand; }
    std::int64_t monotonMs() const override { return m_monoton; }

    void vorstellen(std::int64_t millisekunden);
    void vorstellenSekunden(std::int64_t sekunden) { vorstellen(sekunden * 1000); }
    void stellen(const QDateTime& wanduhr) { m_wand = wanduhr; }

private:
    QDateTime m_wand;
    std::int64_t m_monoton = 1'000'000; // not 0, so no code may take 0 for "unset"
};

} // namespace tarimon::test
