// Internet tariffs and connection records held in memory.
#include "service/tariffs/InternettarifdatenImSpeicher.h"

#include <algorithm>

namespace tarimon::tarife {

namespace {
bool gleich(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
} // namespace

void InternettarifdatenImSpeicher::providerHinzufuegen(const Providerzeile& zeile)
{
    m_provider.append(zeile);
}

// Bands are kept in the order added, and providerband returns the first band that matches, so an
// earlier band hides any later band that overlaps it.
void InternettarifdatenImSpeicher::bandHinzufuegen(Tariftage tage, const QString& name, const Providerband& band)
{
    m_baender.append({tage, name, band});
}

void InternettarifdatenImSpeicher::verbindungHinzufuegen(const Verbindungszeile& zeile)
{
    m_verbindungen.append(zeile);
}

// The read error is checked first in every query and write, so while it is set it wins over the
// write error.
void InternettarifdatenImSpeicher::fehlerSetzen(std::optional<Fehler> fehler)
{
    m_fehler = std::move(fehler);
}

void InternettarifdatenImSpeicher::schreibfehlerSetzen(std::optional<Fehler> fehler)
{
    m_schreibfehler = std::move(fehler);
}

// Scans the rows in the order they were added and returns the first name that matches. It does not
// look at m_fehler, so a test can still inspect the rows after setting a read error.
std::optional<Providerzeile> InternettarifdatenImSpeicher::zeile(const QString& name) const
{
    for (const auto& p : m_provider) {
        if (gleich(p.Providername, name))
            return p;
    }
    return std::nullopt;
}

Ergebnis<std::optional<Providerzeile>> InternettarifdatenImSpeicher::provider(const QString& name)
{
    if (m_fehler)
        return *m_fehler;
    return zeile(name);
}

Ergebnis<std::optional<Providerband>> InternettarifdatenImSpeicher::providerband(Tariftage tage, const QString& name,
                                                                                 int stunde)
{
    if (m_fehler)
        return *m_fehler;
    for (const auto& b : m_baender) {
        // The hour range is half-open. A band with Beginn 8 and Ende 18 answers stunde 8 to 17,
        // and stunde 18 goes on to the next band or to nothing.
        if (b.tage == tage && gleich(b.name, name) && b.band.Beginn <= stunde && b.band.Ende > stunde)
            return std::optional<Providerband>(b.band);
    }
    return std::optional<Providerband>();
}

Ergebnis<QList<Providerzeile>> InternettarifdatenImSpeicher::providerMitAbrechnungszeitraum()
{
    if (m_fehler)
        return *m_fehler;
    QList<Providerzeile> liste;
    for (const auto& p : m_provider) {
        // The test is whether each optional is engaged, not its value, so a Freisekunden of 0
        // still puts the row in the list.
        if (p.Freisekunden || p.NächsterAbschlusstermin)
            liste.append(p);
    }
    // A stable sort keeps the order of addition for names that differ only in case.
    std::stable_sort(liste.begin(), liste.end(), [](const Providerzeile& a, const Providerzeile& b) {
        return a.Providername.compare(b.Providername, Qt::CaseInsensitive) < 0;
    });
    return liste;
}

Erfolg InternettarifdatenImSpeicher::providerFortschreiben(const QString& name, const Providerfortschreibung& aenderung)
{
    // Both error checks return before any row is touched, so a failed write changes no field and
    // does not raise m_schreibvorgaenge.
    if (m_fehler)
        return *m_fehler;
    if (m_schreibfehler)
        return *m_schreibfehler;
    // Only the first matching row is changed. Empty fields in aenderung keep the stored value, and
    // the counter rises once per successful write.
    for (auto& p : m_provider) {
        if (!gleich(p.Providername, name))
            continue;
        if (aenderung.Abschlusstag)
            p.Abschlusstag = aenderung.Abschlusstag;
        if (aenderung.NächsterAbschlusstermin)
            p.NächsterAbschlusstermin = aenderung.NächsterAbschlusstermin;
        if (aenderung.Übrig)
            p.Übrig = aenderung.Übrig;
        if (aenderung.DatenvolumenZeitraumAngefallenBytes)
            p.DatenvolumenZeitraumAngefallenBytes = aenderung.DatenvolumenZeitraumAngefallenBytes;
        ++m_schreibvorgaenge;
        return {};
    }
    return Fehler{fehlernr::KeinAktuellerDatensatz, QStringLiteral("Kein aktueller Datensatz.")};
}

Ergebnis<Geld> InternettarifdatenImSpeicher::providergebuehrenSeit(const QString& name, const QDate& ab)
{
    if (m_fehler)
        return *m_fehler;
    Geld summe;
    for (const auto& v : m_verbindungen) {
        // Only the date part of Beginn is compared. A connection begun at 23:59 on the day before
        // `ab` is left out, while one begun at 00:00 on `ab` counts.
        if (gleich(v.Provider, name) && v.Beginn.date() >= ab)
            summe += v.Providergebühren;
    }
    return summe;
}

Ergebnis<Geld> InternettarifdatenImSpeicher::datenvolumenSeit(const QString& name, const QDate& ab,
                                                              Volumenumfang umfang)
{
    if (m_fehler)
        return *m_fehler;
    Geld summe;
    for (const auto& v : m_verbindungen) {
        if (!gleich(v.Provider, name) || v.Beginn.date() < ab)
            continue;
        switch (umfang) {
        case Volumenumfang::Empfangen:
            summe += v.DatenEmpfangen;
            break;
        case Volumenumfang::Gesendet:
            summe += v.DatenGesendet;
            break;
        case Volumenumfang::GesendetUndEmpfangen:
            summe += v.DatenGesendet + v.DatenEmpfangen;
            break;
        }
    }
    return summe;
}

Ergebnis<std::optional<std::int64_t>> InternettarifdatenImSpeicher::dauersumme(const QString& name)
{
    if (m_fehler)
        return *m_fehler;
    // The sum starts empty and becomes a value at the first matching connection, so a tariff
    // without connections yields nothing rather than 0. Each Dauer is added into a 64-bit total.
    std::optional<std::int64_t> summe;
    for (const auto& v : m_verbindungen) {
        if (gleich(v.Provider, name))
            summe = summe.value_or(0) + v.Dauer;
    }
    return summe;
}

Erfolg InternettarifdatenImSpeicher::grundgebuehrEintragen(const Grundgebuehrzeile& zeile)
{
    if (m_fehler)
        return *m_fehler;
    if (m_schreibfehler)
        return *m_schreibfehler;
    // The duplicate check compares Beginn across every connection, whatever its provider, and
    // rejects a clash before anything is appended.
    for (const auto& v : m_verbindungen) {
        if (v.Beginn == zeile.Beginn)
            return Fehler{fehlernr::DoppelterSchluessel, QStringLiteral("Doppelter Schlüssel.")};
    }
    // The new row takes only the base-fee fields. Dauer stays 0, and the byte fields keep their
    // defaults.
    Verbindungszeile v;
    v.Beginn = zeile.Beginn;
    v.Provider = zeile.Provider;
    v.Gebühren = zeile.Gebühren;
    v.Providergebühren = zeile.Providergebühren;
    v.Tarif = zeile.Tarif;
    m_verbindungen.append(v);
    ++m_schreibvorgaenge;
    return {};
}

Ergebnis<std::optional<Grundgebuehrzeile>> InternettarifdatenImSpeicher::verbindungMitBeginn(const QDateTime& beginn)
{
    if (m_fehler)
        return *m_fehler;
    // Matches on the exact Beginn. The Dauer and byte fields of the connection are not carried
    // into the returned row.
    for (const auto& v : m_verbindungen) {
        if (v.Beginn == beginn)
            return std::optional<Grundgebuehrzeile>(
                Grundgebuehrzeile{v.Beginn, v.Provider, v.Providergebühren, v.Gebühren, v.Tarif});
    }
    return std::optional<Grundgebuehrzeile>();
}

} // namespace tarimon::tarife
