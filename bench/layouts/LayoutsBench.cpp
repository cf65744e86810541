// What the database work of the service costs: a new connection database
// (all builders, each opening and syncing the file), the format check that
// runs at every start on an up-to-date file, with and without password, and
// the one-time Euro conversion of a file with 100,000 connections.
#include "common/datenbank/Datenbank.h"
#include "common/einstellungen/Einstellungen.h"
#include "platform/ports/Dialoge.h"
#include "platform/ports/SystemUhr.h"
#include "service/database/Datenbankbauer.h"
#include "service/database/Datenbanklayouts.h"
#include "service/database/EuroKonvertierung.h"
#include "service/database/Eurofenster.h"
#include "service/database/Formatpruefung.h"
#include "service/database/Fortschrittsanzeige.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

namespace tarimon::datenbank {
namespace {

using namespace Qt::StringLiterals;

// Every box is answered with its first button; none is expected but the
// conversion's report.
class StilleDialoge final : public Dialoge {
public:
    // Yes/No boxes are answered Ja and all others Ok, so a run never waits for input.
    Antwort zeige(const Meldung& m) override { return m.knoepfe == Knoepfe::JaNein ? Antwort::Ja : Antwort::Ok; }
    std::optional<QString> ordnerWaehlen(const QString&, const QString&) override { return std::nullopt; }
    bool hinweisZeigen(const Meldung&) override { return false; }
};

// Showing the Euro window aborts the bench: on the files used here the format check must not reach
// the conversion dialog.
class KeinEurofenster final : public Eurofenster {
public:
    void zeigen(EuroKonvertierung&) override { std::abort(); }
};

// Any failed setup or step aborts the whole bench process instead of timing a half-done run.
void pruefe(bool ok)
{
    if (!ok)
        std::abort();
}

// A temporary folder with programm/ and daten/ below it, a settings store, and a Datenbankumgebung
// whose connection database is daten/Tarimon530.mdb. umgebung takes dialoge, uhr and
// einstellungen, which are declared above it and so are built before it.
struct Umgebung {
    QTemporaryDir ordner;
    QString programmordner = ordner.path() + u"/programm/"_s;
    QString datenordner = ordner.path() + u"/daten/"_s;
    SystemUhr uhr;
    StilleDialoge dialoge;
    Einstellungen einstellungen{Einstellungsspeicher(ordner.path() + u"/einstellungen.db"_s), QString(),
                                Einstellungen::Umgebung{ordner.path() + u"/programm/"_s, QLocale(), Land::Deutschland}};
    Datenbankumgebung umgebung{dialoge,
                               uhr,
                               einstellungen,
                               Land::Deutschland,
                               programmordner,
                               datenordner,
                               datenordner + u"Tarimon530.mdb"_s,
                               QString(),
                               {}};

    // The folders are created here, after all members have been built, so they exist before any
    // builder runs.
    Umgebung()
    {
        QDir().mkpath(programmordner);
        QDir().mkpath(datenordner);
    }
};

// Each iteration builds a complete new connection database. pfad starts empty and BuildNewDB fills
// it. The file is then removed outside the timing, so every iteration starts without it.
void NeueVerbindungsdatenbank(benchmark::State& state)
{
    Umgebung u;
    Datenbankbauer bauer(u.umgebung);
    for (auto _ : state) {
        QString pfad;
        pruefe(bauer.BuildNewDB(pfad, true).ok());
        state.PauseTiming();
        QFile::remove(pfad);
        state.ResumeTiming();
    }
}
BENCHMARK(NeueVerbindungsdatenbank)->Unit(benchmark::kMillisecond)->UseRealTime();

void DBVersionPruefenAktuell(benchmark::State& state)
{
    Umgebung u;
    QString pfad;
    // Connection and provider databases are built once, outside the timing.
    pruefe(Datenbankbauer(u.umgebung).BuildNewDB(pfad, true).ok());
    pruefe(Datenbankbauer(u.umgebung).BuildProviderDB2000().ok());
    // With Arg 1 the file gets a password and the connection string carries it, so each timed
    // check opens the file with it.
    if (state.range(0)) {
        auto db = Datenbank::oeffnen(pfad);
        pruefe(db.ok() && db->kennwortAendern({}, u"Geheim"_s).ok());
        u.umgebung.verbindung = u";pwd=Geheim"_s;
    }
    KeinEurofenster fenster;
    Fortschrittsanzeige ohneAnzeige;
    Formatpruefung pruefung(u.umgebung, fenster, ohneAnzeige);
    pruefe(pruefung.DBVersionPruefen().ok()); // writes NextProviderVote once
    // Only the check on a file that is already current is timed.
    for (auto _ : state) {
        auto e = pruefung.DBVersionPruefen();
        benchmark::DoNotOptimize(e);
    }
}
BENCHMARK(DBVersionPruefenAktuell)
    ->ArgName("mit_Kennwort")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A file of "6.00.01" (amounts still in DM) with `anzahl` connections.
void alteDatenbank(const QString& pfad, int anzahl)
{
    // Creates the tables of the 6.00.01 layout and its TRVersion property, then inserts anzahl
    // rows in one transaction; Ende stays empty.
    auto db = Datenbank::erstellen(pfad);
    pruefe(db.ok());
    const Datenbanklayout l = Datenbanklayouts::generation(Generation::Format60001);
    for (const auto& t : l.tabellen)
        pruefe(db->tabelleAnlegen(t).ok());
    pruefe(db->eigenschaftAnlegen(u"TRVersion"_s, Feldtyp::Text, Wert(u"6.00.01"_s)).ok());
    pruefe(db->transaktionBeginnen().ok());
    const QDateTime beginn(QDate(2001, 1, 1), QTime(0, 0));
    for (int i = 0; i < anzahl; ++i) {
        // Values vary with i: Dauer runs from 60 to 3659, and Gebühren is 1000 + i % 50000
        // ten-thousandths, e.g. i = 50001 gives 1001.
        pruefe(db->ausfuehren(u"INSERT INTO Verbindungen (Beginn, Dauer, Gebühren, Telefongebühren, "
                              u"Providergebühren, Tarifzone) VALUES (?, ?, ?, ?, ?, 'City')"_s,
                              {Wert(beginn.addSecs(600LL * i)), Wert(60 + i % 3600),
                               Wert(Geld::ausZehntausendsteln(1000 + i % 50000)),
                               Wert(Geld::ausZehntausendsteln(600 + i % 30000)),
                               Wert(Geld::ausZehntausendsteln(400 + i % 20000))})
                   .ok());
    }
    pruefe(db->transaktionBestaetigen().ok());
}

// The 100,000-row template is built once. Because umrechnen changes the file, each iteration
// copies the template back outside the timing, and only umrechnen is timed.
void EuroUmrechnung100000(benchmark::State& state)
{
    Umgebung u;
    const QString vorlage = u.datenordner + u"vorlage.mdb"_s;
    alteDatenbank(vorlage, 100000);
    for (auto _ : state) {
        state.PauseTiming();
        // The old file is removed first because QFile::copy does not overwrite an existing file.
        QFile::remove(u.umgebung.verbindungsdatenbank);
        pruefe(QFile::copy(vorlage, u.umgebung.verbindungsdatenbank));
        EuroKonvertierung k(u.umgebung, {});
        // Turned off so that no backup copy becomes part of the measured time.
        k.sicherungskopieSetzen(false);
        state.ResumeTiming();
        pruefe(k.umrechnen());
    }
}
// Three iterations only, since each one converts 100,000 rows.
BENCHMARK(EuroUmrechnung100000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
} // namespace tarimon::datenbank
