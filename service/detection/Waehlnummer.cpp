// The dialled number of a dial-up entry.
#include "service/detection/Waehlnummer.h"

#include <QRegularExpression>

namespace tarimon::waehlnummer {

QString normalisieren(const QString& nummer)
{
    QString n = nummer;
    // The prefix is matched on the text as written, before the punctuation goes, so a spaced "010
    // 33 …" is not removed here.
    if (n.startsWith(QStringLiteral("01033")))
        n.remove(0, 5);
    // Blanks, hyphens, slashes, brackets and plus signs are dropped; digits and all other
    // characters stay.
    n.remove(QRegularExpression(QStringLiteral("[ \\-/()+]")));
    return n;
}

QString fuerEintrag(const QString& verbindungsname, const Eintragseigenschaften& eigenschaften)
{
    if (verbindungsname == TOnlineSoftware)
        return QStringLiteral("0191011");
    return normalisieren(eigenschaften.waehlnummer());
}

bool istTeuer(const QString& normalisierteNummer)
{
    // "010330190" catches a 01033 call that normalisieren left in place, e.g. "010 33 0190"
    // normalised to "010330190".
    return normalisierteNummer.startsWith(QStringLiteral("0190")) ||
           normalisierteNummer.startsWith(QStringLiteral("0900")) ||
           normalisierteNummer.startsWith(QStringLiteral("010330190"));
}

} // namespace tarimon::waehlnummer
