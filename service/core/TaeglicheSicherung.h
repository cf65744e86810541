// The daily backup copy of the connection database, made when the service
// shuts down. The copy is a consistent snapshot taken under the database's
// lock, written beside its final name and moved into place only when it opens,
// so a row being written, a crash or a full disk never replaces the last good
// backup with a torn file; `LastBackup` is written only after a good copy.
#pragma once

#include "common/Ergebnis.h"
#include "common/datenbank/Datenbankoptionen.h"

#include <QDate>
#include <QString>

namespace tarimon {

struct Sicherungsauftrag {
    bool makeDailyBackup = true; // "CurrentSettings"/`MakeDailyBackup`
    QString lastBackup;          // "Global"/`LastBackup`, "mm-dd-yyyy"
    QString backupPath;          // "CurrentSettings"/`BackupPath`; empty: no backup
    QString benutzerschluessel;  // key of the logged-in user, empty for the administrator
};

class TaeglicheSicherung {
public:
    // "mm-dd-yyyy", the form `LastBackup` is stored in.
    static QString datumstext(const QDate& tag);

    // Whether a copy is due today.
    static bool faellig(const Sicherungsauftrag& auftrag, const QDate& heute);

    // "<BackupPath>/Automatische Sicherung von Tarimon530.mdb", or with a
    // logged-in user "<BackupPath>/Automatische Sicherung von <key>s Tarimon530.mdb".
    static QString zieldatei(const Sicherungsauftrag& auftrag);

    // Copies the database `datenbank` (connect string `verbindung`) to `ziel`:
    // a snapshot under its lock into a temporary file beside `ziel`, checked
    // to open, then renamed onto `ziel`. On failure (3045 while another
    // program holds the database) the old backup is untouched.
    static Erfolg kopieren(const QString& datenbank, const QString& verbindung, const QString& ziel,
                           const Datenbankoptionen& optionen = {});
};

} // namespace tarimon
