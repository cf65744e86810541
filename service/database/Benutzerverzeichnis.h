// The rows of the user database "TRBenutzer.dat" and where each user's data
// lie: what the login, the maintenance tool and the companion programs read
// to reach a user's connection database and settings. The file is opened
// with the password from the settings (Benutzerdatenbank::verbindung), read
// only, and closed after each question.
#pragma once

#include "common/Ergebnis.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tarimon {
class Einstellungen;
}

namespace tarimon::datenbank {

struct Benutzerzeile {
    QString Benutzername;
    QString Ursprungsbenutzername; // the name the user was created under: the settings prefix
    QString Kennwort;              // also the password of the user's connection database
    QString Datenordner;
    QString Notizen;
    QDateTime Angelegt; // invalid for Null
    QDateTime Angemeldet;
    QDateTime Abgemeldet;
};

// What a program needs to work on one user's data.
struct Benutzerort {
    QString benutzerschluessel;   // empty for the administrator: no settings prefix
    QString benutzername;         // "Administrator" for the administrator
    QString datenordner;          // with a trailing "/"
    QString verbindungsdatenbank; // datenordner + "Tarimon530.mdb"
    QString verbindung;           // connect string: empty or ";pwd=" and the password
};

class Benutzerverzeichnis {
public:
    static constexpr const char* Administrator = "Administrator";

    // `einstellungen` without a user prefix: the shared settings of the
    // program folder (password of the file, "Global/DatabaseFolder").
    Benutzerverzeichnis(QString benutzerdatei, const Einstellungen& einstellungen);

    // Every row, ordered by Benutzername.
    Ergebnis<QList<Benutzerzeile>> alle() const;
    // The row of the user created as `ursprungsbenutzername` (without regard
    // to case), or nothing.
    Ergebnis<std::optional<Benutzerzeile>> zeile(const QString& ursprungsbenutzername) const;

    // The place of the user created as `benutzerschluessel`. Empty or
    // "Administrator": the administrator, whose data lie in
    // "Global/DatabaseFolder" (else the program folder), protected by the
    // administrator's password when the user database names one. A user
    // without a row fails with a German text naming the user. A user whose
    // row names no data folder keeps his data in the administrator's.
    Ergebnis<Benutzerort> ort(const QString& benutzerschluessel) const;
    // The place of every row, ordered by Benutzername; nothing while there
    // is no user database. The administrator's row is among them.
    Ergebnis<QList<Benutzerort>> orte() const;
    // The administrator's data folder ("Global/DatabaseFolder", else the
    // program folder), with a trailing "/"; reads no user database.
    QString administratorordner() const;

private:
    Benutzerort ortVon(const Benutzerzeile& zeile) const;

    QString m_datei;
    const Einstellungen& m_einstellungen;
};

} // namespace tarimon::datenbank
