// Shared pieces of the database tests: a fixture with a temporary program
// and data folder, a clock, scripted dialogs and the user's settings; files
// built from a layout of the description (the fixtures of older
// generations); the layout read back from a file; rows written and read.
#pragma once

#include "common/datenbank/Datenbank.h"
#include "common/einstellungen/Einstellungen.h"
#include "common/einstellungen/Einstellungsspeicher.h"
#include "service/database/Datenbanklayouts.h"
#include "service/database/Datenbankumgebung.h"
#include "service/database/EuroKonvertierung.h"
#include "service/database/Eurofenster.h"
#include "tests/support/TemporaeresProfil.h"
#include "tests/support/ports/FalscheUhr.h"
#include "tests/support/ports/SkriptDialoge.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace tarimon {
// Readable failure output.
void PrintTo(const Felddefinition& f, std::ostream* os);
void PrintTo(const Indexdefinition& i, std::ostream* os);
} // namespace tarimon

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

namespace tarimon::datenbank::test {

template <typename T>::testing::AssertionResult gelungen(const Ergebnis<T>& e)
{
    if (e.ok())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "Fehler " << e.fehler().nummer << ": "
                                         << e.fehler().beschreibung.toStdString();
}

// A file with the tables and properties of `layout`, without rows.
Erfolg anlegen(const QString& pfad, const Datenbanklayout& layout, const Datenbankoptionen& optionen = {});
// What a file holds: its tables (by name) and properties with their values.
Datenbanklayout lesen(const QString& pfad, const QString& verbindung = {});
// The SELECT's rows, fields joined by "|" in their text form ("Null" for
// Null); "Fehler <number>" when it fails.
QStringList zeilen(const QString& pfad, const QString& sql, const QString& verbindung = {});
Ergebnis<long> ausfuehren(const QString& pfad, const QString& sql, const Parameter& parameter = {});
Ergebnis<Wert> eigenschaft(const QString& pfad, const QString& name);
QByteArray inhalt(const QString& pfad);

// The Euro conversion window of the tests: runs the script on the logic
// and counts how often it was shown.
class SkriptEurofenster final : public Eurofenster {
public:
    std::function<void(EuroKonvertierung&)> ablauf;
    int gezeigt = 0;
    bool nurTarifdatenbank = false;

    void zeigen(EuroKonvertierung& logik) override
    {
        ++gezeigt;
        nurTarifdatenbank = logik.nurTarifdatenbank();
        if (ablauf)
            ablauf(logik);
    }
};

class DatenbankdienstTest : public ::testing::Test {
protected:
    DatenbankdienstTest();
    ~DatenbankdienstTest() override;

    // The country of the run; changes the environment's and the settings'.
    void land(Land l);

    tarimon::test::TemporaeresProfil profil;
    tarimon::test::FalscheUhr uhr;
    tarimon::test::SkriptDialoge dialoge;
    QString programmordner;
    QString datenordner;
    Einstellungsspeicher speicher;
    Einstellungen einstellungen;
    int budgetsAktualisiert = 0;
    Datenbankumgebung umgebung;

    QString verbindungsdatenbank() const { return umgebung.verbindungsdatenbank; }
    QString tarifdatenbank() const { return umgebung.tarifdatenbank(); }
    Datenbankoptionen optionen() const { return umgebung.optionen(); }
    // A connection database of generation `g` at `pfad` (default: the one
    // of that generation in the data folder).
    QString generation(Generation g, QString pfad = {});
};

} // namespace tarimon::datenbank::test
