// The autostart entry that starts the counter service with the desktop
// session: an XDG autostart file. Any of the three names of earlier versions
// counts as present, so the offer is never made twice.
#pragma once

#include "common/Ergebnis.h"

#include <QString>

namespace tarimon {

class Autostart {
public:
    // `autostartordner`: the XDG autostart folder (~/.config/autostart/).
    explicit Autostart(QString autostartordner);

    bool vorhanden() const;
    // Writes "tarimon-2004.desktop" that starts `programm` in `arbeitsordner`.
    Erfolg anlegen(const QString& programm, const QString& arbeitsordner) const;

    static const char* const Dateinamen[3];

private:
    QString m_ordner;
};

} // namespace tarimon
