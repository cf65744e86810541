// What the InfoBar and the window-title information add to a tick: the
// tick alone, and the same tick with the InfoBar's fields filled and drawn
// and the status text put into the title of a foreign X11 window. Runs on
// an Xvfb of its own, the bench playing the window manager, so the title
// goes through the real X11 backend.
#include "bench/aufzeichnung/Laufende.h"
#include "service/infobar/Infobar.h"
#include "service/infobar/gui/frmInfoBar.h"
#include "service/recording/Titelanzeige.h"
#include "service/recording/Titelinformation.h"

#include "common/einstellungen/Einstellungsspeicher.h"
#include "platform/ports/Dialoge.h"
#include "tests/support/ports/Fensterbuehnen.h"
#include "tests/support/ports/StillerKlang.h"

#include <QApplication>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

#include <benchmark/benchmark.h>

using namespace tarimon;
using tarimon::bench::Laufende;

namespace {

// Nobody answers: the InfoBar's tip is taken as seen.
class KeineDialoge final : public Dialoge {
public:
    Antwort zeige(const Meldung&) override { return Antwort::Ok; }
    bool hinweisZeigen(const Meldung&) override { return true; }
    std::optional<QString> ordnerWaehlen(const QString&, const QString&) override { return std::nullopt; }
};

void BM_TickAllein(benchmark::State& state)
{
    Laufende l;
    for (auto _ : state) {
        Tickwirkungen w = l.werk.tick(l.naechste());
        benchmark::DoNotOptimize(w);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_TickAllein);

void BM_TickMitInfobarUndTitel(benchmark::State& state)
{
    test::XBuehne buehne;
    if (!buehne.bereit()) {
        state.SkipWithError("kein X-Server");
        return;
    }
    const Fensterkennung browser = buehne.oeffnen(QStringLiteral("Nachrichten – Mozilla Firefox"));
    buehne.aktivieren(browser);

    QTemporaryDir ordner;
    Einstellungsspeicher speicher(ordner.filePath(QStringLiteral("e.db")));
    Einstellungen einstellungen(speicher, {}, {ordner.filePath(QStringLiteral("p/")), QLocale(), Land::Deutschland});
    KeineDialoge dialoge;
    test::StillerKlang klang;
    frmInfoBar fenster(klang, QString());
    Infobar infobar(fenster, einstellungen, dialoge, {}, QStringLiteral("Fern"));
    infobar.infobarOeffnen();

    Laufende l;
    const Titelauswahl auswahl = Titelinformation::auswahl(Titeleinstellungen{}, l.zaehler.zustand());
    Titelanzeige titel(buehne.welt(), {});
    for (auto _ : state) {
        Tickwirkungen w = l.werk.tick(l.naechste());
        infobar.infobarAktualisieren(l.z, l.zaehler.zustand());
        const Titeltext t = Titelinformation::text(auswahl, 1, l.z, l.zaehler.zustand(), l.format);
        benchmark::DoNotOptimize(titel.anwenden(t.text, w.trayTipp));
        QCoreApplication::processEvents(); // the InfoBar draws
    }
    titel.zuruecksetzen();
}
BENCHMARK(BM_TickMitInfobarUndTitel);

} // namespace

int main(int argc, char** argv)
{
    // The InfoBar is drawn on the bench's own X server, never on the desktop.
    test::EigenerXServer& server = test::xServer();
    if (!server.laeuft()) {
        std::fprintf(stderr, "bench_infobar: %s\n", qPrintable(server.grund()));
        return 1;
    }
    ::setenv("DISPLAY", server.anzeige().constData(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
