/*
 * Maps a day type to its band table and builds a zone's key in the tariff tree from the carrier,
 * the group of the zone's type and the zone name.
 */
#include "carrier-tool/Carrierdaten.h"

namespace tarimon::carrier {

QString tarifzeitentabelle(Tagart art)
{
    return art == Tagart::Werktage ? QStringLiteral("Tarifzeiten Werktage") : QStringLiteral("Tarifzeiten Wochenenden");
}

QString tarifschluessel(const QString& carrier, int tariftyp, const QString& zone)
{
    // The groups as the tariff tree forms them from the type.
    QString gruppe;
    // Types below 10 form the domestic group, and only 10, 100 and 200 have groups of their own.
    // Type 50 gives an empty key, while carrier "A", type 3, zone "Nah" gives
    // "A\Inlandstarife\Nah".
    if (tariftyp < 10)
        gruppe = QStringLiteral("Inlandstarife");
    else if (tariftyp == 10)
        gruppe = QStringLiteral("Auslandstarife");
    else if (tariftyp == 100)
        gruppe = QStringLiteral("Mobiltarife");
    else if (tariftyp == 200)
        gruppe = QStringLiteral("Servicetarife");
    else
        return {};
    return carrier + u'\\' + gruppe + u'\\' + zone;
}

} // namespace tarimon::carrier
