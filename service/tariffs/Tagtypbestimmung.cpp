// The day type of a date for the tariff lookup.
#include "service/tariffs/Tagtypbestimmung.h"

#include "common/hilfen/Land.h"

namespace tarimon::tarife {

Tagtyp Tagtypbestimmung::bestimmen(const QDate& tag, Land land, Tarifdatenquelle& daten)
{
    const auto feiertag = daten.feiertag(tag);
    if (feiertag.ok() && feiertag->has_value() && !(*feiertag)->isEmpty())
        return {3, **feiertag};

    // German carriers charged the days between Christmas and New Year like
    // holidays at the weekend and gave the weekdays rates of their own.
    if (land == Land::Deutschland && tag.month() == 12 && tag.day() >= 27 && tag.day() <= 30) {
        if (istWochenende(tag))
            return {3, QStringLiteral("Wochenende in der Weihnachtszeit")};
        return {5, QStringLiteral("Werktag in der Weihnachtszeit")};
    }
    return {istWochenende(tag) ? 2 : 1, QString()};
}

} // namespace tarimon::tarife
