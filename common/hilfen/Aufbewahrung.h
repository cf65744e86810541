// Keeping a damaged file aside instead of deleting it: a name next to it that
// no earlier kept copy uses, and a move that never replaces a file.
#pragma once

#include <QString>
#include <QStringList>

namespace tarimon::aufbewahrung {

// The first of `grundname`, `grundname`-2, -3, ... at which neither the name
// itself nor the name with one of `begleitendungen` exists.
QString freierName(const QString& grundname, const QStringList& begleitendungen = {});

// Moves `von` to `nach` only when `nach` does not exist; false (errno set)
// otherwise or on failure.
bool verschiebenOhneErsetzen(const QString& von, const QString& nach);

} // namespace tarimon::aufbewahrung
