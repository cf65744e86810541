/*
 * Maps the ModemPort setting to a device path: a COM name becomes the serial device numbered one
 * lower, a plain path below /dev is kept, and anything else yields an empty string.
 */
#include "platform/modemleitung/Modemleitung.h"

#include <QRegularExpression>

namespace tarimon {

QString modemgeraet(const QString& modemPort)
{
    const QString wert = modemPort.trimmed();
    static const QRegularExpression com(QStringLiteral("^COM([1-9][0-9]{0,2})$"),
                                        QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch m = com.match(wert); m.hasMatch())
        return QStringLiteral("/dev/ttyS%1").arg(m.captured(1).toInt() - 1);
    // Only a plain path below /dev: no "..", no trailing slash.
    static const QRegularExpression pfad(QStringLiteral("^/dev/[A-Za-z0-9_.-]+(/[A-Za-z0-9_.-]+)*$"));
    if (pfad.match(wert).hasMatch() && !wert.split(QLatin1Char('/')).contains(QStringLiteral("..")))
        return wert;
    return {};
}

} // namespace tarimon
