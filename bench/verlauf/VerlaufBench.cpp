// The connection history over a connection database of 100,000 connections,
// one every 15 minutes from January 2001 (about 2.9 years): what the window
// does when it opens a month (first page of the list, the period's sum, the
// sums per day for the chart), the monthly sums over every connection, and
// the CSV export of one year (about 35,000 connections).
#include "common/datenbank/Datenbank.h"
#include "history/Verlaufsausgabe.h"
#include "history/Verlaufsdatenbank.h"
#include "service/database/Datenbanklayouts.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QTemporaryDir>

#include <cstdlib>

namespace tarimon::verlauf {
namespace {

// 100,000 starts at 900-second steps run from 2001-01-01 into November 2003. Every range below
// lies inside that span, and the all-time range covers all of it.
constexpr int Verbindungen = 100000;

// Holds the temporary directory and the database file in it. The directory is deleted when the
// object is destroyed.
struct Datei {
    QTemporaryDir ordner;
    QString pfad;

    // ordner is declared before pfad, so it is constructed first and its path is valid here.
    // Reordering the fields would read an unconstructed directory.
    Datei() : pfad(ordner.path() + QStringLiteral("/Tarimon530.mdb"))
    {
        auto db = Datenbank::erstellen(pfad);
        const auto& layout = datenbank::Datenbanklayouts::verbindungsdatenbank();
        // Any failure while building the data aborts, because no benchmark can run without it. All
        // 100,000 inserts share one transaction, committed below.
        if (!db || !db->tabelleAnlegen(*layout.tabelle(QStringLiteral("Verbindungen"))) ||
            !db->tabelleAnlegen(*layout.tabelle(QStringLiteral("Kategorien"))) || !db->transaktionBeginnen())
            std::abort();
        const QStringList ziele{QStringLiteral("T-Online"), QStringLiteral("Arcor"), QStringLiteral("Büro; Nord"),
                                QStringLiteral("Freenet")};
        // The empty entry is stored as a null value, not an empty string. So every fourth
        // connection has no category.
        const QStringList kategorien{QStringLiteral("Arbeit"), QStringLiteral("Privat"),
                                     QStringLiteral("Arbeit, Privat"), QString()};
        const QDateTime start(QDate(2001, 1, 1), QTime(0, 0));
        for (int i = 0; i < Verbindungen; ++i) {
            // The 64-bit multiply keeps the offset exact. Example: i = 4 gives 3,600 s, which is
            // 01:00 on the first day.
            const QDateTime beginn = start.addSecs(i * 900LL);
            // The duration stays between 30 and 3,029 seconds. Example: i = 100 gives 30 + 3,700 %
            // 3,000 = 730 s.
            const int dauer = 30 + (i * 37) % 3000;
            const Geld telefon = Geld::ausZehntausendsteln(600 + (i * 13) % 5000);
            const Geld provider = Geld::ausZehntausendsteln((i * 7) % 3000);
            const QString k = kategorien.at(i % kategorien.size());
            // Einheiten is dauer / 90 + 1, at most 34, so the 16-bit cast cannot overflow.
            const auto n = db->ausfuehren(
                QStringLiteral("INSERT INTO Verbindungen (Beginn, Ende, Dauer, DauerStr, [Gebühren], Verbindung, "
                               "Tarifzone, Tarif, Einheiten, [Telefongebühren], [Providergebühren], Kategorien, "
                               "DatenGesamt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);"),
                {beginn, beginn.addSecs(dauer), dauer, QStringLiteral("%1 s").arg(dauer), telefon + provider,
                 ziele.at(i % ziele.size()), QStringLiteral("City"), QStringLiteral("Tag"),
                 Wert::integer(static_cast<std::int16_t>(dauer / 90 + 1)), telefon, provider,
                 k.isEmpty() ? Wert() : Wert(k), Geld::ausGanzen((i * 4099LL) % 5000000)});
            if (!n)
                std::abort();
        }
        if (!db->transaktionBestaetigen())
            std::abort();
    }
};

// The function-local static builds the file once, on first use. Each benchmark calls this before
// its timed loop, so building is never measured.
Datei& datei()
{
    static Datei d;
    return d;
}

void BM_MonatOeffnen(benchmark::State& state)
{
    const Verlaufsdatenbank db(datei().pfad, QString());
    // At 96 connections a day, a month holds about 2,900 connections. Seite, sum and daily sums
    // all run over that range.
    const Zeitraum monat = Zeitraum::um(Zeitraumart::Monat, QDate(2002, 6, 10));
    for (auto _ : state) {
        auto seite = db.seite(monat, {});
        auto summe = db.summe(monat);
        auto tage = db.summen(monat, Gruppierung::Tag);
        if (!seite || !summe || !tage)
            std::abort();
        benchmark::DoNotOptimize(seite->zeilen.size());
    }
}
BENCHMARK(BM_MonatOeffnen)->Unit(benchmark::kMillisecond);

void BM_MonatNachGebuehrSortiert(benchmark::State& state)
{
    const Verlaufsdatenbank db(datei().pfad, QString());
    const Zeitraum monat = Zeitraum::um(Zeitraumart::Monat, QDate(2002, 6, 10));
    for (auto _ : state) {
        auto seite = db.seite(monat, {Spalte::Gebuehren, true});
        if (!seite)
            std::abort();
        // Passing the first page's marke fetches the following page, so this times continuing a
        // sorted list as well as starting one.
        auto zweite = db.seite(monat, {Spalte::Gebuehren, true}, seite->marke);
        if (!zweite)
            std::abort();
        benchmark::DoNotOptimize(zweite->zeilen.size());
    }
}
BENCHMARK(BM_MonatNachGebuehrSortiert)->Unit(benchmark::kMillisecond);

void BM_MonatssummenAllerVerbindungen(benchmark::State& state)
{
    const Verlaufsdatenbank db(datei().pfad, QString());
    const Zeitraum alles{QDate(2001, 1, 1), QDate(2003, 12, 31)};
    for (auto _ : state) {
        auto monate = db.summen(alles, Gruppierung::Monat);
        if (!monate)
            std::abort();
        benchmark::DoNotOptimize(monate->size());
    }
}
BENCHMARK(BM_MonatssummenAllerVerbindungen)->Unit(benchmark::kMillisecond);

void BM_CsvExportEinesJahres(benchmark::State& state)
{
    const Verlaufsdatenbank db(datei().pfad, QString());
    const Zeitraum jahr{QDate(2002, 1, 1), QDate(2002, 12, 31)};
    for (auto _ : state) {
        // A fresh buffer per run makes Bytes the size of one export, not a running total.
        QBuffer puffer;
        puffer.open(QIODevice::WriteOnly);
        auto anzahl = csvSchreiben(db, jahr, {}, Zahlenformat::Deutsch, puffer);
        if (!anzahl)
            std::abort();
        // The counters are overwritten each run, so the last run's row and byte counts are
        // reported.
        state.counters["Zeilen"] = static_cast<double>(*anzahl);
        state.counters["Bytes"] = static_cast<double>(puffer.size());
    }
}
BENCHMARK(BM_CsvExportEinesJahres)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tarimon::verlauf
