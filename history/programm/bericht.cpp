// tarimon-bericht: the connection history for scripts, without a window and
// without the service. Prints the connections of a period, or their sums per
// day, week, month, target, tariff zone or category, as text, CSV or JSON.
// Exit codes: 0 done, 2 bad input (a German text on stderr), 1 the database
// could not be read.
#include "history/Berichtsbefehl.h"
#include "history/Verlaufsausgabe.h"
#include "history/Verlaufstart.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

using namespace tarimon;
using namespace tarimon::verlauf;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    QDate heute = QDate::currentDate();
    if (const QString start = umgebung.value(QStringLiteral("TARIMON_STARTZEIT")); !start.isEmpty()) {
        const QDateTime zeit = QDateTime::fromString(start, Qt::ISODate);
        if (!zeit.isValid()) {
            std::fprintf(stderr,
                         "tarimon-bericht: TARIMON_STARTZEIT „%s“ ist keine Zeit der Form "
                         "JJJJ-MM-TTTHH:MM:SS.\n",
                         qPrintable(start));
            return 2;
        }
        heute = zeit.date();
    }
    const auto befehl = Berichtsbefehl::lesen(app.arguments().mid(1), heute);
    if (!befehl) {
        std::fprintf(stderr, "tarimon-bericht: %s\n%s", qPrintable(befehl.fehler().beschreibung),
                     qPrintable(Berichtsbefehl::aufruf()));
        return 2;
    }
    if (befehl->hilfe) {
        std::fputs(qPrintable(Berichtsbefehl::aufruf()), stdout);
        return 0;
    }
    const auto ort = verlaufsortFinden(umgebung, befehl->benutzer, befehl->datenbank);
    if (!ort) {
        std::fprintf(stderr, "tarimon-bericht: %s\n", qPrintable(ort.fehler().beschreibung));
        return 1;
    }
    const Verlaufsdatenbank db(ort->datenbank, ort->verbindung);
    QFile aus;
    if (!aus.open(stdout, QIODevice::WriteOnly)) {
        std::fprintf(stderr, "tarimon-bericht: Die Ausgabe kann nicht geschrieben werden.\n");
        return 1;
    }
    const Erfolg e = berichtSchreiben(db, befehl->zeitraum, befehl->summen, befehl->form, ort->texte(), aus);
    aus.close();
    if (!e) {
        std::fprintf(stderr, "tarimon-bericht: %s\n", qPrintable(e.fehler().beschreibung));
        return 1;
    }
    return 0;
}
