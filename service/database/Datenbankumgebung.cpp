// The database options and file paths of the counter service's surroundings.
#include "service/database/Datenbankumgebung.h"

#include "platform/ports/Uhr.h"
#include "service/database/Datenbanklayouts.h"

namespace tarimon::datenbank {

Datenbankoptionen Datenbankumgebung::optionen() const
{
    Datenbankoptionen o;
    const Uhr* u = &uhr;
    o.jetzt = [u] { return u->jetzt(); };
    o.sperrWartezeit = sperrWartezeit;
    return o;
}

QString Datenbankumgebung::tarifdatenbank() const
{
    return programmordner + QString::fromLatin1(Tarifdatei);
}

QString Datenbankumgebung::benutzerdatenbank() const
{
    return programmordner + QString::fromLatin1(Benutzerdatei);
}

} // namespace tarimon::datenbank
