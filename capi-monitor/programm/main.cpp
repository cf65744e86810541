// TRCapi: the ISDN call monitor started by the counter service with
// "/hwnd:<endpoint number>" (and " /test" for the probe). Without a window of
// its own; only a wrong command line shows a message box.
#include "capi-monitor/Befehlszeile.h"
#include "capi-monitor/programm/TRCapiProgramm.h"
#include "platform/ports/QtDialoge.h"

#include <QApplication>
#include <QCoreApplication>

#include <cstdio>

namespace {

QStringList argumente(int argc, char** argv)
{
    QStringList liste;
    for (int i = 1; i < argc; ++i)
        liste << QString::fromLocal8Bit(argv[i]);
    return liste;
}

// The box needs a display; started from a terminal without one, the text
// goes to standard error instead of aborting in the toolkit.
bool anzeigeVorhanden()
{
    return qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qEnvironmentVariableIsSet("DISPLAY") ||
           qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char** argv)
{
    const auto befehlszeile = tarimon::capi::Befehlszeile::lesen(argumente(argc, argv));
    if (!befehlszeile) {
        const tarimon::Meldung meldung = tarimon::capi::falscheBefehlszeile();
        if (!anzeigeVorhanden()) {
            std::fprintf(stderr, "%s\n", meldung.text.toLocal8Bit().constData());
            return 1;
        }
        QApplication app(argc, argv);
        tarimon::QtDialoge dialoge;
        dialoge.zeige(meldung);
        return 1;
    }
    QCoreApplication app(argc, argv);
    tarimon::capi::TRCapiProgramm programm(*befehlszeile, QProcessEnvironment::systemEnvironment());
    return programm.ausfuehren();
}
