// Engine error texts by number, the error markers raised inside SQLite, and
// the mapping of SQLite result codes onto engine numbers.
#include "common/datenbank/Datenbankfehler.h"

#include <sqlite3.h>

namespace tarimon::datenbankfehler {

namespace {

// Returns the English text for an engine number; texts that name a file, table, field or
// expression carry a %1 that fehler() fills in, and numbers without an entry fall to the generic
// text.
QString text(long nummer)
{
    switch (nummer) {
    case fehlernr::TabelleExistiert:
        return QStringLiteral("Table '%1' already exists.");
    case fehlernr::OhneBearbeitung:
        return QStringLiteral("Update or CancelUpdate without AddNew or Edit.");
    case fehlernr::KeinAktuellerDatensatz:
        return QStringLiteral("No current record.");
    case fehlernr::DoppelterSchluessel:
        return QStringLiteral("The changes you requested to the table were not successful because they would "
                              "create duplicate values in the index, primary key, or relationship. Change the "
                              "data in the field or fields that contain duplicate data, remove the index, or "
                              "redefine the index to permit duplicate entries and try again.");
    case fehlernr::DatenbankNichtGefunden:
        return QStringLiteral("Could not find file '%1'.");
    case fehlernr::Schreibgeschuetzt:
        return QStringLiteral("Cannot update. Database or object is read-only.");
    case fehlernr::UngueltigesKennwort:
        return QStringLiteral("Not a valid password.");
    case fehlernr::EinAusgabefehler:
        return QStringLiteral("Disk or network error.");
    case fehlernr::UngueltigerPfad:
        return QStringLiteral("'%1' is not a valid path. Make sure that the path name is spelled correctly and "
                              "that the folder exists.");
    case fehlernr::DateiGesperrt:
        return QStringLiteral("Could not use '%1'; file already in use.");
    case fehlernr::KeinZugriff:
        return QStringLiteral("The database engine cannot open the file '%1'. You need permission to view or "
                              "change its data.");
    case fehlernr::SchluesselOhneWert:
        return QStringLiteral("Index or primary key cannot contain a Null value.");
    case fehlernr::ZuWenigeParameter:
        return QStringLiteral("Too few parameters. Expected %1.");
    case fehlernr::Syntaxfehler:
        return QStringLiteral("Syntax error in query expression '%1'.");
    case fehlernr::EingabetabelleFehlt:
        return QStringLiteral("Couldn't find input table or query '%1'.");
    case fehlernr::UngueltigerName:
        return QStringLiteral("'%1' is not a valid name. Make sure that it does not include invalid characters "
                              "or punctuation and that it is not too long.");
    case fehlernr::FeldZuKlein:
        return QStringLiteral("The field is too small to accept the amount of data you attempted to add. Try "
                              "inserting or pasting less data.");
    case fehlernr::FeldDoppelt:
        return QStringLiteral("Can't define field more than once.");
    case fehlernr::DatenbankExistiert:
        return QStringLiteral("Database already exists.");
    case fehlernr::NichtUnterstuetzt:
        return QStringLiteral("Operation is not supported for this type of object.");
    case fehlernr::ElementFehlt:
        return QStringLiteral("Item not found in this collection.");
    case fehlernr::EigenschaftFehlt:
        return QStringLiteral("Property not found.");
    case fehlernr::IndexExistiert:
        return QStringLiteral("Index already exists.");
    case fehlernr::WertErforderlich:
        return QStringLiteral("The field '%1' cannot contain a Null value because the Required property for "
                              "this field is set to True. Enter a value in this field.");
    case fehlernr::LeereZeichenfolge:
        return QStringLiteral("Field '%1' cannot be a zero-length string.");
    case fehlernr::UnbekanntesFormat:
        return QStringLiteral("Unrecognized database format '%1'.");
    case fehlernr::NumerischerUeberlauf:
        return QStringLiteral("Numeric field overflow.");
    case fehlernr::ObjektExistiert:
        return QStringLiteral("Cannot append. An object with that name already exists in the collection.");
    case fehlernr::ObjektUngueltig:
        return QStringLiteral("Object invalid or no longer set.");
    case fehlernr::Typumwandlungsfehler:
        return QStringLiteral("Data type conversion error.");
    default:
        return QStringLiteral("Database engine error %1.");
    }
}

// Every marker starts with this prefix, then the number, a colon and the name, so ausMarkierung
// can find it again inside SQLite's message.
const QString Praefix = QStringLiteral("tarimon:");

} // namespace

Fehler fehler(long nummer, const QString& name)
{
    QString t = text(nummer);
    // Only texts with a placeholder take the name; a null name for ZuWenigeParameter becomes "1",
    // giving "Too few parameters. Expected 1.".
    if (t.contains(QLatin1String("%1")))
        t = t.arg(name.isNull() && nummer == fehlernr::ZuWenigeParameter ? QStringLiteral("1") : name);
    return Fehler{nummer, t};
}

QString markierung(long nummer, const QString& name)
{
    // For example markierung(3315, "T.F") gives "tarimon:3315:T.F", which ausMarkierung turns back
    // into error 3315 with "T.F" as its name.
    return Praefix + QString::number(nummer) + QLatin1Char(':') + name;
}

std::optional<Fehler> ausMarkierung(const QString& meldung)
{
    // The prefix is looked for anywhere in the message, not only at its start, so any text SQLite
    // puts before it is skipped.
    const int anfang = meldung.indexOf(Praefix);
    if (anfang < 0)
        return std::nullopt;
    const int nummerAnfang = anfang + Praefix.size();
    // The first colon after the number ends it, and everything behind it is the name, colons
    // included; for "tarimon:3315:T.F" anfang is 0, nummerAnfang 8, doppelpunkt 12, the number
    // "3315" and the name "T.F".
    const int doppelpunkt = meldung.indexOf(QLatin1Char(':'), nummerAnfang);
    if (doppelpunkt < 0)
        return std::nullopt;
    bool ok = false;
    const long nummer = meldung.mid(nummerAnfang, doppelpunkt - nummerAnfang).toLong(&ok);
    // A marker whose number does not parse counts as no marker, so the message goes on to the
    // SQLite mapping below.
    if (!ok)
        return std::nullopt;
    return fehler(nummer, meldung.mid(doppelpunkt + 1));
}

Fehler ausSqlite(sqlite3* db, int rc, const QString& pfad)
{
    // With a connection, the extended code and the message come from its last failed call; without
    // one, rc stands in for both codes and the message is SQLite's fixed text for rc.
    const int erweitert = db ? sqlite3_extended_errcode(db) : rc;
    const QString meldung = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    // A marker raised by the layer's triggers or functions wins over every code mapping, keeping
    // its own number and name.
    if (auto markiert = ausMarkierung(meldung))
        return *markiert;
    // Unique, primary-key and not-null failures are told apart only by the extended code; other
    // constraint failures, such as CHECK, match neither switch and end as a syntax error unless
    // they carried a marker.
    switch (erweitert) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        return fehler(fehlernr::DoppelterSchluessel);
    case SQLITE_CONSTRAINT_NOTNULL:
        return fehler(fehlernr::SchluesselOhneWert);
    default:
        break;
    }
    // The low byte of rc is the primary code, so extended variants land on their family:
    // SQLITE_IOERR_READ is 266, its low byte 10 is SQLITE_IOERR, and it becomes a disk or network
    // error.
    switch (rc & 0xff) {
    case SQLITE_READONLY:
        return fehler(fehlernr::Schreibgeschuetzt);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return fehler(fehlernr::DateiGesperrt, pfad);
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return fehler(fehlernr::UnbekanntesFormat, pfad);
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_NOLFS:
        return fehler(fehlernr::EinAusgabefehler);
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return fehler(fehlernr::KeinZugriff, pfad);
    case SQLITE_TOOBIG:
        return fehler(fehlernr::FeldZuKlein);
    case SQLITE_MISMATCH:
        return fehler(fehlernr::Typumwandlungsfehler);
    default:
        break;
    }
    // Overflow is recognised only by SQLite's words, and only after neither switch matched a code.
    if (meldung.contains(QLatin1String("integer overflow")))
        return fehler(fehlernr::NumerischerUeberlauf);
    // Anything else means the layer built a statement SQLite rejects; keep
    // SQLite's words so the fault can be found.
    return Fehler{fehlernr::Syntaxfehler, fehler(fehlernr::Syntaxfehler, meldung).beschreibung};
}

} // namespace tarimon::datenbankfehler
