// The tariff a graph window shows, taken apart from its key: a tree key
// carrier\group\zone of a telephone zone, or the name of an Internet tariff,
// which the selector writes as "PROVIDER" + name when a carrier has that name.
// The counter service adds " (AktivPlus)" or " (T-Net 100)" to the German
// City and Deutschland zones; those keys mean the zones of the graph's
// AktivPlus tables.
#pragma once

#include <QString>

namespace tarimon::tarifgrafik {

struct Tarifwahl {
    static inline const QString ProviderVorsatz = QStringLiteral("PROVIDER");

    QString schluessel; // as given
    QString carrier;    // telephone: before the first "\"; Internet: the tariff's name
    QString zone;       // telephone: after the second "\"; Internet: empty
    bool internettarif = false;

    static Tarifwahl aus(const QString& schluessel);

    // carrier + " (" + zone + ")", or the Internet tariff's name.
    QString ueberschrift() const;
};

// The zone of the graph's own tables for a zone of the counter's keys.
QString zoneDerTabellen(const QString& carrier, const QString& zone);

} // namespace tarimon::tarifgrafik
