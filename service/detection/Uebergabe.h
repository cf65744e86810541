// The two steps every way into a recording shares: selecting the target's
// tariff in the service's tariff tree, and handing the connection to the
// recording hook with the tree's selection and the moment the line came up.
#pragma once

#include "service/detection/Erkennungsumgebung.h"

#include <QDateTime>
#include <QString>

#include <cstdint>

namespace tarimon::uebergabe {

// Message when a target's tariff is not in the tree (any more).
QString ungueltigerTarifMeldung();

// Selects a tariff path in the service's tree; an empty path keeps the
// current selection. A path that cannot be found keeps it too and tells the
// user; false then.
bool tarifWaehlen(Erkennungsumgebung& umgebung, const QString& tarif);

// Sets the connection start and opens the recording; true when it took over.
bool oeffnen(Erkennungsumgebung& umgebung, const QString& internettarif, const QDateTime& beginn,
             std::int64_t beginnMonotonMs);

} // namespace tarimon::uebergabe
