// The one-time conversion of old national currency amounts to Euro: the
// currencies with their official rates, the statements that divide the
// amounts of the connection and the tariff database, and the budget amounts
// of the settings. Amounts are rounded to four decimals exactly once, when
// the quotient is stored.
#pragma once

#include "common/Ergebnis.h"
#include "common/Geld.h"

#include <QString>

#include <span>

namespace tarimon {
class Datenbank;
}

namespace tarimon::datenbank {

struct Waehrung {
    const char16_t* eintrag; // as the list of the dialog shows it
    const char* divisor;     // the official rate, with a decimal point
};

class Euroumrechnung {
public:
    // Index of "Nicht umrechnen, die bisherigen Beträge belassen" (divisor 1).
    static constexpr int NichtUmrechnen = 12;

    // The 13 entries, by index; the index of a country's own currency
    // equals its country code.
    static std::span<const Waehrung> waehrungen();
    static bool teilt(const QString& divisor); // false for "1"

    // Divide the amounts of the connection database (connections, budget
    // periods, telephone tariff times); inside the caller's transaction.
    static Erfolg verbindungsdatenbank(Datenbank& db, const QString& divisor);
    // Divide the amounts of the tariff database (Internet tariffs and their
    // price periods); inside the caller's transaction.
    static Erfolg tarifdatenbank(Datenbank& db, const QString& divisor);

    // A budget amount of the settings, divided and rounded to one decimal
    // (half to even) in one step.
    static Geld budgetbetrag(Geld betrag, const QString& divisor);
};

} // namespace tarimon::datenbank
