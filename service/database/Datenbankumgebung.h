// What the database work of the counter service needs from its surroundings:
// the user's files and connect string, the country, the clock, the dialogs
// and the user's settings. The service fills it from its process context;
// tests fill it with temporary folders and fakes.
#pragma once

#include "common/datenbank/Datenbankoptionen.h"
#include "common/hilfen/Land.h"

#include <QString>

#include <chrono>
#include <functional>

namespace tarimon {

class Dialoge;
class Einstellungen;
class Uhr;

namespace datenbank {

struct Datenbankumgebung {
    Dialoge& dialoge;
    const Uhr& uhr;
    Einstellungen& einstellungen; // the logged-in user's settings
    Land land = Land::Deutschland;
    QString programmordner;       // shared data folder, trailing "/"
    QString datenordner;          // the user's data folder, trailing "/"
    QString verbindungsdatenbank; // datenordner + "Tarimon530.mdb"
    // Connect string of the connection database: empty or ";pwd=" and the
    // user's password. A secret: never shown or logged.
    QString verbindung;
    // Hook point for the budgets: recompute both budgets from the connection
    // database. Nothing happens while it is empty.
    std::function<void()> budgetsAktualisieren;
    // How long an open waits while another program holds a file.
    std::chrono::milliseconds sperrWartezeit{1000};

    // Date() and Now() of statements follow the injected clock.
    Datenbankoptionen optionen() const;
    QString tarifdatenbank() const;    // programmordner + "TRProvider.dat"
    QString benutzerdatenbank() const; // programmordner + "TRBenutzer.dat"
};

} // namespace datenbank
} // namespace tarimon
