/*
 * Copies each WAV file that the target folder lacks out of the source folder; a failed copy is
 * reported on stderr and the loop goes on with the next file.
 */
#include "service/core/Klangdateien.h"

#include <QDir>
#include <QFile>

#include <cstdio>

namespace tarimon::klangdateien {

void bereitstellen(const QString& quelle, const QString& ziel)
{
    const QDir von(quelle);
    for (const QString& name : von.entryList({QStringLiteral("*.wav")}, QDir::Files)) {
        const QString nach = QDir(ziel).filePath(name);
        // A file already there, possibly the user's own sound, is left as it is.
        if (QFile::exists(nach))
            continue;
        if (!QFile::copy(von.filePath(name), nach))
            std::fprintf(stderr, "Tarimon: Die Klangdatei „%s“ konnte nicht nach „%s“ kopiert werden.\n",
                         qPrintable(name), qPrintable(ziel));
    }
}

} // namespace tarimon::klangdateien
