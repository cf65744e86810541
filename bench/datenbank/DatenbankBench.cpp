// What the programs do most with database files: open a file, write one
// connection record of about 30 fields, close it again; and the sum of a
// period's charges over 100,000 recorded connections.
#include "common/datenbank/Datenbank.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <memory>

namespace tarimon {
namespace {

// Builds the Verbindungen table that Datei creates and schreibeVerbindung fills: 20 named fields
// plus the ten Zusatz fields, 30 in all. schreibeVerbindung sets every one of them by name, so a
// field renamed or dropped here must change there as well.
Tabellendefinition verbindungen()
{
    Tabellendefinition t{QStringLiteral("Verbindungen"), {}, {}};
    // Beginn carries the primary index, so every row written needs its own Beginn. Twelve more
    // fields get a simple index, and each insert therefore also updates thirteen indexes.
    t.mit(Felddefinition::vom(QStringLiteral("Beginn"), Feldtyp::Date), Indexart::Primaer)
        .mit(Felddefinition::vom(QStringLiteral("Ende"), Feldtyp::Date))
        .mit(Felddefinition::vom(QStringLiteral("Dauer"), Feldtyp::Long), Indexart::Einfach)
        .mit(Felddefinition::text(QStringLiteral("DauerStr"), 50))
        .mit(Felddefinition::vom(QStringLiteral("Gebühren"), Feldtyp::Currency), Indexart::Einfach)
        .mit(Felddefinition::text(QStringLiteral("Verbindung"), 255), Indexart::Einfach)
        .mit(Felddefinition::text(QStringLiteral("Tarifzone"), 50), Indexart::Einfach)
        .mit(Felddefinition::text(QStringLiteral("Tarif"), 50), Indexart::Einfach)
        .mit(Felddefinition::vom(QStringLiteral("Einheiten"), Feldtyp::Integer), Indexart::Einfach)
        .mit(Felddefinition::vom(QStringLiteral("Telefongebühren"), Feldtyp::Currency), Indexart::Einfach)
        .mit(Felddefinition::vom(QStringLiteral("Providergebühren"), Feldtyp::Currency), Indexart::Einfach)
        .mit(Felddefinition::text(QStringLiteral("Provider"), 50), Indexart::Einfach)
        .mit(Felddefinition::text(QStringLiteral("Kategorien"), 255), Indexart::Einfach)
        .mit(Felddefinition::text(QStringLiteral("Carriername"), 50), Indexart::Einfach)
        .mit(Felddefinition::memo(QStringLiteral("Kommentar"), true))
        .mit(Felddefinition::vom(QStringLiteral("Gekennzeichnet"), Feldtyp::Byte), Indexart::Einfach)
        .mit(Felddefinition::text(QStringLiteral("IP-Adresse"), 20, true))
        .mit(Felddefinition::vom(QStringLiteral("DatenGesamt"), Feldtyp::Currency))
        .mit(Felddefinition::vom(QStringLiteral("DatenGesendet"), Feldtyp::Currency))
        .mit(Felddefinition::vom(QStringLiteral("DatenEmpfangen"), Feldtyp::Currency));
    // Ten more fields bring the record to the width the benchmark is about.
    for (int i = 1; i <= 10; ++i)
        t.mit(Felddefinition::vom(QStringLiteral("Zusatz%1").arg(i), i % 2 ? Feldtyp::Single : Feldtyp::Long));
    return t;
}

// A temporary folder holding a new database with only the empty Verbindungen table; QTemporaryDir
// removes folder and file when the object is destroyed.
struct Datei {
    QTemporaryDir ordner;
    // pfad is initialised from ordner.path(), which works only because ordner is declared first
    // and so is constructed first.
    QString pfad;

    explicit Datei(const QString& gebietsschema = QLatin1String(Datenbank::Gebietsschema))
        : pfad(ordner.path() + QStringLiteral("/Tarimon530.mdb"))
    {
        auto db = Datenbank::erstellen(pfad, gebietsschema);
        // A failed setup aborts the process: there is no benchmark state here to skip with, and a
        // run without the file would measure nothing.
        if (!db || !db->tabelleAnlegen(verbindungen()))
            std::abort();
    }
};

// Opens the table, starts a new row, sets all 30 fields and writes the row with aktualisieren. The
// first failing step's error is returned at once and the steps after it are not run.
Erfolg schreibeVerbindung(Datenbank& db, int nr)
{
    auto t = db.tabelleOeffnen(QStringLiteral("Verbindungen"));
    if (!t)
        return t.fehler();
    // nr minutes after 2003-01-01 00:00, e.g. nr 3 gives 00:03, so distinct nr keep Beginn unique.
    // The 60LL keeps the product in 64 bits.
    const QDateTime beginn = QDateTime(QDate(2003, 1, 1), QTime(0, 0)).addSecs(nr * 60LL);
    const std::pair<const char*, Wert> werte[] = {
        {"Beginn", beginn},
        {"Ende", beginn.addSecs(45)},
        {"Dauer", 45},
        {"DauerStr", QStringLiteral("00:00:45")},
        {"Gebühren", Geld::ausZehntausendsteln(1234)},
        {"Verbindung", QStringLiteral("T-Online")},
        {"Tarifzone", QStringLiteral("City")},
        {"Tarif", QStringLiteral("Vormittag")},
        {"Einheiten", Wert::integer(1)},
        {"Telefongebühren", Geld::ausZehntausendsteln(600)},
        {"Providergebühren", Geld::ausZehntausendsteln(634)},
        {"Provider", QStringLiteral("Arcor")},
        {"Kategorien", QStringLiteral("Arbeit")},
        {"Carriername", QStringLiteral("Deutsche Telekom")},
        {"Kommentar", QString()},
        {"Gekennzeichnet", Wert::byte(0)},
        {"IP-Adresse", QStringLiteral("192.168.0.1")},
        {"DatenGesamt", Geld::ausGanzen(123456)},
        {"DatenGesendet", Geld::ausGanzen(23456)},
        {"DatenEmpfangen", Geld::ausGanzen(100000)},
        {"Zusatz1", 1.5f},
        {"Zusatz2", 2},
        {"Zusatz3", 3.5f},
        {"Zusatz4", 4},
        {"Zusatz5", 5.5f},
        {"Zusatz6", 6},
        {"Zusatz7", 7.5f},
        {"Zusatz8", 8},
        {"Zusatz9", 9.5f},
        {"Zusatz10", 10},
    };
    if (auto e = t->neu(); !e)
        return e;
    for (const auto& [feld, wert] : werte)
        if (auto e = t->setzen(QString::fromUtf8(feld), wert); !e)
            return e;
    return t->aktualisieren();
}

// Each iteration opens the file for writing, writes one row and lets db go out of scope, so
// opening, writing and closing are all timed. The rows pile up in the same file, and nr++ keeps
// every Beginn new.
void OeffnenEinfuegenSchliessen(benchmark::State& state, const char* gebietsschema, const char* verbindung)
{
    Datei datei{QLatin1String(gebietsschema)};
    int nr = 0;
    for (auto _ : state) {
        auto db = Datenbank::oeffnen(datei.pfad, Oeffnungsart::Schreiben, QLatin1String(verbindung));
        // An open failure is wrapped in Erfolg so that both kinds of failure are reported through
        // the same SkipWithError below.
        const Erfolg e = db ? schreibeVerbindung(*db, nr++) : Erfolg(db.fehler());
        if (!e) {
            // The error text becomes the skip message, and the break ends the run at the first
            // failure.
            state.SkipWithError(e.fehler().beschreibung.toUtf8().constData());
            break;
        }
    }
}
// The third argument is the creation string given to Datei, the fourth the connection string for
// each open. In the password case the file is created with a password and every open supplies the
// same one.
BENCHMARK_CAPTURE(OeffnenEinfuegenSchliessen, ohne_Kennwort, ";LANGID=0x0409;CP=1252;COUNTRY=0", "")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OeffnenEinfuegenSchliessen, mit_Kennwort, ";LANGID=0x0409;CP=1252;COUNTRY=0;pwd=geheim",
                  ";pwd=geheim")
    ->Unit(benchmark::kMillisecond);

// Only a read-only open and close with no table access, the share of the open in the write
// benchmark.
void NurOeffnenUndSchliessen(benchmark::State& state)
{
    Datei datei;
    for (auto _ : state) {
        auto db = Datenbank::oeffnen(datei.pfad, Oeffnungsart::NurLesen);
        benchmark::DoNotOptimize(db.ok());
    }
}
BENCHMARK(NurOeffnenUndSchliessen)->Unit(benchmark::kMillisecond);

// 100,000 connections, one every seven minutes (about 16 months from 2003).
const QString& grosseDatei()
{
    // Function-local statics: the file is built and filled once, on the first call, and every
    // Abfrage benchmark then reads the same file.
    static Datei datei;
    // All 100,000 rows go into one transaction. With nr = i * 7 the rows lie seven minutes apart,
    // e.g. i = 2 starts at 00:14 on 2003-01-01.
    static const bool gefuellt = [] {
        auto db = Datenbank::oeffnen(datei.pfad);
        if (!db || !db->transaktionBeginnen())
            std::abort();
        for (int i = 0; i < 100000; ++i)
            if (!schreibeVerbindung(*db, i * 7))
                std::abort();
        // gefuellt is false only if the final commit fails; the check below runs on every call.
        return db->transaktionBestaetigen().ok();
    }();
    if (!gefuellt)
        std::abort();
    return datei.pfad;
}

// The file is opened once, outside the loop, so only the query is timed. optionen.jetzt fixes the
// clock at 2003-06-15 12:00, a day that holds rows, so Date() in the SQL is the same on every run.
void Abfrage(benchmark::State& state, const char* sql)
{
    Datenbankoptionen optionen;
    optionen.jetzt = [] { return QDateTime(QDate(2003, 6, 15), QTime(12, 0)); };
    auto db = Datenbank::oeffnen(grosseDatei(), Oeffnungsart::NurLesen, QString(), optionen);
    for (auto _ : state) {
        auto ergebnis = db->wert(QString::fromUtf8(sql));
        if (!ergebnis) {
            state.SkipWithError(ergebnis.fehler().beschreibung.toUtf8().constData());
            break;
        }
        // The sum is read and passed to DoNotOptimize so the compiler cannot drop the query's
        // result.
        benchmark::DoNotOptimize(ergebnis->geld());
    }
}
// The year 2003 holds about 365 × 1440 / 7 ≈ 75,000 of the rows, and every row has an Ende, so
// roughly three quarters of the file are summed.
BENCHMARK_CAPTURE(Abfrage, Summe_eines_Zeitraums,
                  "SELECT Sum(Verbindungen.Gebühren) AS Gebühren FROM Verbindungen WHERE "
                  "(Beginn BETWEEN #01/01/2003# AND #12/31/2003#) AND (Ende Is Not Null);")
    ->Unit(benchmark::kMillisecond);
// Like compares Beginn as text with today's date and a trailing wildcard, so the fixed jetzt
// decides which rows match.
BENCHMARK_CAPTURE(Abfrage, heutige_Verbindungen_per_Like,
                  "SELECT Sum(Verbindungen.Gebühren) AS Gebühren From Verbindungen WHERE "
                  "(Beginn Like Date() & \"*\") AND (Ende Is Not Null);")
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tarimon
