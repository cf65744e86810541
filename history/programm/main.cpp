// Tarimon-Verlauf, the connection history: opens the window
// "Verbindungsverlauf" on the current month of the user's connection
// database, without the service. --kategorien opens only the category list.
// Exit codes: 0 done, 2 bad input, 1 the user's data cannot be found.
//   Tarimon-Verlauf [/Benutzer <Name>] [--datenbank <Tarimon530.mdb>]
//                   [--von JJJJ-MM-TT --bis JJJJ-MM-TT] [--kategorien]
// TARIMON_STARTZEIT (JJJJ-MM-TTTHH:MM:SS) sets the day taken as today.
#include "history/Berichtsbefehl.h"
#include "history/Verlaufstart.h"
#include "history/gui/frmKategorien.h"
#include "history/gui/frmVerlauf.h"
#include "platform/ports/Programmsymbol.h"
#include "platform/ports/QtDialoge.h"

#include <QApplication>
#include <QFontDatabase>

#include <cstdio>

using namespace tarimon;
using namespace tarimon::verlauf;

namespace {

// Reports a bad call by writing the reason and the usage line to stderr. It returns exit code 2,
// so each check can end main with `return falsch(...)`.
int falsch(const QString& text)
{
    std::fprintf(stderr,
                 "Tarimon-Verlauf: %s\nAufruf: Tarimon-Verlauf [/Benutzer <Name>] [--datenbank <Tarimon530.mdb>] "
                 "[--von JJJJ-MM-TT --bis JJJJ-MM-TT] [--kategorien]\n",
                 qPrintable(text));
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Tarimon-Verlauf"));
    tarimon::programmAusweisen(QStringLiteral("Tarimon-Verlauf"), QStringLiteral("tarimon-verlauf"),
                               tarimon::aktionssymbol(QStringLiteral("meintarimon")));
    // The font family is switched only when the system knows it, and the point size of the default
    // application font is kept.
    if (QFontDatabase::families().contains(QStringLiteral("Tahoma")))
        app.setFont(QFont(QStringLiteral("Tahoma"), app.font().pointSize()));

    QString benutzer;
    QString datenbank;
    QDate von;
    QDate bis;
    bool nurKategorien = false;
    // arguments() begins with the program name, which mid(1) drops, so only the real options are
    // scanned.
    const QStringList argumente = app.arguments().mid(1);
    // Every option except --kategorien takes the next argument as its value, and i is moved past
    // that value. A later repeat of an option overwrites the earlier value.
    for (qsizetype i = 0; i < argumente.size(); ++i) {
        const QString& a = argumente.at(i);
        if (a == QLatin1String("--kategorien")) {
            nurKategorien = true;
            continue;
        }
        if (a != QLatin1String("/Benutzer") && a != QLatin1String("--datenbank") && a != QLatin1String("--von") &&
            a != QLatin1String("--bis"))
            return falsch(QStringLiteral("Unbekannte Angabe „%1“.").arg(a));
        // This test comes before ++i, so an option given last, without a value, ends the program
        // with code 2 instead of reading past the list.
        if (i + 1 >= argumente.size())
            return falsch(QStringLiteral("Nach %1 fehlt der Wert.").arg(a));
        const QString wert = argumente.at(++i);
        if (a == QLatin1String("/Benutzer")) {
            benutzer = wert;
        } else if (a == QLatin1String("--datenbank")) {
            datenbank = wert;
        } else {
            const QDate tag = isoDatum(wert);
            if (!tag.isValid())
                return falsch(QStringLiteral("„%1“ ist kein Datum der Form JJJJ-MM-TT.").arg(wert));
            (a == QLatin1String("--von") ? von : bis) = tag;
        }
    }
    // Both dates or neither: if exactly one is set, the two isValid results differ. With both set,
    // the end may equal the beginning (a single day) but may not come before it.
    if (von.isValid() != bis.isValid() || von > bis)
        return falsch(QStringLiteral("--von und --bis gehören zusammen, das Ende nicht vor dem Beginn."));

    const QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    QDate heute = QDate::currentDate();
    // When the variable is set, it must parse as an ISO date-time. Only its date is kept, and it
    // replaces the current date as the window's today.
    if (const QString start = umgebung.value(QStringLiteral("TARIMON_STARTZEIT")); !start.isEmpty()) {
        const QDateTime zeit = QDateTime::fromString(start, Qt::ISODate);
        if (!zeit.isValid())
            return falsch(
                QStringLiteral("TARIMON_STARTZEIT „%1“ ist keine Zeit der Form JJJJ-MM-TTTHH:MM:SS.").arg(start));
        heute = zeit.date();
    }
    // Without a screen nobody can answer a box: its text goes to stderr.
    QtDialoge dialoge(nullptr, QGuiApplication::platformName() == QStringLiteral("offscreen"));
    // The failure message goes through the dialogs object, so on the offscreen platform it reaches
    // stderr rather than a box no one can close. The exit code is then 1.
    const auto ort = verlaufsortFinden(umgebung, benutzer, datenbank);
    if (!ort) {
        dialoge.fehlermeldung(ort.fehler().beschreibung, QStringLiteral("Verbindungsverlauf"));
        return 1;
    }
    const Verlaufsdatenbank db(ort->datenbank, ort->verbindung);
    // With --kategorien only the category window opens; the period, the texts and today play no
    // part in it.
    if (nurKategorien) {
        frmKategorien fenster(db, dialoge);
        fenster.show();
        return app.exec();
    }
    frmVerlauf fenster(db, ort->texte(), ort->abrechnungstag, heute, dialoge);
    // The chosen period replaces the window's default month only when one was given. The check
    // above guarantees that bis is then valid too.
    if (von.isValid())
        fenster.freienZeitraumWaehlen(von, bis);
    fenster.show();
    return app.exec();
}
