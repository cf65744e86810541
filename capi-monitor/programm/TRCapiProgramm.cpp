// Wires the monitor to the endpoints, the CAPI library, the worker thread
// and the one-second timer; tears them down in the reverse order.
#include "capi-monitor/programm/TRCapiProgramm.h"

#include "capi-monitor/Capi20Bibliothek.h"
#include "capi-monitor/CapiMonitor.h"
#include "capi-monitor/Nachrichtenwaechter.h"
#include "capi-monitor/programm/EndpunktTextsenke.h"
#include "platform/endpunkte/Endpunkt.h"
#include "platform/ports/Ordner.h"
#include "platform/ports/SystemUhr.h"

#include <QCoreApplication>
#include <QTimer>

namespace tarimon::capi {

namespace {

constexpr int TaktMs = 1000;

} // namespace

TRCapiProgramm::TRCapiProgramm(Befehlszeile befehlszeile, QProcessEnvironment umgebung)
    : m_befehlszeile(befehlszeile), m_umgebung(std::move(umgebung))
{
}

int TRCapiProgramm::ausfuehren()
{
    const Ordner ordner(m_umgebung);
    if (!ordner.laufzeitordnerAnlegen())
        return 1;
    // Without our title the service could neither find nor close us, so a
    // second monitor (or a folder we may not use) ends here, silently.
    Endpunkt fenster(ordner.laufzeitordner());
    if (!fenster.lauschenAlsTitel(QString::fromUtf8(Fenstertitel)))
        return 1;

    EndpunktTextsenke senke(ordner.laufzeitordner(), m_befehlszeile.dienstnummer);
    SystemUhr uhr;
    QString pfad = m_umgebung.value(QStringLiteral("TARIMON_CAPI_BIBLIOTHEK"));
    if (pfad.isEmpty())
        pfad = QString::fromUtf8(Capi20Bibliothek::StandardPfad);
    auto bibliothek = Capi20Bibliothek::laden(pfad);
    CapiSchnittstelle* capi = bibliothek ? bibliothek->get() : nullptr;

    CapiMonitor monitor(capi, uhr, senke);
    if (const auto ende = monitor.starten(m_befehlszeile.testmodus))
        return *ende;

    // The receiver of every connection below dies before the monitor, taking
    // any message still queued for it along.
    QObject empfaenger;
    Nachrichtenwaechter waechter(*capi, monitor.applId());
    QObject::connect(
        &waechter, &Nachrichtenwaechter::nachrichtEingegangen, &empfaenger,
        [&monitor](const QByteArray& nachricht) { monitor.nachrichtBehandeln(nachricht); }, Qt::QueuedConnection);
    waechter.start();
    monitor.spurEinschalten();

    QTimer takt;
    takt.setInterval(TaktMs);
    QObject::connect(&takt, &QTimer::timeout, &empfaenger, [&monitor, &takt] {
        if (!monitor.takt()) {
            takt.stop();
            QCoreApplication::exit(0);
        }
    });
    // A close request is carried out on the next turn of the event loop,
    // never inside its delivery.
    QObject::connect(
        &fenster, &Endpunkt::schliessenAngefordert, &empfaenger,
        [&monitor, &takt] {
            takt.stop();
            monitor.schliessen();
            QCoreApplication::exit(0);
        },
        Qt::QueuedConnection);
    takt.start();

    const int ergebnis = QCoreApplication::exec();
    fenster.schliessen();
    waechter.anhalten();
    monitor.beenden();
    return ergebnis;
}

} // namespace tarimon::capi
