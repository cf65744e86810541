/*
 * Answers the recording's questions about stored connections with SQL on the connection database.
 * Each method opens its own read-only handle with the stored path, connect string and options, and
 * runs one query. A failure to open or to query becomes the returned error. The sums treat a Null
 * result as zero. Auto-run rows are read through autostartLesen, which autostartzeilen may run a
 * second time after the builder has added a missing table.
 */
#include "service/recording/DatenbankAufzeichnungsdaten.h"

#include "common/datenbank/Datenbank.h"

namespace tarimon {

DatenbankAufzeichnungsdaten::DatenbankAufzeichnungsdaten(QString pfad, QString verbindung, Datenbankoptionen optionen,
                                                         std::function<bool()> tabellenAnlegen)
    : m_pfad(std::move(pfad)), m_verbindung(std::move(verbindung)), m_optionen(std::move(optionen)),
      m_tabellenAnlegen(std::move(tabellenAnlegen))
{
}

Ergebnis<Tagessumme> DatenbankAufzeichnungsdaten::summeHeute()
{
    auto db = Datenbank::oeffnen(m_pfad, Oeffnungsart::NurLesen, m_verbindung, m_optionen);
    if (!db.ok())
        return db.fehler();
    // Today's finished connections are those whose Beginn text starts with today's date and that
    // have an Ende.
    auto zeilen = db->abfrage(QStringLiteral(
        "SELECT Sum(Verbindungen.Gebühren) AS Gebühren, Sum(Verbindungen.Dauer) AS Dauer From Verbindungen "
        "WHERE (Beginn Like Date() & \"*\") AND (Ende Is Not Null);"));
    if (!zeilen.ok())
        return zeilen.fehler();
    Tagessumme summe;
    // With no row, both sums keep their defaults.
    if (zeilen->eof())
        return summe;
    const auto gebuehren = zeilen->feld(QStringLiteral("Gebühren"));
    const auto dauer = zeilen->feld(QStringLiteral("Dauer"));
    // A Sum over no matching rows is Null, so the default stays; a field that cannot be read is
    // skipped rather than reported.
    if (gebuehren.ok() && !gebuehren->istNull())
        summe.gebuehren = gebuehren->geld();
    if (dauer.ok() && !dauer->istNull())
        summe.dauer = static_cast<std::int32_t>(dauer->ganzzahl());
    return summe;
}

Ergebnis<Geld> DatenbankAufzeichnungsdaten::summeZwischen(const QDate& von, const QDate& bis)
{
    auto db = Datenbank::oeffnen(m_pfad, Oeffnungsart::NurLesen, m_verbindung, m_optionen);
    if (!db.ok())
        return db.fehler();
    // Only connections with an Ende count, and both dates are passed as parameters.
    const auto summe = db->wert(QStringLiteral("SELECT Sum(Verbindungen.Gebühren) AS Gebühren From Verbindungen "
                                               "WHERE (Beginn BETWEEN ? AND ?) AND (Ende Is Not Null);"),
                                {Wert(von), Wert(bis)});
    if (!summe.ok())
        return summe.fehler();
    return summe->istNull() ? Geld() : summe->geld();
}

Ergebnis<Geld> DatenbankAufzeichnungsdaten::summeImMonat(int monat, int jahr)
{
    auto db = Datenbank::oeffnen(m_pfad, Oeffnungsart::NurLesen, m_verbindung, m_optionen);
    if (!db.ok())
        return db.fehler();
    // Unlike the other two sums, this one does not require an Ende, so connections still open in
    // that month count as well.
    const auto summe = db->wert(QStringLiteral("SELECT Sum(Verbindungen.Gebühren) AS Gebühren From Verbindungen "
                                               "WHERE (Month(Verbindungen.Beginn) = ?) AND "
                                               "(Year(Verbindungen.Beginn) = ?);"),
                                {Wert(monat), Wert(jahr)});
    if (!summe.ok())
        return summe.fehler();
    return summe->istNull() ? Geld() : summe->geld();
}

Ergebnis<QList<Autostartzeile>> DatenbankAufzeichnungsdaten::autostartzeilen(const QString& verbindung)
{
    auto zeilen = autostartLesen(verbindung);
    // An older database may lack the table: it is built, and asked again once.
    const bool tabelleFehlt = !zeilen.ok() && zeilen.fehlernummer() != fehlernr::Syntaxfehler &&
                              zeilen.fehlernummer() != fehlernr::DatenbankNichtGefunden;
    // The retry runs at most once. Without a builder, or when it returns false, the first error is
    // returned unchanged.
    if (tabelleFehlt && m_tabellenAnlegen && m_tabellenAnlegen())
        return autostartLesen(verbindung);
    return zeilen;
}

Ergebnis<QList<Autostartzeile>> DatenbankAufzeichnungsdaten::autostartLesen(const QString& verbindung)
{
    auto db = Datenbank::oeffnen(m_pfad, Oeffnungsart::NurLesen, m_verbindung, m_optionen);
    if (!db.ok())
        return db.fehler();
    auto zeilen = db->abfrage(QStringLiteral("SELECT * FROM [Ausführen] WHERE [Verbindung] = ?;"), {verbindung});
    if (!zeilen.ok())
        return zeilen.fehler();
    QList<Autostartzeile> ergebnis;
    // The rows are read already: a move fails only past the last one, where
    // eof() ends the loop.
    for (; !zeilen->eof(); (void)zeilen->naechsterDatensatz()) {
        Autostartzeile z;
        const auto programm = zeilen->feld(QStringLiteral("Programm"));
        const auto schalter = zeilen->feld(QStringLiteral("Startschalter"));
        const auto modus = zeilen->feld(QStringLiteral("Fenstermodus"));
        // A field that cannot be read becomes an empty text or 0 instead of failing the whole
        // list.
        z.Programm = programm.ok() ? programm->text() : QString();
        z.Startschalter = schalter.ok() ? schalter->text() : QString();
        z.Fenstermodus = modus.ok() ? static_cast<int>(modus->ganzzahl()) : 0;
        // Rows without a program name are dropped.
        if (!z.Programm.isEmpty())
            ergebnis.append(z);
    }
    return ergebnis;
}

} // namespace tarimon
