/*
 * Builds the tray texts from plain values: a fixed tooltip phrase for each combination of watched
 * sources, menu captions with escaped ampersands, and a capped, sorted list of dial-up entries.
 */
#include "service/core/Trayanzeige.h"

#include <algorithm>

namespace tarimon::trayanzeige {

namespace {
constexpr int MaxTooltip = 63;
constexpr int MaxDfueEintraege = 80;
} // namespace

QString tooltip(bool modem, bool dfue, bool isdn, const QString& benutzerschluessel)
{
    QString quellen;
    if (modem) {
        if (dfue && isdn)
            quellen = QStringLiteral("DFÜ-Netzwerk, ISDN-CAPI und Ihr Modem");
        else if (dfue)
            quellen = QStringLiteral("das DFÜ-Netzwerk und Ihr Modem");
        else if (isdn)
            quellen = QStringLiteral("das ISDN-CAPI und Ihr Modem");
        else
            quellen = QStringLiteral("Ihr Modem");
    } else if (dfue && isdn) {
        quellen = QStringLiteral("das DFÜ-Netzwerk und das ISDN-CAPI");
    } else if (isdn) {
        quellen = QStringLiteral("das ISDN-CAPI");
    } else if (dfue) {
        quellen = QStringLiteral("das DFÜ-Netzwerk");
    }
    QString text =
        quellen.isEmpty() ? QStringLiteral("Tarimon - Im Leerlauf") : QStringLiteral("Tarimon - Überwacht ") + quellen;
    // The user key is appended before the cut, so a long key is the part that gets shortened.
    if (!benutzerschluessel.isEmpty())
        text += QStringLiteral(" - ") + benutzerschluessel;
    return text.left(MaxTooltip);
}

QString beschriftung(const QString& name)
{
    QString s = name;
    // "A&B" becomes "A&&B", which the menu shows as "A&B".
    s.replace(u'&', QStringLiteral("&&"));
    return s;
}

QStringList dfueEintraegeFuerMenue(const QStringList& eintraege)
{
    // The cap comes before sorting, so entries past the 80th in the platform's order are dropped
    // even if they would sort first.
    QStringList liste = eintraege.mid(0, MaxDfueEintraege);
    // By character code, as the menu always listed them, not by locale.
    std::sort(liste.begin(), liste.end(), [](const QString& a, const QString& b) { return a < b; });
    return liste;
}

} // namespace tarimon::trayanzeige
