// Tarifblick, the tariff graph: "<tariff key> /Benutzer <user>" opens the
// window "Tarifgrafik" for the tariff; with --liste or --export it prints the
// bands or writes the chart as PNG or SVG without a window. Exit codes as the
// Kostenrechner: 0 done, 2 bad input, 1 the tariff could not be read or the
// file not written. Every window is independent; a second start is a second
// window.
#include "platform/ports/LinuxProgrammstarter.h"
#include "platform/ports/Programmsymbol.h"
#include "platform/ports/QtDialoge.h"
#include "tariff-graph/Tarifblickstart.h"
#include "tariff-graph/Tarifgrafik.h"
#include "tariff-graph/gui/frmTarifgrafik.h"
#include "tariff-graph/programm/Skriptlauf.h"

#include <QApplication>
#include <QFontDatabase>

#include <cstdio>

using namespace tarimon;
using namespace tarimon::tarifgrafik;

int main(int argc, char** argv)
{
    QStringList argumente;
    for (int i = 1; i < argc; ++i)
        argumente << QString::fromLocal8Bit(argv[i]);
    const auto befehl = Tarifblickbefehl::lesen(argumente);
    if (!befehl) {
        std::fprintf(stderr, "Tarifblick: %s\n%s", qPrintable(befehl.fehler().beschreibung),
                     qPrintable(Tarifblickbefehl::aufruf()));
        return 2;
    }
    // Scripts need no screen for a list or a picture.
    if (befehl->ohneFenster() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Tarifblick"));
    programmAusweisen(QStringLiteral("Tarifblick"), QStringLiteral("tarimon-tarifblick"),
                      aktionssymbol(QStringLiteral("tarifgrafik")));
    if (QFontDatabase::families().contains(QStringLiteral("Tahoma")))
        app.setFont(QFont(QStringLiteral("Tahoma"), app.font().pointSize()));
    const QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    // Without a screen nobody can answer a box: its text goes to stderr.
    const bool unbeaufsichtigt =
        befehl->ohneFenster() || QGuiApplication::platformName() == QStringLiteral("offscreen");
    QtDialoge dialoge(nullptr, unbeaufsichtigt);

    Tarifblickstart start(umgebung);
    if (const Erfolg e = start.einrichten(befehl->benutzer); !e) {
        dialoge.fehlermeldung(e.fehler().beschreibung, QStringLiteral("Tarifgrafik"));
        return e.fehler().nummer == fehlernr::UngueltigesArgument ? 2 : 1;
    }
    Tarifgrafik grafik(start.einstellungen(), start.daten(), start.uhr(), dialoge,
                       Tarifgrafiktexte(start.waehrungsformat()));
    grafik.tarifWaehlen(befehl->tarifschluessel);
    if (befehl->tagtyp)
        grafik.tagtypWaehlen(*befehl->tagtyp);
    if (befehl->dauer)
        grafik.dauerFestlegen(*befehl->dauer);
    if (befehl->ohneFenster())
        return ohneFensterAusfuehren(grafik, *befehl);

    LinuxProgrammstarter starter(start.ordner().programmordner(), umgebung);
    frmTarifgrafik fenster(grafik, start, dialoge, starter, befehl->ansicht);
    fenster.show();
    return app.exec();
}
