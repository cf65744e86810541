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

// Told once when the desktop has no tray to put the icon in: Tarimon then
// watches on, reached only through its windows, and is ended from a terminal.
inline const QString OhneInfobereich = QStringLiteral(
    "Auf diesem Desktop gibt es keinen Infobereich für das Symbol von Vantor Tarimon. Vantor Tarimon überwacht "
    "Ihre Verbindungen trotzdem und zeigt bei jeder erkannten Verbindung den Gebührenzähler an.\n\n"
    "Zum Beenden von Vantor Tarimon geben Sie in einem Terminal \"pkill -x Tarimon\" ein; eine laufende "
    "Verbindung wird dabei gespeichert.\n\n"
    "Unter GNOME zeigt die Erweiterung \"AppIndicator and KStatusNotifierItem Support\" den Infobereich an.");

} // namespace tarimon::trayanzeige
