// Notdienst, the maintenance tool: brings an installation back to work while
// the counter service does not run. "/RepairDBs" (anywhere, any case), as the
// service passes it after a failed open of the connection database, repairs
// every user's connection database without a window and ends; exit code 0
// when every file found was repaired, 1 when not (the reason was shown).
// Otherwise the start window, then the maintenance window. Without a screen
// (QT_QPA_PLATFORM=offscreen) the windows print their texts and take their
// defaults: "Weiter >", then "Beenden".
#include "common/einstellungen/Einstellungen.h"
#include "common/hilfen/Warten.h"
#include "maintenance/Notdiensttexte.h"
#include "maintenance/Wartung.h"
#include "maintenance/Willkommen.h"
#include "maintenance/gui/frmWartung.h"
#include "maintenance/gui/frmWillkommen.h"
#include "platform/ports/LinuxGebietsschema.h"
#include "platform/ports/Ordner.h"
#include "platform/ports/Programmsymbol.h"
#include "platform/ports/QtDialoge.h"
#include "service/database/Datenbanklayouts.h"

#include <QApplication>
#include <QFontDatabase>

#include <cstdio>

using namespace tarimon;
using namespace tarimon::notdienst;

namespace {

void zeile(const QString& text)
{
    std::fputs((text + u'\n').toUtf8().constData(), stderr);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Notdienst"));
    programmAusweisen(QStringLiteral("Notdienst"), QStringLiteral("tarimon-notdienst"),
                      aktionssymbol(QStringLiteral("notdienst")));
    if (QFontDatabase::families().contains(QStringLiteral("Tahoma")))
        app.setFont(QFont(QStringLiteral("Tahoma"), app.font().pointSize()));
    const QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();

    const Ordner ordner(umgebung);
    if (auto e = ordner.einstellungsdateiPruefen(); !e) {
        zeile(QStringLiteral("Notdienst: ") + e.fehler().beschreibung);
        return 2;
    }
    if (auto e = ordner.laufzeitordnerAnlegen(); !e) {
        zeile(QStringLiteral("Notdienst: ") + e.fehler().beschreibung);
        return 2;
    }
    const bool ohneBildschirm = QGuiApplication::platformName() == QStringLiteral("offscreen");
    QtDialoge dialoge(nullptr, ohneBildschirm ||
                                   umgebung.value(QStringLiteral("TARIMON_UNBEAUFSICHTIGT")) == QStringLiteral("1"));
    const LinuxGebietsschema gebiet(umgebung);
    Einstellungen einstellungen(Einstellungsspeicher(ordner.einstellungsdatei()), QString(),
                                {ordner.datenordner(), QLocale(), gebiet.land()});
    const Dienstsperre sperre(ordner.laufzeitordner());
    Wartung wartung(
        {dialoge, einstellungen, sperre, ordner.datenordner() + QString::fromLatin1(datenbank::Benutzerdatei)});

    if (Wartung::nurReparieren(app.arguments().mid(1)))
        return wartung.reparaturAufruf() ? 0 : 1;

    Willkommen willkommen(sperre, wartenBis);
    if (ohneBildschirm) {
        const QString titel = QLatin1String(texte::Titel) + QStringLiteral(": ");
        zeile(titel + willkommen.ueberschrift() + u'\n' + willkommen.text());
        if (willkommen.weiter() == Willkommen::Schritt::DienstLaeuft) {
            zeile(titel + willkommen.text());
            return 1;
        }
        zeile(titel + texte::auswahl());
        for (const Massnahme m : Massnahmen) {
            const texte::Gruppe g = Wartung::beschriftung(m);
            zeile(QStringLiteral("  ") + g.titel + QStringLiteral(" [") + g.knopf +
                  (wartung.verfuegbar(m) ? QStringLiteral("]") : QStringLiteral(", nicht verfügbar]")));
        }
        zeile(QStringLiteral("-> Beenden"));
        wartung.beenden();
        return 0;
    }

    {
        // Gone before the next window comes: both carry the same title.
        frmWillkommen start(willkommen, dialoge);
        if (start.exec() != QDialog::Accepted)
            return 0;
    }
    frmWartung fenster(wartung, dialoge);
    fenster.exec();
    wartung.beenden();
    return 0;
}
