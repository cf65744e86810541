// What the service's tray icon shows, without widgets: the tooltip that names
// the watched sources, menu captions taken from names, and the list of
// dial-up entries offered under "Verbinden mit".
#pragma once

#include <QString>
#include <QStringList>

namespace tarimon::trayanzeige {

// "Tarimon - Überwacht das DFÜ-Netzwerk - Anna", cut to 63 characters (the
// most a tray tip holds).
QString tooltip(bool modem, bool dfue, bool isdn, const QString& benutzerschluessel);

// A name as a menu caption: "&" doubled so that it shows instead of marking
// an access key. The item keeps the name itself for starting the target.
QString beschriftung(const QString& name);

// At most the first 80 entries in the platform's order, then sorted by
// character code.
QStringList dfueEintraegeFuerMenue(const QStringList& eintraege);

} // namespace tarimon::trayanzeige
