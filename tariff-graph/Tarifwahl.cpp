// The tariff a graph window shows, taken apart from its key.
#include "tariff-graph/Tarifwahl.h"

#include "service/tariffs/Tarifbaum.h"

namespace tarimon::tarifgrafik {

QString zoneDerTabellen(const QString& carrier, const QString& zone)
{
    if (carrier != QStringLiteral("Deutsche Telekom"))
        return zone;
    static const QString AktivPlus = QStringLiteral(" (AktivPlus, xxl, T-Net 100, T-ISDN 100)");
    for (const QString& basis : {QStringLiteral("City"), QStringLiteral("Deutschland")}) {
        if (zone == basis + QStringLiteral(" (AktivPlus)") || zone == basis + QStringLiteral(" (T-Net 100)"))
            return basis + AktivPlus;
    }
    return zone;
}

Tarifwahl Tarifwahl::aus(const QString& schluessel)
{
    Tarifwahl w;
    w.schluessel = schluessel;
    if (schluessel.startsWith(ProviderVorsatz)) {
        // The selector's key of an Internet tariff named like a carrier: the
        // tariff itself is called without the prefix.
        w.internettarif = true;
        w.carrier = schluessel.mid(ProviderVorsatz.size());
    } else if (schluessel.contains(u'\\')) {
        w.carrier = tarife::Tarifbaum::carrierVon(schluessel);
        w.zone = zoneDerTabellen(w.carrier, tarife::Tarifbaum::zoneVon(schluessel));
    } else {
        w.internettarif = true;
        w.carrier = schluessel;
    }
    return w;
}

QString Tarifwahl::ueberschrift() const
{
    return internettarif ? carrier : carrier + QStringLiteral(" (") + zone + u')';
}

} // namespace tarimon::tarifgrafik
