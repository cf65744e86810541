// The history written out: the connections of a period as CSV (the window's
// export) and the report of tarimon-bericht (connections or grouped sums as
// text, CSV or JSON). Rows are read page by page and written as they come,
// so a year of connections never sits in memory at once.
#pragma once

#include "common/Ergebnis.h"
#include "history/Verlaufsdatenbank.h"
#include "history/Verlaufstexte.h"

#include <QIODevice>
#include <QString>

#include <optional>

namespace tarimon::verlauf {

enum class Berichtsform { Text, Csv, Json };

// Writes a header and the connections of the period in that order; the
// number of connections written. German CSV starts with a byte order mark,
// which spreadsheet programs need to read the umlauts as UTF-8.
Ergebnis<qint64> csvSchreiben(const Verlaufsdatenbank& db, const Zeitraum& zeitraum, const Sortierung& sortierung,
                              Zahlenformat format, QIODevice& ziel);
// The same into a file, which appears only once it is complete.
Ergebnis<qint64> csvDateiSchreiben(const Verlaufsdatenbank& db, const Zeitraum& zeitraum, const Sortierung& sortierung,
                                   Zahlenformat format, const QString& pfad);

// The report: without `summen` the connections of the period in time order
// and their sum, with it one line per group and the sum. Text in the user's
// money format, CSV plain (for scripts), JSON with numbers.
Erfolg berichtSchreiben(const Verlaufsdatenbank& db, const Zeitraum& zeitraum, std::optional<Gruppierung> summen,
                        Berichtsform form, const Verlaufstexte& texte, QIODevice& ziel);

} // namespace tarimon::verlauf
