// Tarifblick for scripts, without a window.
#include "tariff-graph/programm/Skriptlauf.h"

#include "tariff-graph/gui/Bildausgabe.h"

#include <cstdio>

namespace tarimon::tarifgrafik {

// Both outputs can be asked for in one run: the list is written before the export, and the first
// failure ends the run with 1.
int ohneFensterAusfuehren(Tarifgrafik& grafik, const Tarifblickbefehl& befehl)
{
    // The bands are computed once and serve both the list and the chart.
    const Bandergebnis e = grafik.baender();
    if (e.status == Bandstatus::NichtEnthalten) {
        grafik.dialoge().warnung(Tarifgrafiktexte::nichtEnthalten(grafik.wahl().ueberschrift()),
                                 QStringLiteral("Tarifgrafik"));
        return 1;
    }
    if (e.status == Bandstatus::Lesefehler) {
        grafik.dialoge().programmfehler(e.fehler, QStringLiteral("Tarifgrafik"));
        return 1;
    }
    if (befehl.liste) {
        // The lines are joined with LF, one more LF is added and the result goes out as raw UTF-8
        // bytes, so an empty list still prints a single newline.
        const QByteArray text = grafik.listenzeilen(e.liste, grafik.dauer()).join(u'\n').toUtf8() + '\n';
        std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stdout);
    }
    if (!befehl.exportdatei.isEmpty()) {
        const Tarifzeichnung zeichnung(grafik.texte());
        const Diagrammdaten d = grafik.diagramm(e, befehl.ansicht == Ansicht::Einheitenlaengen);
        const Erfolg gespeichert = Bildausgabe::speichern(befehl.exportdatei, zeichnung, d);
        if (!gespeichert) {
            // A failed save goes straight to stderr with the program name, not through the
            // dialogue port.
            std::fprintf(stderr, "Tarifblick: %s\n", qPrintable(gespeichert.fehler().beschreibung));
            return 1;
        }
    }
    return 0;
}

} // namespace tarimon::tarifgrafik
