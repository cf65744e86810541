// The user database "TRBenutzer.dat": its password, which comes from the
// settings ("Global", "BenutzerdatenbankKennwort") and goes to the database
// layer only as a connect string, and the building of a new file with the
// administrator as its only user.
#pragma once

#include "common/Ergebnis.h"
#include "common/datenbank/Datenbankoptionen.h"

#include <QString>

namespace tarimon {
class Einstellungsspeicher;
}

namespace tarimon::datenbank {

class Benutzerdatenbank {
public:
    // The user database's password when the setting does not name one. It
    // has always been this value, and installations of other users open
    // their shared file with it: change it only together with the file.
    static constexpr const char* VorgabeKennwort = "QuaxBrinsel7";
    static constexpr const char* KennwortAbschnitt = "Global";
    static constexpr const char* KennwortSchluessel = "BenutzerdatenbankKennwort";

    static QString kennwort(const Einstellungsspeicher& speicher);
    // ";pwd=" and the password: what opens the file.
    static QString verbindung(const Einstellungsspeicher& speicher);

    // A new user database at `pfad` with the tables `Benutzer` and
    // `Benutzerrechte` and the row "Administrator". Fails when the file
    // exists; a failure leaves no file behind.
    static Erfolg BuildUserDB(const QString& pfad, const Einstellungsspeicher& speicher,
                              const Datenbankoptionen& optionen = {});
};

} // namespace tarimon::datenbank
