// The budgets of week and month: read at start, saved at shutdown, and
// counted on by a live recording. The budgets subsystem owns their state;
// everyone else asks it here.
#pragma once

#include "common/Geld.h"
#include "service/core/bausteine/Budgetstand.h"

#include <QDate>

namespace tarimon {

class Budgetbaustein {
public:
    virtual ~Budgetbaustein() = default;

    // ---- start-up and shutdown ----
    // Budget periods at start and their refresh ("BUDGETS_AKTUALISIEREN").
    virtual void budgetsLesen() = 0;
    virtual void budgetsAktualisieren() = 0;
    // A restored connection carried its week's and month's budget
    // consumption (0 where none): the budgets read at start take it over.
    virtual void budgetverbrauchWiederhergestellt(Geld monat, Geld woche) = 0;
    // Saves the running budget sums at shutdown.
    virtual void budgetsSichern() = 0;

    // ---- a live recording ----
    // The week's and month's budget with the consumption so far; inactive
    // when none is set.
    virtual Budgetstand wochenbudget(const QDate& heute) = 0;
    virtual Budgetstand monatsbudget(const QDate& heute) = 0;
    // The running connection's cost was published (or, when the connection
    // is not stored, taken back).
    virtual void budgetverbrauchGeaendert(const Budgetstand& woche, const Budgetstand& monat) = 0;
    // After the record: budget periods that have ended are closed.
    virtual void budgetperiodenAbschliessen(const QDate& heute) = 0;
};

} // namespace tarimon
