// Cost of one settings operation as the programs see it: every read and write
// opens the file, works and closes it. The store lives in a temporary folder
// under $TMPDIR (default /tmp), so TMPDIR chooses the disk that is measured.
#include "common/einstellungen/Einstellungen.h"
#include "common/einstellungen/Grundeinstellungen.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace tarimon;

namespace {

struct Messumgebung {
    QTemporaryDir ordner;
    Einstellungsspeicher speicher{ordner.path() + "/tarimon/einstellungen.db"};
    Einstellungen einstellungen{speicher, "Anna", {ordner.path() + "/daten/", QLocale("de_DE"), Land::Deutschland}};

    Messumgebung()
    {
        // A store of realistic size: the first-start values and some targets.
        (void)schreibeGrundeinstellungen(einstellungen, {QDate(2004, 3, 15), 7, 0, true, true});
        for (int i = 0; i < 50; ++i)
            (void)einstellungen.schreibeText({Schluessel::RASConnection_, QString("Ziel %1").arg(i)},
                                             "Deutsche Telekom\\Inlandstarife\\City");
    }
};

void LesenEinSchluessel(benchmark::State& state)
{
    Messumgebung m;
    for (auto _ : state) {
        if (!m.speicher.wert("Anna_Options", "CheckRAS").ok())
            state.SkipWithError("Lesen fehlgeschlagen");
    }
}

void LesenTypisiertMitVorgabe(benchmark::State& state)
{
    Messumgebung m;
    for (auto _ : state)
        benchmark::DoNotOptimize(m.einstellungen.leseZahl(Schluessel::NoMiddleMouseButtonFunctions).wertOder(0));
}

void SchreibenEinSchluessel(benchmark::State& state)
{
    Messumgebung m;
    bool an = false;
    for (auto _ : state) {
        an = !an;
        if (!m.speicher.schreiben("Anna_Options", "CheckRAS", an ? "1" : "0").ok())
            state.SkipWithError("Schreiben fehlgeschlagen");
    }
}

void Grundeinstellungen(benchmark::State& state)
{
    Messumgebung m;
    int tag = 0;
    for (auto _ : state) {
        // A new date each time: SQLite leaves pages whose content is unchanged
        // untouched, which would measure a write that writes nothing.
        ++tag;
        if (!schreibeGrundeinstellungen(m.einstellungen, {QDate(2004, 3, 15).addDays(tag), 7, 0, true, true}).ok())
            state.SkipWithError("Grundeinstellungen fehlgeschlagen");
    }
}

} // namespace

BENCHMARK(LesenEinSchluessel)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(LesenTypisiertMitVorgabe)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(SchreibenEinSchluessel)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(Grundeinstellungen)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
