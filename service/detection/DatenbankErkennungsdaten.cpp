// What connection detection reads, from the database files.
#include "service/detection/DatenbankErkennungsdaten.h"

#include "common/datenbank/Datenbank.h"

#include <QSet>

namespace tarimon {

// Keeps paths, password and options; each query below opens its own read-only handle.
DatenbankErkennungsdaten::DatenbankErkennungsdaten(QString tarifdatenbank, QString verbindungsdatenbank,
                                                   QString verbindungsKennwort, Datenbankoptionen optionen)
    : m_tarifdatenbank(std::move(tarifdatenbank)), m_verbindungsdatenbank(std::move(verbindungsdatenbank)),
      m_verbindungsKennwort(std::move(verbindungsKennwort)), m_optionen(std::move(optionen)),
      m_tarife(m_tarifdatenbank, {}, {}, m_optionen)
{
}

namespace {

// The `Providername` of every row, each once.
Ergebnis<QStringList> providernamenLesen(Datenbank& db, const QString& sql, const Parameter& parameter = {})
{
    // A failing query returns its error unchanged.
    auto satz = db.abfrage(sql, parameter);
    if (!satz.ok())
        return satz.fehler();
    QStringList namen;
    // The rows are read already: a move fails only past the last one, where
    // eof() ends the loop.
    for (; !satz->eof(); (void)satz->naechsterDatensatz()) {
        // A field that cannot be read ends the reading with its error; names gathered so far are
        // dropped.
        auto name = satz->feld(QStringLiteral("Providername"));
        if (!name.ok())
            return name.fehler();
        // A tariff with several dial-in numbers is listed once.
        if (!name->istNull() && !namen.contains(name->text()))
            namen.append(name->text());
    }
    return namen;
}

} // namespace

Ergebnis<QStringList> DatenbankErkennungsdaten::providernamen(const QString& sql, const Parameter& parameter)
{
    // The tariff database is opened without a password, read-only.
    auto db = Datenbank::oeffnen(m_tarifdatenbank, Oeffnungsart::NurLesen, {}, m_optionen);
    if (!db.ok())
        return db.fehler();
    return providernamenLesen(*db, sql, parameter);
}

Ergebnis<QStringList> DatenbankErkennungsdaten::providerDesLandes(Land land)
{
    // The country is passed as its integer value.
    return providernamen(QStringLiteral("SELECT [Providername] FROM [Provider] WHERE [Land]=? "
                                        "ORDER BY [Providername];"),
                         {Wert(static_cast<int>(land))});
}

Ergebnis<QStringList> DatenbankErkennungsdaten::providerMitEinwahlnummer(const QString& nummer)
{
    return providernamen(QStringLiteral("SELECT [Providername] FROM [Providereinwähldaten] "
                                        "WHERE [Einwählnummer]=? ORDER BY [Providername];"),
                         {nummer});
}

Ergebnis<QStringList> DatenbankErkennungsdaten::providerOhneEinwahlnummern()
{
    // One handle serves both queries.
    auto db = Datenbank::oeffnen(m_tarifdatenbank, Oeffnungsart::NurLesen, {}, m_optionen);
    if (!db.ok())
        return db.fehler();
    auto alle =
        providernamenLesen(*db, QStringLiteral("SELECT [Providername] FROM [Provider] ORDER BY [Providername];"));
    if (!alle.ok())
        return alle;
    auto mit = providernamenLesen(*db, QStringLiteral("SELECT [Providername] FROM [Providereinwähldaten];"));
    if (!mit.ok())
        return mit;
    // Names compare as the database compares them: without regard to case.
    QSet<QString> vergeben;
    // Example: "Surfnet" in Provider and "SURFNET" in Providereinwähldaten fold to the same key,
    // so "Surfnet" is left out of the result.
    for (const QString& name : *mit)
        vergeben.insert(name.toCaseFolded());
    QStringList ohne;
    for (const QString& name : *alle) {
        if (!vergeben.contains(name.toCaseFolded()))
            ohne.append(name);
    }
    // Keeps the alphabetical order of the first query.
    return ohne;
}

Ergebnis<bool> DatenbankErkennungsdaten::enthaeltTelefongebuehren(const QString& provider)
{
    // An unknown provider gives false, not an error.
    auto zeile = m_tarife.provider(provider);
    if (!zeile.ok())
        return zeile.fehler();
    return zeile->has_value() && (*zeile)->EnthältTelefongebühren != 0;
}

Ergebnis<std::optional<Freikontingent>> DatenbankErkennungsdaten::freikontingent(const QString& provider)
{
    // An unknown provider gives an empty optional; a missing Übrig counts as 0, and the byte
    // counts stay at their defaults when their fields are NULL.
    auto zeile = m_tarife.provider(provider);
    if (!zeile.ok())
        return zeile.fehler();
    if (!zeile->has_value())
        return std::optional<Freikontingent>();
    const tarife::Providerzeile& p = **zeile;
    Freikontingent k;
    k.freisekunden = p.Freisekunden;
    k.uebrigSekunden = p.Übrig.value_or(0);
    // Byte counts are kept in Currency fields; only the whole bytes count.
    if (p.DatenvolumenZeitraumKontingentBytes)
        k.kontingentBytes = p.DatenvolumenZeitraumKontingentBytes->fix();
    if (p.DatenvolumenZeitraumAngefallenBytes)
        k.angefallenBytes = p.DatenvolumenZeitraumAngefallenBytes->fix();
    k.datenvolumenBasis = p.DatenvolumenBasis;
    return std::optional<Freikontingent>(k);
}

Ergebnis<std::optional<QDateTime>> DatenbankErkennungsdaten::letzteVerbindungEnde(const QString& verbindungsname)
{
    // The connection database is opened read-only with its password.
    auto db = Datenbank::oeffnen(m_verbindungsdatenbank, Oeffnungsart::NurLesen, m_verbindungsKennwort, m_optionen);
    if (!db.ok())
        return db.fehler();
    auto ende = db->wert(QStringLiteral("SELECT Max(Verbindungen.Ende) AS [V] FROM Verbindungen "
                                        "WHERE Verbindungen.Verbindung=?;"),
                         {verbindungsname});
    if (!ende.ok())
        return ende.fehler();
    // Max over no matching rows yields NULL, so a name never connected gives an empty optional.
    if (ende->istNull())
        return std::optional<QDateTime>();
    return std::optional<QDateTime>(ende->datum());
}

} // namespace tarimon
