// Printing the history: the connections of the period in the order shown
// and the period's sums, as one table over as many pages as it needs, on
// any QPrinter (the printer chosen in the print dialog, or a PDF file).
#pragma once

#include "history/Verlaufsdatenbank.h"
#include "history/Verlaufstexte.h"

class QPrinter;

namespace tarimon::verlauf {

// The document as HTML (texts escaped); the error of the database when a page cannot be read.
Ergebnis<QString> druckdokument(const Verlaufsdatenbank& db, const Zeitraum& zeitraum, const Sortierung& sortierung,
                                const Verlaufstexte& texte);
Erfolg drucken(QPrinter& drucker, const Verlaufsdatenbank& db, const Zeitraum& zeitraum, const Sortierung& sortierung,
               const Verlaufstexte& texte);

} // namespace tarimon::verlauf
