/*
 * Writes one finished connection as a new row of Verbindungen and checks whether such a row
 * exists. hinzufuegen opens the file for writing, begins a transaction, adds a record, sets only
 * the fields that have a value, updates and commits. Any failing step returns its error at once,
 * with no commit. gespeichert counts the rows with the same Beginn and target, and matches a Null
 * Verbindung when the name is empty.
 */
#include "service/recording/DatenbankVerbindungsspeicher.h"

#include "common/datenbank/Datenbank.h"

namespace tarimon {

namespace {

// An empty optional becomes a Null Wert, which the write loop then skips.
template <typename T> Wert oderNull(const std::optional<T>& wert)
{
    return wert ? Wert(*wert) : Wert();
}

} // namespace

DatenbankVerbindungsspeicher::DatenbankVerbindungsspeicher(QString pfad, QString verbindung, Datenbankoptionen optionen)
    : m_pfad(std::move(pfad)), m_verbindung(std::move(verbindung)), m_optionen(std::move(optionen))
{
}

Erfolg DatenbankVerbindungsspeicher::hinzufuegen(const Verbindungsdatensatz& s)
{
    auto db = Datenbank::oeffnen(m_pfad, Oeffnungsart::Schreiben, m_verbindung, m_optionen);
    if (!db.ok())
        return db.fehler();
    // The transaction begins before the table is opened, so the new row and the commit form one
    // unit.
    if (Erfolg e = db->transaktionBeginnen(); !e.ok())
        return e;
    auto tabelle = db->tabelleOeffnen(QStringLiteral("Verbindungen"));
    if (!tabelle.ok())
        return tabelle.fehler();
    if (Erfolg e = tabelle->neu(); !e.ok())
        return e;
    // Fields a row leaves empty stay Null; the order is the one the record
    // was always filled in.
    const std::pair<const char*, Wert> felder[] = {
        {"Providergebühren", oderNull(s.Providergebühren)},
        {"Provider", oderNull(s.Provider)},
        {"Beginn", Wert(s.Beginn)},
        {"Ende", Wert(s.Ende)},
        {"Gebühren", Wert(s.Gebühren)},
        {"Telefongebühren", Wert(s.Telefongebühren)},
        {"DauerStr", Wert(s.DauerStr)},
        {"Dauer", Wert(static_cast<int>(s.Dauer))},
        {"DatenEmpfangen", oderNull(s.DatenEmpfangen)},
        {"DatenGesendet", oderNull(s.DatenGesendet)},
        {"DatenGesamt", oderNull(s.DatenGesamt)},
        {"Kategorien", oderNull(s.Kategorien)},
        {"Einheiten", Wert::integer(s.Einheiten)},
        {"Tarifzone", oderNull(s.Tarifzone)},
        {"Carriername", oderNull(s.Carriername)},
        {"IP-Adresse", oderNull(s.IPAdresse)},
        {"Verbindung", oderNull(s.Verbindung)},
        {"Tarif", oderNull(s.Tarif)},
        {"Kommentar", oderNull(s.Kommentar)},
    };
    for (const auto& [name, wert] : felder) {
        // Skipping a Null value leaves that field unset in the new record instead of writing Null
        // into it explicitly.
        if (wert.istNull())
            continue;
        if (Erfolg e = tabelle->setzen(QString::fromUtf8(name), wert); !e.ok())
            return e;
    }
    if (Erfolg e = tabelle->aktualisieren(); !e.ok())
        return e; // 3022 for a Beginn taken already; the transaction is rolled back on close
    return db->transaktionBestaetigen();
}

Ergebnis<bool> DatenbankVerbindungsspeicher::gespeichert(const QDateTime& beginn, const QString& verbindung)
{
    auto db = Datenbank::oeffnen(m_pfad, Oeffnungsart::NurLesen, m_verbindung, m_optionen);
    if (!db.ok())
        return db.fehler();
    // An empty name is compared with Is Null, because an equality test against Null matches no row
    // in SQL.
    const auto anzahl =
        verbindung.isEmpty()
            ? db->wert(QStringLiteral("SELECT Count(*) FROM Verbindungen WHERE [Beginn] = ? AND [Verbindung] Is Null;"),
                       {Wert(beginn)})
            : db->wert(QStringLiteral("SELECT Count(*) FROM Verbindungen WHERE [Beginn] = ? AND [Verbindung] = ?;"),
                       {Wert(beginn), Wert(verbindung)});
    if (!anzahl.ok())
        return anzahl.fehler();
    // One or more matching rows count as stored.
    return anzahl->ganzzahl() > 0;
}

} // namespace tarimon
