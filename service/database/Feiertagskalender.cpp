// Holiday lookups in the connection database.
#include "service/database/Feiertagskalender.h"

#include "common/Datum.h"
#include "common/datenbank/Datenbank.h"

namespace tarimon::datenbank {

using namespace Qt::StringLiterals;

// Only stores the values; no database is opened until a lookup runs.
Feiertagskalender::Feiertagskalender(QString pfad, QString verbindung, Datenbankoptionen optionen)
    : m_pfad(std::move(pfad)), m_verbindung(std::move(verbindung)), m_optionen(std::move(optionen))
{
}

// Opens the file read-only for this one query and reads the first value. SQL NULL or no row gives
// an empty optional, and errors from opening or reading are passed on.
Ergebnis<std::optional<QString>> Feiertagskalender::erster(const QString& sql) const
{
    auto db = Datenbank::oeffnen(m_pfad, Oeffnungsart::NurLesen, m_verbindung, m_optionen);
    if (!db)
        return db.fehler();
    auto w = db->wert(sql);
    if (!w)
        return w.fehler();
    if (w->istNull())
        return std::optional<QString>();
    return std::optional<QString>(w->text());
}

// Any error is turned into an empty result, so an unreadable database looks like an ordinary day.
std::optional<QString> Feiertagskalender::heute() const
{
    return erster(u"SELECT [Feiertag] FROM Feiertage WHERE [Datum] = Date();"_s).wertOder(std::nullopt);
}

Ergebnis<std::optional<QString>> Feiertagskalender::nachschlagen(const QDate& tag) const
{
    // An invalid date returns empty without opening the file.
    if (!tag.isValid())
        return std::optional<QString>();
    // The literal is made from a date, never from text of the user.
    return erster(u"SELECT [Feiertag] FROM Feiertage WHERE Feiertage.Datum = "_s + datum::sqlDatumsliteral(tag));
}

// Max over an empty table is NULL, which becomes an empty optional. Only the date part of the
// value is kept.
Ergebnis<std::optional<QDate>> Feiertagskalender::letzterTag() const
{
    auto db = Datenbank::oeffnen(m_pfad, Oeffnungsart::NurLesen, m_verbindung, m_optionen);
    if (!db)
        return db.fehler();
    auto w = db->wert(u"SELECT Max([Datum]) FROM Feiertage;"_s);
    if (!w)
        return w.fehler();
    if (w->istNull())
        return std::optional<QDate>();
    return std::optional<QDate>(w->datum().date());
}

// Like nachschlagen, but an error is reported as an ordinary day.
std::optional<QString> Feiertagskalender::am(const QDate& tag) const
{
    return nachschlagen(tag).wertOder(std::nullopt);
}

} // namespace tarimon::datenbank
