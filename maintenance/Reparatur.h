// The repair of every connection database: the administrator's (in
// "Global/DatabaseFolder") first, then every user's by the user database.
// Each file is repaired by the database layer, which keeps a damaged file
// beside the repaired one. A missing file is skipped and named in the report.
// A file that is damaged beyond repair, or foreign, is renamed to
// "Tarimon530 defekt.mdb" (never over an earlier such copy) so that the
// service can start with a new one; any other failure (in use, no
// permission, disk full) leaves the file where it is. The first failure ends
// the run, and the user is told why.
#pragma once

#include "common/Ergebnis.h"
#include "common/datenbank/Reparaturbericht.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace tarimon {
class Dialoge;
class Einstellungen;
} // namespace tarimon

namespace tarimon::notdienst {

using Reparaturfunktion = std::function<Ergebnis<Reparaturbericht>(const QString& pfad)>;

struct Reparaturumgebung {
    Dialoge& dialoge;
    // The shared settings, without user prefix; their program folder is the
    // shared data folder.
    const Einstellungen& einstellungen;
    QString benutzerdatei; // "TRBenutzer.dat"
    // Started with "/REPAIRDBS" by the service (or a script): the messages
    // say how to go on from there.
    bool befehlszeile = false;
    // The database layer's repair; tests put failures of their own here.
    Reparaturfunktion reparieren;
};

// What became of one connection database.
struct Dateistand {
    enum class Ausgang { Repariert, Fehlt, Beiseitegelegt, Fehlgeschlagen };

    QStringList benutzer; // users whose data lie in it, the administrator first
    QString datei;
    Ausgang ausgang = Ausgang::Repariert;
    Reparaturbericht bericht; // Repariert
    QString beiseite;         // Beiseitegelegt: the file's new name
    Fehler fehler;            // Beiseitegelegt, Fehlgeschlagen
};

struct Reparaturlauf {
    int benutzer = 0; // rows of the user database
    std::vector<Dateistand> dateien;
    // A failure ended the run before every file had its turn.
    bool abgebrochen = false;
};

class Reparatur {
public:
    static constexpr const char* DefekteDatei = "Tarimon530 defekt.mdb";

    explicit Reparatur(Reparaturumgebung umgebung);

    // Repairs, asks nothing, and tells the outcome in message boxes.
    Reparaturlauf ausfuehren();

    // Renames `datei` to "Tarimon530 defekt.mdb" in its folder, or, when that
    // name is taken, "Tarimon530 defekt 2.mdb", "... 3.mdb", ...; never over
    // another file. The new path.
    static Ergebnis<QString> beiseitelegen(const QString& datei);

    // The report of a run that ended without failure.
    static QString bericht(const Reparaturlauf& lauf);

private:
    // False when the run must end here.
    bool dateiReparieren(Reparaturlauf& lauf, Dateistand stand, bool vorDenBenutzern);

    Reparaturumgebung m_umgebung;
};

} // namespace tarimon::notdienst
