// Texts of the connection-detected notice.
#include "service/detection/Verbindungshinweis.h"

#include "service/detection/Verbindungsziele.h"
#include "service/tariffs/Tarifbaum.h"

#include <algorithm>

namespace tarimon {

QString Verbindungshinweis::zonentext(const QString& tarifpfad)
{
    // The carrier and the zone are cut from the path by the tree's helpers and joined with two
    // spaces before the parenthesis.
    return tarife::Tarifbaum::carrierVon(tarifpfad) + QStringLiteral("  (") + tarife::Tarifbaum::zoneVon(tarifpfad) +
           u')';
}

QString Verbindungshinweis::kontingenttext(const Freikontingent& k)
{
    // Without a byte allowance, only free seconds are shown, and only when more than one second is
    // left. For example, 7500 s gives 7500/3600 = 2 h and 7500%3600/60 = 5 min.
    if (!k.kontingentBytes) {
        if (k.freisekunden && k.uebrigSekunden > 1)
            return QStringLiteral("Übrige Freiminuten: %1 h, %2 min")
                .arg(k.uebrigSekunden / 3600)
                .arg(k.uebrigSekunden % 3600 / 60);
        return {};
    }
    // Unknown usage counts as zero. Usage at or above the allowance shows nothing, never a
    // negative amount.
    const std::int64_t angefallen = k.angefallenBytes.value_or(0);
    if (angefallen >= *k.kontingentBytes)
        return {};
    // An unset base or a base of 1024 uses binary megabytes; any other base uses 10^6. Division
    // truncates, so 524288000 bytes left gives 500 MB.
    const bool binaer = !k.datenvolumenBasis || *k.datenvolumenBasis == 1024;
    const std::int64_t megabyte = binaer ? 1048576 : 1000000;
    return QStringLiteral("Übriges Freivolumen: %1 MB").arg((*k.kontingentBytes - angefallen) / megabyte);
}

// Days are shown from 2881 minutes on and hours from 61 on. For example, 3060 gives 2 days and
// 180/60 = 3 h, and 125 gives "2 h, 5 min". Exactly 60 stays "60 min" and 2880 stays "48 h". Zero
// is raised to "1 min".
QString Verbindungshinweis::letzteVerbindungText(std::int64_t m)
{
    if (m < 0)
        return {};
    const QString anfang = QStringLiteral("Letzte Verbindung:  vor ");
    if (m >= 2881) {
        QString text = anfang + QString::number(m / 1440) + QStringLiteral(" Tagen");
        if (const std::int64_t stunden = m % 1440 / 60; stunden > 0)
            text += QStringLiteral(" und %1 h").arg(stunden);
        return text;
    }
    if (m >= 61) {
        QString text = anfang + QString::number(m / 60) + QStringLiteral(" h");
        if (m % 60 > 0)
            text += QStringLiteral(", %1 min").arg(m % 60);
        return text;
    }
    return anfang + QString::number(std::max<std::int64_t>(m, 1)) + QStringLiteral(" min");
}

Verbindungshinweis Verbindungshinweis::erstellen(const QString& verbindungsname, const QString& zieltarif,
                                                 const QString& internettarif, Erkennungsdaten& daten,
                                                 const QDateTime& jetzt)
{
    Verbindungshinweis h;
    h.txtConn = verbindungsname;
    // The target's tariff wins. Only an empty tariff or "Don't record" falls back to the Internet
    // tariff's allowance.
    if (!zieltarif.isEmpty() && zieltarif != Verbindungsziele::NichtAufzeichnen) {
        h.txtZone = zonentext(zieltarif);
    } else if (!internettarif.isEmpty()) {
        const auto kontingent = daten.freikontingent(internettarif);
        // A database error or a tariff without an allowance leaves the zone line empty.
        if (kontingent.ok() && kontingent->has_value())
            h.txtZone = kontingenttext(**kontingent);
    }
    const auto ende = daten.letzteVerbindungEnde(verbindungsname);
    // A failed read, no stored end or an invalid time leaves the last-connection line empty.
    if (ende.ok() && ende->has_value() && (*ende)->isValid()) {
        const std::int64_t sekunden = (*ende)->secsTo(jetzt);
        // A later end than now (clock set back) shows nothing.
        h.txtLetzteVerbindung = letzteVerbindungText(sekunden < 0 ? -1 : sekunden / 60);
    }
    return h;
}

} // namespace tarimon
