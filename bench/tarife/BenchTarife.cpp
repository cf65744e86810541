// Speed of the tariff engine: one tick of KostenBerechnen (runs once a second,
// ten times a second for short units) and one TarifErmitteln (recording start,
// hour changes) for built-in and table carriers.
#include "service/tariffs/Kostenzaehler.h"
#include "service/tariffs/TarifdatenImSpeicher.h"

#include <benchmark/benchmark.h>

using namespace tarimon;
using namespace tarimon::tarife;

namespace {

const QDateTime Beginn(QDate(2004, 6, 15), QTime(10, 0), Qt::UTC);

Tarifauswahl auswahlFuer(const QString& carrier, const QString& zone)
{
    Tarifauswahl a;
    a.Carrier = carrier;
    a.Tarifzone = zone;
    return a;
}

void tabellencarrier(TarifdatenImSpeicher& daten)
{
    daten.carrierHinzufuegen(QStringLiteral("Nordnetz"));
    Tarifzonenzeile z;
    z.Carriername = QStringLiteral("Nordnetz");
    z.Tarifzone = QStringLiteral("Fern");
    daten.zoneHinzufuegen(z);
    for (int h = 0; h < 24; h += 2) {
        daten.bandHinzufuegen(Tariftage::Werktage, z.Carriername, z.Tarifzone,
                              {h, h + 2, QStringLiteral("Band %1").arg(h), Geld::ausZehntausendsteln(100 + h), 60});
    }
}

// One tick in the middle of a recording, the wall clock in the same hour.
void BM_KostenBerechnen(benchmark::State& state)
{
    TarifdatenImSpeicher daten;
    Tarifauswahl a = auswahlFuer(QStringLiteral("Deutsche Telekom"), QStringLiteral("City"));
    Kostenzaehler z(daten);
    (void)z.AufzeichnungEinrichten(a, Beginn);
    std::int32_t t = 0;
    for (auto _ : state) {
        z.KostenBerechnen(t, Beginn, a);
        benchmark::DoNotOptimize(z.zustand().cGesamt);
        t = (t + 1) % 3000;
    }
}
BENCHMARK(BM_KostenBerechnen);

// As the Kostenrechner ticks: the clock advances with t, hours change.
void BM_KostenBerechnenMitUhr(benchmark::State& state)
{
    TarifdatenImSpeicher daten;
    Tarifauswahl a = auswahlFuer(QStringLiteral("Deutsche Telekom"), QStringLiteral("Deutschland"));
    Kostenzaehler z(daten);
    (void)z.AufzeichnungEinrichten(a, Beginn);
    std::int32_t t = 0;
    for (auto _ : state) {
        z.KostenBerechnen(t, Beginn.addSecs(t), a);
        benchmark::DoNotOptimize(z.zustand().cGesamt);
        ++t;
    }
}
BENCHMARK(BM_KostenBerechnenMitUhr);

void tarifErmitteln(benchmark::State& state, const QString& carrier, const QString& zone)
{
    TarifdatenImSpeicher daten;
    tabellencarrier(daten);
    Tarifauswahl a = auswahlFuer(carrier, zone);
    Kostenzaehler z(daten);
    (void)z.AufzeichnungEinrichten(a, Beginn);
    for (auto _ : state) {
        a.Tarifzone = zone;
        benchmark::DoNotOptimize(z.TarifErmitteln(modus::Stundenwechsel, a, Beginn));
    }
}

void BM_TarifErmittelnCity(benchmark::State& state)
{
    tarifErmitteln(state, QStringLiteral("Deutsche Telekom"), QStringLiteral("City"));
}
BENCHMARK(BM_TarifErmittelnCity);

// The last group of the international rate tables.
void BM_TarifErmittelnAusland(benchmark::State& state)
{
    tarifErmitteln(state, QStringLiteral("Deutsche Telekom"), QStringLiteral("Restliche Welt"));
}
BENCHMARK(BM_TarifErmittelnAusland);

void BM_TarifErmittelnTabelle(benchmark::State& state)
{
    tarifErmitteln(state, QStringLiteral("Nordnetz"), QStringLiteral("Fern"));
}
BENCHMARK(BM_TarifErmittelnTabelle);

} // namespace
