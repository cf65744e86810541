/*
 * Reads tariff data from the connection database for the tariff tree and the tariff engine: the
 * zones of a carrier, a zone's rate bands for weekdays or weekends, holiday names and the carrier
 * list. Each method opens the database read-only itself, with the stored path, connection name and
 * options, so the calls need no particular order and share no open handle. Row values pass through
 * feldOderNull, so a missing field reads like a null one. A failure to open the database or run a
 * query is returned as the method's error, not as an empty result.
 */
#include "service/tariffs/TarifdatenDatenbank.h"

#include "common/datenbank/Datenbank.h"

namespace tarimon::tarife {

namespace {

// Shared by tarifzone and tarifzonen so that zonenzeile reads both results the same way; a column
// added here must also be read there.
const QString ZonenFelder = QStringLiteral(
    "[Carriername], [Tarifzone], [Tariftyp], [Abrechnungsart], [BeginnSekundenGenau], [SchritteSekundenGenau], "
    "[Verbindungsgrundgebühr], [FeiertageWieWochenenden], [CallByCall], [Preselection], [DirectAccess]");

// Null numbers arrive as 0, as the engine always read them; only the base
// fee keeps its absence.
Wert feldOderNull(const Datensatzgruppe& satz, const QString& name)
{
    // A field the row lacks is treated like a null one, as an empty Wert.
    auto w = satz.feld(name);
    return w ? *w : Wert();
}

Tarifzonenzeile zonenzeile(const Datensatzgruppe& satz)
{
    Tarifzonenzeile z;
    z.Carriername = feldOderNull(satz, QStringLiteral("Carriername")).text();
    z.Tarifzone = feldOderNull(satz, QStringLiteral("Tarifzone")).text();
    z.Tariftyp = static_cast<int>(feldOderNull(satz, QStringLiteral("Tariftyp")).ganzzahl());
    z.Abrechnungsart = static_cast<int>(feldOderNull(satz, QStringLiteral("Abrechnungsart")).ganzzahl());
    z.BeginnSekundenGenau = feldOderNull(satz, QStringLiteral("BeginnSekundenGenau")).single();
    // The step field is read once for both its number and its null state, so a null step stays
    // distinct from a step of 0.
    const Wert schritte = feldOderNull(satz, QStringLiteral("SchritteSekundenGenau"));
    z.SchritteSekundenGenau = schritte.single();
    z.SchritteSekundenGenauNull = schritte.istNull();
    // Only a non-null base fee sets the optional; otherwise Verbindungsgrundgebühr stays unset.
    const Wert grund = feldOderNull(satz, QStringLiteral("Verbindungsgrundgebühr"));
    if (!grund.istNull())
        z.Verbindungsgrundgebühr = grund.geld();
    z.FeiertageWieWochenenden =
        static_cast<int>(feldOderNull(satz, QStringLiteral("FeiertageWieWochenenden")).ganzzahl());
    z.CallByCall = static_cast<int>(feldOderNull(satz, QStringLiteral("CallByCall")).ganzzahl());
    z.Preselection = static_cast<int>(feldOderNull(satz, QStringLiteral("Preselection")).ganzzahl());
    z.DirectAccess = static_cast<int>(feldOderNull(satz, QStringLiteral("DirectAccess")).ganzzahl());
    return z;
}

QString tabelleDer(Tariftage tage)
{
    // Werktage reads the weekday table; every other day kind reads the weekend table.
    return tage == Tariftage::Werktage ? QStringLiteral("[Tarifzeiten Werktage]")
                                       : QStringLiteral("[Tarifzeiten Wochenenden]");
}

Tarifband bandzeile(const Datensatzgruppe& satz)
{
    Tarifband b;
    b.Beginn = static_cast<int>(feldOderNull(satz, QStringLiteral("Beginn")).ganzzahl());
    b.Ende = static_cast<int>(feldOderNull(satz, QStringLiteral("Ende")).ganzzahl());
    b.Tarifzeit = feldOderNull(satz, QStringLiteral("Tarifzeit")).text();
    b.Gebühren = feldOderNull(satz, QStringLiteral("Gebühren")).geld();
    b.Zeiteinheit = feldOderNull(satz, QStringLiteral("Zeiteinheit")).single();
    return b;
}

} // namespace

// Only stores the path, connection name and options; nothing is opened until a query runs.
TarifdatenDatenbank::TarifdatenDatenbank(QString verbindungsdatenbank, QString verbindung, Datenbankoptionen optionen)
    : m_pfad(std::move(verbindungsdatenbank)), m_verbindung(std::move(verbindung)), m_optionen(optionen)
{
}

Ergebnis<std::optional<Tarifzonenzeile>> TarifdatenDatenbank::tarifzone(const QString& carrier, const QString& zone)
{
    auto db = Datenbank::oeffnen(m_pfad, Oeffnungsart::NurLesen, m_verbindung, m_optionen);
    if (!db)
        return db.fehler();
    auto satz = db->abfrage(QStringLiteral("SELECT ") + ZonenFelder +
                                QStringLiteral(" FROM Tarifzonen WHERE [Carriername]=? AND [Tarifzone]=?;"),
                            {carrier, zone});
    if (!satz)
        return satz.fehler();
    // No row for the carrier and zone gives an empty optional; otherwise the row the cursor stands
    // on first is used.
    if (satz->eof())
        return std::optional<Tarifzonenzeile>();
    return std::optional<Tarifzonenzeile>(zonenzeile(*satz));
}

Ergebnis<std::optional<Tarifband>> TarifdatenDatenbank::tarifband(Tariftage tage, const QString& carrier,
                                                                  const QString& zone, int stunde)
{
    auto db = Datenbank::oeffnen(m_pfad, Oeffnungsart::NurLesen, m_verbindung, m_optionen);
    if (!db)
        return db.fehler();
    // A band covers hours from Beginn up to, but not including, Ende: for example, stunde 18
    // matches Beginn 18 with Ende 20, but not Beginn 9 with Ende 18.
    auto satz = db->abfrage(
        QStringLiteral("SELECT [Beginn], [Ende], [Tarifzeit], [Gebühren], [Zeiteinheit] FROM ") + tabelleDer(tage) +
            QStringLiteral(" WHERE [Carriername]=? AND [Tarifzone]=? AND [Beginn]<=? AND [Ende]>?;"),
        {carrier, zone, stunde, stunde});
    if (!satz)
        return satz.fehler();
    if (satz->eof())
        return std::optional<Tarifband>();
    return std::optional<Tarifband>(bandzeile(*satz));
}

Ergebnis<QList<Tarifband>> TarifdatenDatenbank::tarifbaender(Tariftage tage, const QString& carrier,
                                                             const QString& zone)
{
    auto db = Datenbank::oeffnen(m_pfad, Oeffnungsart::NurLesen, m_verbindung, m_optionen);
    if (!db)
        return db.fehler();
    // All bands of the zone, by start hour; an unknown carrier or zone gives an empty list, not an
    // error.
    auto satz = db->abfrage(QStringLiteral("SELECT [Beginn], [Ende], [Tarifzeit], [Gebühren], [Zeiteinheit] FROM ") +
                                tabelleDer(tage) +
                                QStringLiteral(" WHERE [Carriername]=? AND [Tarifzone]=? ORDER BY [Beginn];"),
                            {carrier, zone});
    if (!satz)
        return satz.fehler();
    QList<Tarifband> liste;
    // The rows are read already: a move fails only past the last one, where
    // eof() ends the loop.
    for (; !satz->eof(); (void)satz->naechsterDatensatz())
        liste.append(bandzeile(*satz));
    return liste;
}

Ergebnis<std::optional<QString>> TarifdatenDatenbank::feiertag(const QDate& tag)
{
    auto db = Datenbank::oeffnen(m_pfad, Oeffnungsart::NurLesen, m_verbindung, m_optionen);
    if (!db)
        return db.fehler();
    auto w = db->wert(QStringLiteral("SELECT [Feiertag] FROM Feiertage WHERE Feiertage.Datum = ?;"), {Wert(tag)});
    if (!w)
        return w.fehler();
    // A null value gives an empty optional; Tagtypbestimmung also treats an empty name as no
    // holiday.
    if (w->istNull())
        return std::optional<QString>();
    return std::optional<QString>(w->text());
}

Ergebnis<QList<Carrierzeile>> TarifdatenDatenbank::carrierliste()
{
    auto db = Datenbank::oeffnen(m_pfad, Oeffnungsart::NurLesen, m_verbindung, m_optionen);
    if (!db)
        return db.fehler();
    auto satz =
        db->abfrage(QStringLiteral("SELECT [Carriername], [Netzkennzahl] FROM Carrier ORDER BY [Carriername];"));
    if (!satz)
        return satz.fehler();
    QList<Carrierzeile> liste;
    // The rows are read already: a move fails only past the last one, where
    // eof() ends the loop.
    for (; !satz->eof(); (void)satz->naechsterDatensatz())
        liste.append({feldOderNull(*satz, QStringLiteral("Carriername")).text(),
                      feldOderNull(*satz, QStringLiteral("Netzkennzahl")).text()});
    return liste;
}

Ergebnis<QList<Tarifzonenzeile>> TarifdatenDatenbank::tarifzonen(const QString& carrier)
{
    auto db = Datenbank::oeffnen(m_pfad, Oeffnungsart::NurLesen, m_verbindung, m_optionen);
    if (!db)
        return db.fehler();
    auto satz =
        db->abfrage(QStringLiteral("SELECT ") + ZonenFelder +
                        QStringLiteral(" FROM Tarifzonen WHERE [Carriername]=? ORDER BY [Tariftyp], [Tarifzone];"),
                    {carrier});
    if (!satz)
        return satz.fehler();
    QList<Tarifzonenzeile> liste;
    // The rows are read already: a move fails only past the last one, where
    // eof() ends the loop.
    for (; !satz->eof(); (void)satz->naechsterDatensatz())
        liste.append(zonenzeile(*satz));
    return liste;
}

} // namespace tarimon::tarife
