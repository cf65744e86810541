// The budget question from the saved amounts.
#include "service/detection/Erkennungsdaten.h"

#include "common/einstellungen/Einstellungen.h"

namespace tarimon {

bool Erkennungsdaten::monatsbudgetErreicht(const Einstellungen& einstellungen, const QDate& heute)
{
    // Unreadable values count as zero or as no date, so a missing budget or end date never reports
    // the budget as reached. For example, with a budget of 50, 50 used and the period ending
    // today, the result is true.
    const Geld budget = einstellungen.leseBruch(Schluessel::MBudgetDM).wertOder(Geld());
    if (budget <= Geld())
        return false;
    const auto ende = einstellungen.leseDatum(Schluessel::MBudgetEnd).wertOder(std::nullopt);
    if (!ende || *ende < heute)
        return false;
    return einstellungen.leseBruch(Schluessel::MBudgetCurrent).wertOder(Geld()) >= budget;
}

} // namespace tarimon
