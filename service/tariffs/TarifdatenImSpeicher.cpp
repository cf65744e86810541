// Tariff tables and holidays held in memory.
#include "service/tariffs/TarifdatenImSpeicher.h"

#include <algorithm>

namespace tarimon::tarife {

namespace {
// The tables are compared like the database does with its general sort order:
// names match without regard to case.
bool gleich(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
} // namespace

void TarifdatenImSpeicher::carrierHinzufuegen(const QString& name, const QString& netzkennzahl)
{
    // Duplicates are kept, so a carrier added twice is listed twice by carrierliste.
    m_carrier.append({name, netzkennzahl});
}

void TarifdatenImSpeicher::zoneHinzufuegen(const Tarifzonenzeile& zeile)
{
    m_zonen.append(zeile);
}

void TarifdatenImSpeicher::bandHinzufuegen(Tariftage tage, const QString& carrier, const QString& zone,
                                           const Tarifband& band)
{
    m_baender.append({tage, carrier, zone, band});
}

void TarifdatenImSpeicher::feiertagHinzufuegen(const QDate& tag, const QString& name)
{
    // A second holiday for the same date replaces the first; only the last name added is answered.
    m_feiertage.insert(tag, name);
}

void TarifdatenImSpeicher::fehlerSetzen(std::optional<Fehler> fehler)
{
    m_fehler = std::move(fehler);
}

Ergebnis<std::optional<Tarifzonenzeile>> TarifdatenImSpeicher::tarifzone(const QString& carrier, const QString& zone)
{
    // The error is checked before any table, so while it is set even filled tables answer only
    // with it.
    if (m_fehler)
        return *m_fehler;
    for (const auto& z : m_zonen) {
        // The first matching row in insertion order wins: a duplicate zone added later is never
        // found here, but tarifzonen still lists it.
        if (gleich(z.Carriername, carrier) && gleich(z.Tarifzone, zone))
            return std::optional<Tarifzonenzeile>(z);
    }
    return std::optional<Tarifzonenzeile>();
}

Ergebnis<std::optional<Tarifband>> TarifdatenImSpeicher::tarifband(Tariftage tage, const QString& carrier,
                                                                   const QString& zone, int stunde)
{
    if (m_fehler)
        return *m_fehler;
    for (const auto& b : m_baender) {
        // The hour range is half-open: a band with Beginn 8 and Ende 18 answers stunde 8 to 17,
        // and stunde 18 goes on to the next band. Among overlapping bands the one added first
        // wins. A band with Beginn >= Ende matches no hour.
        if (b.tage == tage && gleich(b.carrier, carrier) && gleich(b.zone, zone) && b.band.Beginn <= stunde &&
            b.band.Ende > stunde)
            return std::optional<Tarifband>(b.band);
    }
    return std::optional<Tarifband>();
}

Ergebnis<QList<Tarifband>> TarifdatenImSpeicher::tarifbaender(Tariftage tage, const QString& carrier,
                                                              const QString& zone)
{
    if (m_fehler)
        return *m_fehler;
    QList<Tarifband> liste;
    // Unlike tarifband, no hour filter applies, so bands no hour would find are listed too.
    for (const auto& b : m_baender) {
        if (b.tage == tage && gleich(b.carrier, carrier) && gleich(b.zone, zone))
            liste.append(b.band);
    }
    // stable_sort keeps bands with equal Beginn in the order they were added.
    std::stable_sort(liste.begin(), liste.end(),
                     [](const Tarifband& a, const Tarifband& b) { return a.Beginn < b.Beginn; });
    return liste;
}

Ergebnis<std::optional<QString>> TarifdatenImSpeicher::feiertag(const QDate& tag)
{
    if (m_fehler)
        return *m_fehler;
    const auto it = m_feiertage.constFind(tag);
    if (it == m_feiertage.cend())
        return std::optional<QString>();
    return std::optional<QString>(*it);
}

Ergebnis<QList<Carrierzeile>> TarifdatenImSpeicher::carrierliste()
{
    if (m_fehler)
        return *m_fehler;
    // The sort works on a copy, so the stored insertion order stays as it was.
    QList<Carrierzeile> liste = m_carrier;
    std::stable_sort(liste.begin(), liste.end(), [](const Carrierzeile& a, const Carrierzeile& b) {
        return a.Carriername.compare(b.Carriername, Qt::CaseInsensitive) < 0;
    });
    return liste;
}

Ergebnis<QList<Tarifzonenzeile>> TarifdatenImSpeicher::tarifzonen(const QString& carrier)
{
    if (m_fehler)
        return *m_fehler;
    QList<Tarifzonenzeile> liste;
    for (const auto& z : m_zonen) {
        if (gleich(z.Carriername, carrier))
            liste.append(z);
    }
    // Tariftyp is compared as a number, so type 1 comes before 10 and 10 before 100. Zones of the
    // same type follow by name, ignoring case.
    std::stable_sort(liste.begin(), liste.end(), [](const Tarifzonenzeile& a, const Tarifzonenzeile& b) {
        if (a.Tariftyp != b.Tariftyp)
            return a.Tariftyp < b.Tariftyp;
        return a.Tarifzone.compare(b.Tarifzone, Qt::CaseInsensitive) < 0;
    });
    return liste;
}

} // namespace tarimon::tarife
