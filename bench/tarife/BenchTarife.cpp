// Speed of the tariff engine: one tick of KostenBerechnen (runs once a second,
// ten times a second for short units) and one TarifErmitteln (recording start,
// hour changes) for built-in and table carriers; the same with an Internet
// tariff (step price, cap, free time, data volume), and one rollover of the
// billing periods.
#include "service/tariffs/InternettarifdatenImSpeicher.h"
#include "service/tariffs/Kostenzaehler.h"
#include "service/tariffs/Providerliste.h"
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

// ---- Internet tariffs ------------------------------------------------------

const QString Surfnet = QStringLiteral("Surfnet");

// A tariff with everything a tick can meet: per-connection fee, step price
// by band, monthly cap, free volume and a volume fee; earlier connections in
// the period.
void internettarif(InternettarifdatenImSpeicher& internet, std::optional<std::int32_t> freisekunden)
{
    Providerzeile p;
    p.Providername = Surfnet;
    p.Abschlusstag = 1;
    p.NächsterAbschlusstermin = QDate(2004, 7, 1);
    p.Verbindungsentgelt = Geld::ausZehntausendsteln(500);
    p.Maximalgebühr = Geld::ausGanzen(30);
    p.Freisekunden = freisekunden;
    p.Übrig = freisekunden;
    p.DatenvolumenZeitraumKontingentBytes = Geld::ausGanzen(1000000000);
    p.DatenvolumenEinheitPreis = 0.01f;
    p.DatenvolumenEinheitBytes = Geld::ausGanzen(1048576);
    internet.providerHinzufuegen(p);
    for (int h = 0; h < 24; h += 3) {
        internet.bandHinzufuegen(Tariftage::Werktage, Surfnet,
                                 {h, h + 3, Geld::ausZehntausendsteln(6000 + 100 * h), 60, 60.0f});
    }
    for (int tag = 1; tag <= 14; ++tag) {
        Verbindungszeile v;
        v.Beginn = QDateTime(QDate(2004, 6, tag), QTime(20, 0));
        v.Provider = Surfnet;
        v.Dauer = 1800;
        v.Providergebühren = Geld::ausZehntausendsteln(3000);
        v.DatenEmpfangen = Geld::ausGanzen(20000000);
        internet.verbindungHinzufuegen(v);
    }
}

// One tick of a dial-up connection with Internet tariff: KostenBerechnen and
// the data volume, 56 kbit/s of traffic, the clock advancing with t.
void internetTicks(benchmark::State& state, std::optional<std::int32_t> freisekunden)
{
    TarifdatenImSpeicher daten;
    InternettarifdatenImSpeicher internet;
    internettarif(internet, freisekunden);
    Tarifauswahl a = auswahlFuer(QStringLiteral("Deutsche Telekom"), QStringLiteral("City"));
    Kostenzaehler z(daten, internet);
    (void)z.InternettarifLaden(Surfnet, Beginn);
    (void)z.AufzeichnungEinrichten(a, Beginn);
    std::int32_t t = 0;
    for (auto _ : state) {
        z.KostenBerechnen(t, Beginn.addSecs(t), a);
        z.DatenvolumenBerechnen(1000LL * t, 7000LL * t);
        benchmark::DoNotOptimize(z.zustand().cGesamt);
        ++t;
    }
}

void BM_KostenBerechnenInternet(benchmark::State& state)
{
    internetTicks(state, std::nullopt);
}
BENCHMARK(BM_KostenBerechnenInternet);

// Free time that lasts the whole run (counted per begun minute).
void BM_KostenBerechnenInternetFreizeit(benchmark::State& state)
{
    internetTicks(state, 2000000000);
}
BENCHMARK(BM_KostenBerechnenInternetFreizeit);

// The Internet part of an hour change: the Provider row and the band.
void BM_TarifErmittelnInternet(benchmark::State& state)
{
    TarifdatenImSpeicher daten;
    InternettarifdatenImSpeicher internet;
    internettarif(internet, std::nullopt);
    Tarifauswahl a = auswahlFuer(QStringLiteral("Deutsche Telekom"), QStringLiteral("City"));
    Kostenzaehler z(daten, internet);
    (void)z.InternettarifLaden(Surfnet, Beginn);
    (void)z.AufzeichnungEinrichten(a, Beginn);
    for (auto _ : state)
        benchmark::DoNotOptimize(z.TarifErmitteln(modus::Stundenwechsel, a, Beginn));
}
BENCHMARK(BM_TarifErmittelnInternet);

// Loading the tariff at recording start: period sums over the connections.
void BM_InternettarifLaden(benchmark::State& state)
{
    TarifdatenImSpeicher daten;
    InternettarifdatenImSpeicher internet;
    internettarif(internet, 36000);
    Kostenzaehler z(daten, internet);
    for (auto _ : state)
        benchmark::DoNotOptimize(z.InternettarifLaden(Surfnet, Beginn));
}
BENCHMARK(BM_InternettarifLaden);

// A rollover pass over 50 tariffs, none of them due (the daily case).
void BM_ProviderlisteAktualisieren(benchmark::State& state)
{
    InternettarifdatenImSpeicher internet;
    for (int i = 0; i < 50; ++i) {
        Providerzeile p;
        p.Providername = QStringLiteral("Tarif %1").arg(i);
        p.Freisekunden = 3600;
        p.NächsterAbschlusstermin = QDate(2004, 7, 1);
        internet.providerHinzufuegen(p);
    }
    Providerliste liste(internet);
    for (auto _ : state)
        benchmark::DoNotOptimize(liste.ProviderlisteAktualisieren(QDate(2004, 6, 15)));
}
BENCHMARK(BM_ProviderlisteAktualisieren);

} // namespace
