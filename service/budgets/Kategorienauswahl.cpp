#include "service/budgets/Kategorienauswahl.h"

#include <QSet>

namespace tarimon {

namespace {
const QString Trenner = QStringLiteral(", ");
} // namespace

bool Kategorienauswahl::enthaelt(const QString& gespeichert, const QString& kategorie)
{
    if (kategorie.isEmpty())
        return false;
    // Names are joined by ", ": framed by it, a whole name is found and a
    // part of a name is not ("Arbeit" is not in "Hausarbeit").
    return (Trenner + gespeichert + Trenner).contains(Trenner + kategorie + Trenner, Qt::CaseInsensitive);
}

void Kategorienauswahl::laden(Kategorienquelle* quelle, const QString& verbindungsname, bool vorauswaehlen)
{
    if (!quelle)
        return;
    const auto namen = quelle->kategorien();
    if (!namen.ok())
        return; // the list stays as it is
    m_eintraege.clear();
    for (const QString& n : *namen)
        m_eintraege.append({n, false});

    if (!vorauswaehlen || verbindungsname.isEmpty() || verbindungsname.contains(u'"') || m_eintraege.isEmpty())
        return;
    const auto frueher = quelle->kategorienDerLetztenTage(verbindungsname);
    if (!frueher.ok())
        return;
    const qsizetype n = frueher->size();
    if (n <= 1)
        return;
    for (Eintrag& e : m_eintraege) {
        qsizetype mit = 0;
        for (const QString& gespeichert : *frueher)
            mit += enthaelt(gespeichert, e.name) ? 1 : 0;
        e.angekreuzt = 2 * mit > n; // more than half: 3 of 5 ticks, 2 of 5 does not
    }
}

void Kategorienauswahl::aktualisieren(Kategorienquelle* quelle)
{
    if (!quelle)
        return;
    const auto namen = quelle->kategorien();
    if (!namen.ok())
        return;
    const QStringList vorher = angekreuzte();
    const QSet<QString> angekreuzt(vorher.begin(), vorher.end());
    m_eintraege.clear();
    for (const QString& n : *namen)
        m_eintraege.append({n, angekreuzt.contains(n)});
}

void Kategorienauswahl::umschalten(int index)
{
    if (index >= 0 && index < m_eintraege.size())
        m_eintraege[index].angekreuzt = !m_eintraege[index].angekreuzt;
}

QStringList Kategorienauswahl::angekreuzte() const
{
    QStringList namen;
    for (const Eintrag& e : m_eintraege) {
        if (e.angekreuzt)
            namen << e.name;
    }
    return namen;
}

} // namespace tarimon
