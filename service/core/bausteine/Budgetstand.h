// One budget (week or month) as the live recording uses it: whether it is
// active, its amount and period end, the consumption at the start of the
// recording and the consumption including the running connection. The
// budgets themselves are kept elsewhere; the recording only counts on.
#pragma once

#include "common/Geld.h"

#include <QDate>

namespace tarimon {

struct Budgetstand {
    bool aktiv = false;
    Geld betrag;
    QDate ende; // last day of the period
    Geld verbrauchVorher;
    Geld verbrauch;
    QDate beginn; // first day of the period: the forecast's rate counts from it

    bool operator==(const Budgetstand&) const = default;
};

} // namespace tarimon
