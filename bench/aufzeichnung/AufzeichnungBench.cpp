// Speed of the live recording: one tick with everything it does every second
// (time, units, cost, connection check, byte counters, labels, tray tip), the
// same tick when it also writes the recovery record to the disk as it does at
// every publication, the codec of the record alone, and storing one connection
// record into a connection database that holds 100,000 rows.
#include "bench/aufzeichnung/Laufende.h"
#include "common/datenbank/Datenbank.h"
#include "common/einstellungen/Einstellungen.h"
#include "platform/ports/Dialoge.h"
#include "platform/ports/SystemUhr.h"
#include "service/database/Datenbankbauer.h"
#include "service/recording/DatenbankVerbindungsspeicher.h"
#include "service/recording/Wiederherstellungsdatei.h"

#include <QTemporaryDir>

#include <cstdio>

#include <benchmark/benchmark.h>

using namespace tarimon;
using tarimon::bench::Laufende;

namespace {

void BM_Tick(benchmark::State& state)
{
    Laufende l;
    for (auto _ : state) {
        const Momentaufnahme m = l.naechste();
        Tickwirkungen w = l.werk.tick(m);
        benchmark::DoNotOptimize(w);
    }
}
BENCHMARK(BM_Tick);

// The worst tick: every one publishes and writes the record (temp file,
// fdatasync, rename), as a cost change or a new minute does.
void BM_TickMitWiederherstellungssatz(benchmark::State& state)
{
    QTemporaryDir ordner;
    Wiederherstellungsdatei datei(ordner.path() + QStringLiteral("/"));
    Laufende l;
    for (auto _ : state) {
        const Momentaufnahme m = l.naechste();
        l.z.lLetzteMinute = -1; // force the publication
        Tickwirkungen w = l.werk.tick(m);
        if (w.wiederherstellungssatz)
            benchmark::DoNotOptimize(datei.schreiben(*w.wiederherstellungssatz).ok());
    }
}
BENCHMARK(BM_TickMitWiederherstellungssatz)->UseRealTime();

void BM_WiederherstellungssatzKodieren(benchmark::State& state)
{
    Laufende l;
    const Wiederherstellungssatz s = l.werk.wiederherstellungssatz(l.start);
    for (auto _ : state) {
        QByteArray d = s.kodieren();
        benchmark::DoNotOptimize(d);
        auto zurueck = Wiederherstellungssatz::dekodieren(d);
        benchmark::DoNotOptimize(zurueck);
    }
}
BENCHMARK(BM_WiederherstellungssatzKodieren);

// The builder may want to say something; nobody is there to answer.
class StummeDialoge final : public Dialoge {
public:
    Antwort zeige(const Meldung& m) override
    {
        std::fprintf(stderr, "%s\n", qPrintable(m.text));
        return m.vorgabe.value_or(Antwort::Ok);
    }
    std::optional<QString> ordnerWaehlen(const QString&, const QString&) override { return std::nullopt; }
    bool hinweisZeigen(const Meldung&) override { return false; }
};

// A connection database built by the service's builder with 100,000 rows.
struct VolleDatenbank {
    QTemporaryDir ordner;
    QString pfad = ordner.path() + QStringLiteral("/Tarimon530.mdb");
    SystemUhr uhr;
    StummeDialoge dialoge;
    Einstellungsspeicher speicher{ordner.path() + QStringLiteral("/einstellungen.db")};
    Einstellungen einstellungen{speicher, {}, {ordner.path() + QStringLiteral("/"), QLocale(), Land::Deutschland}};
    QDateTime erster{QDate(2000, 1, 1), QTime(0, 0)};
    bool bereit = false;

    VolleDatenbank()
    {
        datenbank::Datenbankumgebung u{
            dialoge,   uhr, einstellungen, Land::Deutschland, ordner.path() + "/", ordner.path() + "/", pfad,
            QString(), {}};
        QString ziel = pfad;
        if (!datenbank::Datenbankbauer(u).BuildNewDB(ziel, true).ok())
            return;
        auto db = Datenbank::oeffnen(pfad);
        if (!db.ok() || !db->transaktionBeginnen().ok())
            return;
        for (int i = 0; i < 100000; ++i) {
            const QDateTime beginn = erster.addSecs(i * 600LL);
            if (!db->ausfuehren(QStringLiteral("INSERT INTO Verbindungen (Beginn, Ende, Dauer, DauerStr, Gebühren, "
                                               "Telefongebühren, Einheiten, Verbindung, Tarifzone, Carriername, "
                                               "Kommentar) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                {Wert(beginn), Wert(beginn.addSecs(300)), Wert(300), Wert("5 Minuten"),
                                 Wert(Geld::ausZehntausendsteln(1800)), Wert(Geld::ausZehntausendsteln(1800)),
                                 Wert::integer(5), Wert(i % 2 ? "Büro" : "Zuhause"), Wert("City"),
                                 Wert("Deutsche Telekom"), Wert("")})
                     .ok())
                return;
        }
        bereit = db->transaktionBestaetigen().ok();
    }
};

// Storing one finished connection: open the file, add the row, commit, close.
void BM_DatensatzSpeichern(benchmark::State& state)
{
    VolleDatenbank voll;
    if (!voll.bereit) {
        state.SkipWithError("Datenbank mit 100.000 Zeilen nicht gebaut");
        return;
    }
    DatenbankVerbindungsspeicher speicher(voll.pfad, {});
    Zusammenfassungsdaten d;
    d.dauer = 125;
    d.sDauer = QStringLiteral("2 Minuten,  5 Sekunden");
    d.varVerbGebühren = Geld::ausZehntausendsteln(1800);
    d.Verbindungseinheiten = 3;
    d.verbindungsname = QStringLiteral("Büro");
    d.Tarifzone = QStringLiteral("City");
    d.Carrier = QStringLiteral("Deutsche Telekom");
    d.sTarifverlauf = QStringLiteral("Vormittag");
    Zusammenfassungseingaben e;
    e.kategorien = {QStringLiteral("Arbeit")};
    e.kommentar = QStringLiteral("Mails");
    QDateTime beginn = voll.erster.addYears(5);
    for (auto _ : state) {
        beginn = beginn.addSecs(600);
        d.beginn = beginn;
        d.ende = beginn.addSecs(125);
        if (!speicher.hinzufuegen(Verbindungsdatensatz::erstellen(d, e)).ok()) {
            state.SkipWithError("Zeile nicht gespeichert");
            break;
        }
    }
}
BENCHMARK(BM_DatensatzSpeichern)->UseRealTime()->Iterations(200);

} // namespace
