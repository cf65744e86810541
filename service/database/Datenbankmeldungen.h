// The texts of the database messages: the builders' error box (its first
// line, the engine's description, and the closing line), and a German
// explanation of the file errors a user can do something about.
#pragma once

#include "common/Fehler.h"

#include <QString>

namespace tarimon {
class Dialoge;
}

namespace tarimon::datenbank {

class Datenbankmeldungen {
public:
    // First line, CR, the engine's error description, CR, "Ihre
    // Verbindungsdatenbank ist vermutlich ungültig.", with the error icon.
    static void fehlerbox(Dialoge& dialoge, const QString& ersteZeile, const Fehler& fehler);
    static QString fehlerboxText(const QString& ersteZeile, const Fehler& fehler);

    // Why the file `pfad` could not be used, in German, for the errors of a
    // missing, foreign, damaged, locked or write-protected file; the engine's
    // description with its number for any other.
    static QString ursache(const Fehler& fehler, const QString& pfad);
};

} // namespace tarimon::datenbank
