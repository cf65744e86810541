// Sorting of text lists in binary (case-sensitive, code-unit) order, as the
// lists of connection targets are kept. Works in place on positions
// erster..letzter of the list; callers that count from 1 leave position 0 out.
#pragma once

#include <QStringList>

namespace tarimon::tarife {

void QuickSort(QStringList& liste, qsizetype erster, qsizetype letzter);

} // namespace tarimon::tarife
