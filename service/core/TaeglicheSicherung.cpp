// When the daily backup is due, where it goes, and the checked snapshot copy.
#include "service/core/TaeglicheSicherung.h"

#include "common/datenbank/Datenbank.h"
#include "service/database/Dateiersatz.h"

#include <QFile>

namespace tarimon {

QString TaeglicheSicherung::datumstext(const QDate& tag)
{
    return tag.toString(QStringLiteral("MM-dd-yyyy"));
}

bool TaeglicheSicherung::faellig(const Sicherungsauftrag& auftrag, const QDate& heute)
{
    return auftrag.makeDailyBackup && !auftrag.backupPath.isEmpty() && auftrag.lastBackup != datumstext(heute);
}

QString TaeglicheSicherung::zieldatei(const Sicherungsauftrag& auftrag)
{
    QString ordner = auftrag.backupPath;
    if (!ordner.endsWith(u'/'))
        ordner += u'/';
    QString name = QStringLiteral("Automatische Sicherung von ");
    if (!auftrag.benutzerschluessel.isEmpty())
        name += auftrag.benutzerschluessel + QStringLiteral("s ");
    return ordner + name + QStringLiteral("Tarimon530.mdb");
}

Erfolg TaeglicheSicherung::kopieren(const QString& datenbank, const QString& verbindung, const QString& ziel,
                                    const Datenbankoptionen& optionen)
{
    // A snapshot taken under the database's own lock (VACUUM INTO), never a
    // byte copy of a file another program may be writing.
    const QString neu = datenbank::Dateiersatz::zwischenpfad(ziel);
    if (auto e = Datenbank::komprimieren(datenbank, neu, verbindung, optionen); !e)
        return e;
    // Only a copy that opens as the database does replaces yesterday's.
    Erfolg e;
    if (auto probe = Datenbank::oeffnen(neu, Oeffnungsart::NurLesen, verbindung, optionen); !probe) {
        e = probe.fehler();
    } else {
        probe->schliessen();
        e = datenbank::Dateiersatz::ersetzen(neu, ziel);
    }
    if (!e)
        QFile::remove(neu);
    return e;
}

} // namespace tarimon
