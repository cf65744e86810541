// The sounds the counter plays ("Zeitwarnton.wav" ...) are shipped with the
// programs and live in the shared data folder, where the settings name them
// and the user may replace them. At start the missing ones are copied there;
// a file the user put there is never overwritten.
#pragma once

#include <QString>

namespace tarimon::klangdateien {

// Copies every WAV file of `quelle` that `ziel` lacks. A file that cannot be
// copied only keeps its sound silent: it is named on the terminal.
void bereitstellen(const QString& quelle, const QString& ziel);

} // namespace tarimon::klangdateien
