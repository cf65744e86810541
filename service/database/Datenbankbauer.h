// The builders of the connection and tariff database: each adds its tables,
// fields, indexes and format marker to a file, as the layouts describe them,
// whole or not at all, and shows its error box when it fails. BuildNewDB puts
// a complete new connection database in place only once every builder has
// succeeded, and never over an existing file.
#pragma once

#include "common/Ergebnis.h"
#include "service/database/Datenbanklayouts.h"
#include "service/database/Datenbankumgebung.h"

#include <QString>

namespace tarimon {
class Datenbank;
}

namespace tarimon::datenbank {

class Datenbankbauer {
public:
    explicit Datenbankbauer(Datenbankumgebung& umgebung);

    // A complete empty connection database at `pfad` (empty: the user's
    // connection database, written back into `pfad`). Fails when the file
    // exists; a failure leaves no file behind. Without `budgetsBehalten` the
    // current sums of the monthly and weekly budget become 0.
    Erfolg BuildNewDB(QString& pfad, bool budgetsBehalten);
    // Asks whether to build a new empty connection database for the user;
    // true only when the user agreed and the database was built.
    bool DBNeuAngelegt();
    // The user's connection database of a first start: there never was one,
    // so nothing is asked. True when it was built; a failure is said in
    // German, as in DBNeuAngelegt.
    bool ErsteDatenbankAnlegen();

    // The builders: each opens the file exclusively, works in one transaction
    // and shows its error box on failure.
    Erfolg BuildProviderDB(const QString& pfad);
    Erfolg BuildCarrierDB(const QString& pfad);
    Erfolg BuildCategoriesDB(const QString& pfad);
    Erfolg BuildProviderExtDB(const QString& pfad);
    Erfolg BuildErinnerungenDB(const QString& pfad, const QString& verbindung);
    Erfolg BuildVerbindungenExtDB(const QString& pfad, const QString& verbindung);
    Erfolg BuildVerbindungenExtDBVersion21(const QString& pfad, const QString& verbindung);
    Erfolg BuildVerbindungenExtDBVersion25(const QString& pfad, const QString& verbindung);
    // A new "TRProvider.dat" in the program folder, in its current format.
    Erfolg BuildProviderDB2000();
    // The data-volume step of "TRProvider.dat"; compacts the file afterwards.
    Erfolg BuildProviderDB2004();
    // Rewrites the table Feiertage from the built-in list of the user's
    // country. Errors go to the caller, without a message.
    Erfolg BuildHolidayList(const QString& pfad);

    // The reminders table with TRVersion "6.00", when the file has no
    // reminders table yet (a database fresh from the old-generation upgrade).
    Erfolg ErinnerungstabelleSicherstellen(const QString& pfad, const QString& verbindung);

    // Changes the type of a field and keeps its data: the field ends up last
    // and without index. All steps happen in one transaction, so an
    // interruption leaves the field as it was.
    static Erfolg FeldtypUmwandeln(Datenbank& db, const QString& tabelle, const QString& feld, const QString& typname);

    // A builder's work on an open file, inside the caller's transaction and
    // without message; for steps that combine several builders.
    static Erfolg anwenden(Datenbank& db, Baustein baustein, const QDate& heute);
    // Sets a database property, creating it with `typ` when it is missing.
    static Erfolg eigenschaftSchreiben(Datenbank& db, const QString& name, Feldtyp typ, const Wert& wert);
    // The first line of a builder's error box.
    static QString ersteZeile(Baustein baustein);

private:
    Erfolg bauen(const QString& pfad, const QString& verbindung, Baustein baustein);
    Erfolg bauenImOffenen(Datenbank& db, Baustein baustein);
    Erfolg tarifdatenbankAufbauen(const QString& pfad);

    Datenbankumgebung& m_umgebung;
};

} // namespace tarimon::datenbank
