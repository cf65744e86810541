/*
 * vorstellen moves wall and monotonic clock by the same amount; a negative amount fails the test
 * and leaves both clocks unchanged.
 */
#include "tests/support/ports/FalscheUhr.h"

#include <gtest/gtest.h>

namespace tarimon::test {

FalscheUhr::FalscheUhr(QDateTime start) : m_wand(std::move(start))
{
}

void FalscheUhr::vorstellen(std::int64_t millisekunden)
{
    if (millisekunden < 0) {
        ADD_FAILURE() << "FalscheUhr: die Zeit läuft nicht rückwärts (" << millisekunden << " ms)";
        return;
    }
    m_wand = m_wand.addMSecs(millisekunden);
    m_monoton += millisekunden;
}

} // namespace tarimon::test
