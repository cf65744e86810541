// The tariffs of the national carriers "Deutsche Telekom", "PTA" and
// "swisscom", built into the program as rate tables: for a zone, day type,
// hour and the user's options they set the tariff-time name, the unit length,
// the unit price with its caption and what the counter hides. A combination
// the tables do not name leaves the tariff as it was.
#pragma once

#include "service/tariffs/Tarifauswahl.h"
#include "service/tariffs/Tarifzustand.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace tarimon::tarife {

class NationaleTarife {
public:
    // Exactly one of the three built-in carrier names (case matters).
    static bool istEingebaut(const QString& carrier);

    // Applies the rate tables of auswahl.Carrier to the state for the zone
    // auswahl.Tarifzone, the day type, the hour (0..23) and today's date.
    // International zones are displayed as "GlobalCall (<country>)" afterwards,
    // so auswahl.Tarifzone is rewritten to that form. Returns false when the
    // tables name no tariff for the combination; the state is then unchanged.
    static bool anwenden(Tarifauswahl& auswahl, int tagtarif, int stunde, const QDate& heute, Tarifzustand& zustand);

    // A country the international rates of Deutsche Telekom know, given by
    // name or in the form "GlobalCall (<country>)".
    static bool istAuslandszone(const QString& zone);

    // Every zone name the rate tables of a carrier know (for checking keys).
    static QStringList zonen(const QString& carrier);
};

} // namespace tarimon::tarife
