#include "service/core/Tagespruefung.h"

namespace tarimon {

namespace {

bool istWochenende(const QDate& tag)
{
    return tag.dayOfWeek() >= Qt::Saturday;
}

bool weihnachtszeit(const QDate& tag)
{
    return tag.month() == 12 && tag.day() >= 27 && tag.day() <= 30;
}

} // namespace

Tagespruefung::Tagespruefung(Land land, Feiertagsabfrage abfrage) : m_land(land), m_abfrage(std::move(abfrage))
{
}

Tagesart Tagespruefung::bestimmen(const QDate& tag) const
{
    if (m_abfrage) {
        if (const auto name = m_abfrage(tag)) {
            QString n = *name;
            if (n.startsWith(QStringLiteral("der ")))
                n.remove(0, 4);
            return {3, QStringLiteral("Feiertag (") + n + u')'};
        }
    }
    if (m_land == Land::Deutschland && weihnachtszeit(tag)) {
        // Telephone companies charge the days between Christmas and New Year
        // apart: weekends like holidays, weekdays with their own type 5, the
        // same type the tariff lookup gives them.
        if (istWochenende(tag))
            return {3, QStringLiteral("Wochenende in der Weihnachtszeit")};
        return {5, QStringLiteral("Werktag in der Weihnachtszeit")};
    }
    return {istWochenende(tag) ? 2 : 1, QString()};
}

bool Tagespruefung::pruefen(const QDate& heute, bool startLaeuft, Tagesart& art)
{
    if (startLaeuft || heute == m_gemerkt)
        return false;
    art = bestimmen(heute);
    m_gemerkt = heute;
    return true;
}

void Tagespruefung::beimStartPruefen(const QDate& heute, Tagesart& art)
{
    m_gemerkt = QDate();
    pruefen(heute, false, art);
}

} // namespace tarimon
