// What a history process works with, put together once from the environment:
// the connection database the service uses for that user (the data folder
// of the user's row in "TRBenutzer.dat", for the administrator and single
// users "Global/DatabaseFolder", else the shared data folder) or the file
// named on the command line, the money format and the first day of the
// billing period.
#pragma once

#include "common/Ergebnis.h"
#include "common/hilfen/Waehrungsformat.h"
#include "history/Verlaufstexte.h"

#include <QProcessEnvironment>
#include <QString>

namespace tarimon::verlauf {

struct Verlaufsort {
    QString datenbank;  // path of the connection database
    QString verbindung; // connect string: empty or ";pwd=" and the password
    Waehrungsformat waehrung;
    int nachkommastellen = 2;
    // Day of month on which the billing period starts: the day of the
    // monthly budget's start when that budget follows the telephone bill,
    // else 1 (the calendar month).
    int abrechnungstag = 1;

    Verlaufstexte texte() const { return {waehrung, nachkommastellen}; }
};

// `benutzer`: the key of the user (empty: the administrator or the only
// user); `datenbank`, when not empty, names the file to read instead. A
// German text when the user's data cannot be found.
Ergebnis<Verlaufsort> verlaufsortFinden(const QProcessEnvironment& umgebung, const QString& benutzer,
                                        const QString& datenbank);

} // namespace tarimon::verlauf
