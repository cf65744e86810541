#include "service/core/TaeglicheSicherung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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

Erfolg TaeglicheSicherung::kopieren(const QString& datenbank, const QString& ziel)
{
    QFile quelle(datenbank);
    if (!quelle.open(QIODevice::ReadOnly))
        return Fehler{fehlernr::DateiNichtGefunden,
                      QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden.").arg(datenbank)};
    QSaveFile kopie(ziel); // writes beside the target and renames on commit
    if (!kopie.open(QIODevice::WriteOnly))
        return Fehler{fehlernr::PfadNichtGefunden,
                      QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden.").arg(ziel)};
    kopie.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QByteArray block;
    while (!(block = quelle.read(1 << 20)).isEmpty()) {
        if (kopie.write(block) != block.size()) {
            kopie.cancelWriting();
            return Fehler{fehlernr::PfadNichtGefunden,
                          QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden.").arg(ziel)};
        }
    }
    if (quelle.error() != QFileDevice::NoError) {
        kopie.cancelWriting();
        return Fehler{fehlernr::DateiNichtGefunden,
                      QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden.").arg(datenbank)};
    }
    if (!kopie.commit())
        return Fehler{fehlernr::PfadNichtGefunden,
                      QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden.").arg(ziel)};
    return {};
}

} // namespace tarimon
