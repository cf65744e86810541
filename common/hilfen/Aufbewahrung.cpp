/*
 * Picks an unused name for a kept copy by counting up a suffix, and moves a file there by hard
 * link plus unlink, which never overwrites an existing file.
 */
#include "common/hilfen/Aufbewahrung.h"

#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace tarimon::aufbewahrung {

namespace {

bool frei(const QString& pfad, const QStringList& begleitendungen)
{
    // isSymLink catches a dangling link, for which exists is false, so such a name is not taken as
    // free.
    if (QFileInfo::exists(pfad) || QFileInfo(pfad).isSymLink())
        return false;
    for (const QString& endung : begleitendungen) {
        if (QFileInfo::exists(pfad + endung))
            return false;
    }
    return true;
}

} // namespace

QString freierName(const QString& grundname, const QStringList& begleitendungen)
{
    QString pfad = grundname;
    for (int nummer = 2; !frei(pfad, begleitendungen); ++nummer)
        pfad = grundname + u'-' + QString::number(nummer);
    return pfad;
}

bool verschiebenOhneErsetzen(const QString& von, const QString& nach)
{
    // A link fails where a rename would replace.
    const QByteArray a = QFile::encodeName(von);
    // link refuses an existing target and works only within one file system.
    if (::link(a.constData(), QFile::encodeName(nach).constData()) != 0)
        return false;
    ::unlink(a.constData());
    return true;
}

} // namespace tarimon::aufbewahrung
