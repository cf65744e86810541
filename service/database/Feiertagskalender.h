// Looks days up in the table Feiertage of a connection database, in the
// forms the programs ask: today by the engine's Date(), any day by its date
// literal. Each lookup opens the file read-only and closes it at once; a
// missing or unreadable database, like an ordinary day, gives nothing.
#pragma once

#include "common/Ergebnis.h"
#include "common/datenbank/Datenbankoptionen.h"

#include <QDate>
#include <QString>

#include <optional>

namespace tarimon::datenbank {

class Feiertagskalender {
public:
    // `optionen.jetzt` decides what Date() is.
    Feiertagskalender(QString pfad, QString verbindung, Datenbankoptionen optionen);

    // The holiday of today ("... WHERE [Datum] = Date();").
    std::optional<QString> heute() const;
    // The holiday of `tag` ("... WHERE Feiertage.Datum = #mm/dd/yyyy#"), as
    // the day check asks it.
    std::optional<QString> am(const QDate& tag) const;
    // The same with the error of a database that cannot be read.
    Ergebnis<std::optional<QString>> nachschlagen(const QDate& tag) const;
    // The last day the table holds; nothing when it is empty.
    Ergebnis<std::optional<QDate>> letzterTag() const;

private:
    Ergebnis<std::optional<QString>> erster(const QString& sql) const;

    QString m_pfad;
    QString m_verbindung;
    Datenbankoptionen m_optionen;
};

} // namespace tarimon::datenbank
