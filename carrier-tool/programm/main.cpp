// Carrierwerk: the tariff tool started by the other programs with
//   /New /Usr <user> /hWnd <h>               the wizard that adds a telephone company
//   /Prop <carrier> /Usr <user> /hWnd <h>    the properties of one (editor, export)
// Without a screen (QT_QPA_PLATFORM=offscreen) the wizard and the export are
// driven by the answer file TARIMON_ANTWORTDATEI and every text goes to stderr.
#include "carrier-tool/Befehlszeile.h"
#include "carrier-tool/programm/Carrierwerk.h"
#include "platform/ports/Programmsymbol.h"
#include "platform/ports/QtDialoge.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Carrierwerk"));
    tarimon::programmAusweisen(QStringLiteral("Carrierwerk"), QStringLiteral("tarimon-carrierwerk"),
                               tarimon::aktionssymbol(QStringLiteral("eigenschaften")));
    QStringList argumente = QApplication::arguments();
    argumente.removeFirst();
    const bool unbeaufsichtigt = QGuiApplication::platformName() == QLatin1String("offscreen");
    const auto befehlszeile = tarimon::carrier::Befehlszeile::lesen(argumente);
    if (!befehlszeile) {
        tarimon::QtDialoge dialoge(nullptr, unbeaufsichtigt);
        (void)dialoge.zeige(tarimon::carrier::keinModulaufruf());
        return 0;
    }
    tarimon::carrier::Carrierwerk programm(*befehlszeile, unbeaufsichtigt, QProcessEnvironment::systemEnvironment());
    return programm.ausfuehren();
}
