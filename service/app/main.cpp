// Tarimon, the counter service: one instance per user, in the background,
// watching for connections. A second start only wakes the first and ends.
#include "common/einstellungen/Einstellungsspeicher.h"
#include "platform/endpunkte/Einzelinstanz.h"
#include "platform/endpunkte/EndpunktSender.h"
#include "platform/ports/BeschleunigteUhr.h"
#include "platform/ports/DesktopFensterwelt.h"
#include "platform/ports/FreedesktopMeldungen.h"
#include "platform/ports/IcmpEcho.h"
#include "platform/ports/LinuxGebietsschema.h"
#include "platform/ports/LinuxProgrammstarter.h"
#include "platform/ports/LogindAusschalten.h"
#include "platform/ports/Ordner.h"
#include "platform/ports/Programmsymbol.h"
#include "platform/ports/QtDialoge.h"
#include "platform/ports/QtKlang.h"
#include "platform/ports/SystemUhr.h"
#include "platform/waehlverbindungen/WaehlverbindungenFabrik.h"
#include "service/app/Dienstverbund.h"
#include "service/app/Sitzungswaechter.h"
#include "service/app/frmStart.h"
#include "service/core/Autostart.h"

#include <QApplication>
#include <QDateTime>
#include <QProcessEnvironment>
#include <QSessionManager>

#include <cstdio>
#include <cstdlib>
#include <optional>

using namespace tarimon;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Tarimon"));
    programmAusweisen(QStringLiteral("Tarimon"), QStringLiteral("tarimon"), programmsymbol(Symbolzustand::Ueberwachen));
    app.setQuitOnLastWindowClosed(false);
    const QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();

    Ordner ordner(umgebung);
    if (auto e = ordner.einstellungsdateiPruefen(); !e) {
        std::fprintf(stderr, "Tarimon: %s\n", qPrintable(e.fehler().beschreibung));
        return 2;
    }
    if (auto e = ordner.laufzeitordnerAnlegen(); !e) {
        std::fprintf(stderr, "Tarimon: %s\n", qPrintable(e.fehler().beschreibung));
        return 1;
    }
    Einzelinstanz sperre(ordner.laufzeitordner(), QStringLiteral("xxxx2"));
    if (!sperre.erworben()) {
        // Another instance runs: bring the application window forward, or
        // ask the first instance to do so, and end without touching anything.
        EndpunktSender sender(ordner.laufzeitordner());
        const QString trApp = QStringLiteral("Mein Vantor Tarimon");
        const Erfolg angefordert = sender.existiert(trApp) ? sender.wiederherstellenAnfordern(trApp)
                                                           : sender.wiederherstellenAnfordern(QStringLiteral("xxxx2"));
        if (!angefordert)
            std::fprintf(stderr, "Tarimon: Vantor Tarimon läuft bereits, lässt sich aber nicht nach vorne holen: %s\n",
                         qPrintable(angefordert.fehler().beschreibung));
        return 0;
    }

    SystemUhr systemuhr;
    // For demonstrations and end-to-end runs: TARIMON_ZEITRAFFER=<factor>
    // runs the clock faster, TARIMON_STARTZEIT=<JJJJ-MM-TTTHH:MM:SS> lets it
    // start at that local time (a tariff hour, a holiday).
    std::unique_ptr<BeschleunigteUhr> zeitraffer;
    const double faktor = umgebung.value(QStringLiteral("TARIMON_ZEITRAFFER")).toDouble();
    std::optional<QDateTime> startzeit;
    if (const QString text = umgebung.value(QStringLiteral("TARIMON_STARTZEIT")); !text.isEmpty()) {
        startzeit = QDateTime::fromString(text, Qt::ISODate);
        if (!startzeit->isValid()) {
            std::fprintf(stderr, "Tarimon: TARIMON_STARTZEIT „%s“ ist keine Zeit der Form JJJJ-MM-TTTHH:MM:SS.\n",
                         qPrintable(text));
            return 2;
        }
    }
    if (faktor > 1 || startzeit)
        zeitraffer = std::make_unique<BeschleunigteUhr>(systemuhr, faktor, startzeit);
    const Uhr& uhr = zeitraffer ? static_cast<const Uhr&>(*zeitraffer) : systemuhr;

    // Without a screen (the offscreen platform) nobody can answer a box; on a
    // screen nobody watches (TARIMON_UNBEAUFSICHTIGT=1: demonstrations,
    // screenshots) the windows show but the boxes do not wait either.
    const bool unbeaufsichtigt = QGuiApplication::platformName() == QStringLiteral("offscreen") ||
                                 umgebung.value(QStringLiteral("TARIMON_UNBEAUFSICHTIGT")) == QStringLiteral("1");
    QtDialoge dialoge(nullptr, unbeaufsichtigt);
    LinuxProgrammstarter starter(ordner.programmordner(), umgebung);
    LinuxGebietsschema gebiet(umgebung);
    Einstellungsspeicher speicher(ordner.einstellungsdatei());
    auto waehlErgebnis = waehlverbindungenAusUmgebung();
    std::unique_ptr<Waehlverbindungen> waehl;
    if (waehlErgebnis)
        waehl = std::move(waehlErgebnis.wert());
    else
        std::fprintf(stderr, "Tarimon: %s\n", qPrintable(waehlErgebnis.fehler().beschreibung));
    QtKlang klang;
    const std::unique_ptr<Fensterwelt> fensterwelt = desktopFensterwelt();
    IcmpEcho echo;
    LogindAusschalten ausschalten;
    FreedesktopMeldungen desktopmeldungen;
    Dienstverbund verbund(speicher, uhr, dialoge, waehl.get(),
                          {klang, *fensterwelt, echo, ausschalten, desktopmeldungen});
    // TARIMON_ANTWORTDATEI=<file>: unattended runs answer the first-contact
    // dialogs from the file (its format is in Antwortdatei.h and the README).
    if (const QString pfad = umgebung.value(QStringLiteral("TARIMON_ANTWORTDATEI")); !pfad.isEmpty()) {
        QString fehler;
        if (auto antworten = Antwortdatei::lesen(pfad, &fehler))
            verbund.antwortdateiVerwenden(std::move(*antworten));
        else
            std::fprintf(stderr, "Tarimon: %s\n", qPrintable(fehler));
    }
    Autostart autostart(ordner.autostartordner());

    Dienstports ports{speicher, ordner, gebiet, uhr, dialoge, starter, waehl.get(), verbund.bausteine()};
    frmStart dienst(ports, verbund.stand(), autostart, Befehlszeile::auswerten(app.arguments().mid(1)),
                    QCoreApplication::applicationFilePath());
    verbund.anschliessen(dienst);
    Sitzungswaechter waechter;
    QObject::connect(&waechter, &Sitzungswaechter::sitzungEndet, &app, [&] {
        dienst.sitzungsende();
        waechter.freigeben();
        // The signal may arrive while a start-up question is open, before
        // the main loop runs; quit() would not end such a nested loop.
        std::exit(0);
    });
    // The desktop session logs off: the session manager may let the service
    // ask whether to hang up a dial-up connection that others may still use.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &dienst, [&dienst](QSessionManager& sitzung) {
        const bool fragen = sitzung.allowsInteraction();
        dienst.sitzungsende(fragen);
        if (fragen)
            sitzung.release();
    });
    QObject::connect(&dienst, &frmStart::beendet, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    if (!dienst.starten())
        return 0;
    return app.exec();
}
