// Shared pieces of the database layer tests: a fixture with a temporary
// profile and a fixed local clock (21.08.2003 14:30:15), a check that shows
// the engine error of a failed result, and rows of a result set as text.
#pragma once

#include "common/datenbank/Datenbank.h"
#include "tests/support/TemporaeresProfil.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QStringList>

#include <ostream>

// Readable failure output for texts and lists of rows.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << "{ ";
    for (const auto& s : l)
        *os << '"' << s.toStdString() << "\" ";
    *os << '}';
}

namespace tarimon::test {

template <typename T>::testing::AssertionResult gelungen(const Ergebnis<T>& e)
{
    if (e.ok())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "Fehler " << e.fehler().nummer << ": "
                                         << e.fehler().beschreibung.toStdString();
}

// Every row of the set from its current position on, fields joined by "|"
// in their text form ("Null" for Null).
QStringList zeilen(Datensatzgruppe& menge);

class DatenbankTest : public ::testing::Test {
protected:
    TemporaeresProfil profil;
    QDateTime uhrzeit{QDate(2003, 8, 21), QTime(14, 30, 15)};

    Datenbankoptionen optionen()
    {
        Datenbankoptionen o;
        o.jetzt = [this] { return uhrzeit; };
        o.sperrWartezeit = std::chrono::milliseconds(50);
        return o;
    }
    QString pfad(const QString& name = QStringLiteral("test.mdb")) const { return profil.pfad(name); }
    Ergebnis<Datenbank> erstelle(const QString& name = QStringLiteral("test.mdb"),
                                 const QString& gebietsschema = QLatin1String(Datenbank::Gebietsschema))
    {
        return Datenbank::erstellen(pfad(name), gebietsschema, optionen());
    }
    Ergebnis<Datenbank> oeffne(const QString& name = QStringLiteral("test.mdb"),
                               Oeffnungsart art = Oeffnungsart::Schreiben, const QString& verbindung = QString())
    {
        return Datenbank::oeffnen(pfad(name), art, verbindung, optionen());
    }
    // The rows of a SELECT as text; a failure as "Fehler <number>".
    QStringList abfrage(Datenbank& db, const QString& sql, const Parameter& parameter = {});
};

} // namespace tarimon::test
