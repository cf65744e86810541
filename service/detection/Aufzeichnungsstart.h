// The hand-over of a detected or manually started connection to the live
// recording. The watcher and the manual start fill the connection context
// and select the target's tariff in the service's tariff tree first; this
// hook then opens the recording. It is the join point of the recording
// subsystem: its implementation opens the counter window, marks the
// recording active, takes over the tray icon and stops the watcher timer,
// and at the end gives the watcher back (Verbindungsueberwachung::
// aufzeichnungBeendet()).
#pragma once

#include "service/core/Prozesskontext.h"

#include <QDateTime>
#include <QString>

#include <cstdint>

namespace tarimon {

struct Aufzeichnungsuebergabe {
    // Key and text of the node selected in the service's tariff tree: the
    // target's tariff, or the previous selection for a target without one.
    QString tarifschluessel;
    QString tarifzone;
    // The target's Internet tariff (stored, or chosen for this connection only).
    QString internettarif;
    // When the line came up: the first moment the connection was seen in a
    // charged state, not the moment a first-contact dialog was closed.
    QDateTime beginn;
    std::int64_t beginnMonotonMs = 0;
};

class Aufzeichnungsstart {
public:
    virtual ~Aufzeichnungsstart() = default;

    // `verbindung` holds the dial-up handle or the manual flag and the
    // connection name; its start is already set to uebergabe.beginn. True
    // when the recording took the connection over.
    virtual bool aufzeichnungOeffnen(const Aufzeichnungsuebergabe& uebergabe, Verbindungskontext& verbindung) = 0;
    // The ISDN monitor reports line 1 free while an ISDN call is recorded:
    // the recording ends (ISDNDisconnected).
    virtual void isdnVerbindungBeendet() = 0;
};

} // namespace tarimon
