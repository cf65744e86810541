// The users' rows as the login and the sign-up read and write them in
// "TRBenutzer.dat": the login options and the rights template (the rows of
// "Administrator"), a user's rights, the login and log-off times and a new
// user with his rights. Every value goes in as a bound parameter; the file
// is opened for each operation and closed again at once.
#pragma once

#include "common/Ergebnis.h"
#include "service/core/Rechte.h"
#include "service/database/Benutzerverzeichnis.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <array>

namespace tarimon {
class Einstellungen;
}

namespace tarimon::benutzer {

struct Rechtdefinition {
    const char* name;       // `Rechtname`
    const char* listentext; // the text every rights list shows
    bool vorlage;           // granted when the administrator's template row is missing
};

inline constexpr int Rechteanzahl = 11;
// The rights in the order every rights list shows them.
extern const std::array<Rechtdefinition, Rechteanzahl> Rechteliste;

using Rechtevorlage = std::array<bool, Rechteanzahl>;

// The administrator's login options.
struct Anmeldeoptionen {
    bool neuerBenutzerZulassen = true; // "AnmeldenAlsNeuerBenutzerZulassen" (missing: allowed)
    bool autoAnmelden = false;         // "AutoAnmelden"
    // "SpeicherordnerZugewiesen" with a "Speicherordner": new users get a
    // folder named like themselves below this base folder; else empty.
    QString basisordner;
};

struct NeuerBenutzer {
    QString name;
    QString kennwort; // trimmed, in the case typed
    QString datenordner;
    QString notizen;
    QDateTime angelegt;
    Rechtevorlage rechte{};
};

class Benutzerkonten {
public:
    // `einstellungen` without a user prefix: they hold the file's password.
    Benutzerkonten(QString benutzerdatei, const Einstellungen& einstellungen);

    // Every user row, ordered by Benutzername.
    Ergebnis<QList<datenbank::Benutzerzeile>> benutzer() const;
    Ergebnis<Anmeldeoptionen> optionen() const;
    // Whether some user other than the administrator may not quit.
    Ergebnis<bool> jemandDarfNichtBeenden() const;
    // The template a new user receives.
    Ergebnis<Rechtevorlage> vorlage() const;
    // The rights of the user with this current name; a missing row takes the
    // value the service has always used for it.
    Ergebnis<Rechte> rechte(const QString& benutzername) const;

    Erfolg anmeldezeitSchreiben(const QString& benutzername, const QDateTime& zeit);
    Erfolg abmeldezeitSchreiben(const QString& benutzername, const QDateTime& zeit);
    // The user row and one rights row per right, in one transaction:
    // either all of them are there afterwards or none.
    Erfolg benutzerAnlegen(const NeuerBenutzer& neu);

private:
    Ergebnis<std::optional<QString>> rechtwert(const QString& benutzername, const QString& rechtname) const;
    Erfolg zeitSchreiben(const QString& feld, const QString& benutzername, const QDateTime& zeit);

    QString m_datei;
    const Einstellungen& m_einstellungen;
};

} // namespace tarimon::benutzer
