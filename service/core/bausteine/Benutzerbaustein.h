// The users and their login, as the start-up and shutdown of the service
// reach them.
#pragma once

#include "service/core/Befehlszeile.h"
#include "service/core/Rechte.h"

#include <QString>

#include <optional>

namespace tarimon {

struct Prozesskontext;

struct Anmeldung {
    // A user other than the administrator logged in; else the administrator
    // did, with the shared folder and settings (and his password, if any).
    bool angemeldet = false;
    QString benutzerschluessel;
    QString benutzername;
    QString datenordner; // the user's data folder, trailing "/"
    QString datenbankkennwort;
    Rechte rechte = Rechte::alle();
    // Nobody logged in and the service ends ("Beenden" in the login, or
    // nobody there to choose a user).
    bool beenden = false;
};

class Benutzerbaustein {
public:
    virtual ~Benutzerbaustein() = default;

    // Builds the user database when missing, counts the users and shows the
    // login when needed. Nothing: no login (a single user).
    virtual std::optional<Anmeldung> anmelden(const Befehlszeile& zeile) = 0;
    // Writes the log-off time of the logged-in user.
    virtual void abmeldezeitSchreiben(const Prozesskontext& kontext) = 0;
    // A log-off: the next login asks, whatever the command line says.
    virtual void naechsteAnmeldungFragen() = 0;
    // A second start while the login is open brings it forward; false when
    // no login is open.
    virtual bool anmeldungNachVorn() = 0;
};

} // namespace tarimon
