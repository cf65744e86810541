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
    bool angemeldet = false; // a user other than the administrator logged in
    QString benutzerschluessel;
    QString benutzername;
    QString datenordner; // the user's data folder, trailing "/"
    QString datenbankkennwort;
    Rechte rechte = Rechte::alle();
};

class Benutzerbaustein {
public:
    virtual ~Benutzerbaustein() = default;

    // Builds the user database when missing, counts the users and shows the
    // login when needed. Nothing: no login (a single user).
    virtual std::optional<Anmeldung> anmelden(const Befehlszeile& zeile) = 0;
    // Writes the log-off time of the logged-in user.
    virtual void abmeldezeitSchreiben(const Prozesskontext& kontext) = 0;
};

} // namespace tarimon
