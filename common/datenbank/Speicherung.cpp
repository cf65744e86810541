// Binding and reading the stored form of each field type; a value read with
// an unexpected storage class falls back to SQLite's own class.
#include "common/datenbank/Speicherung.h"

#include <sqlite3.h>

#include <cmath>

namespace tarimon::speicherung {

namespace {

// Narrow types keep their own type only inside their range; any other value, and every Long, goes
// to Wert::ganzzahlOderDouble. For example, 300 read from a Byte field comes back through
// ganzzahlOderDouble rather than as a wrapped byte.
Wert ganzzahlAls(Feldtyp typ, sqlite3_int64 n)
{
    switch (typ) {
    case Feldtyp::Byte:
        if (n >= 0 && n <= 255)
            return Wert::byte(static_cast<std::uint8_t>(n));
        break;
    case Feldtyp::Integer:
        if (n >= -32768 && n <= 32767)
            return Wert::integer(static_cast<std::int16_t>(n));
        break;
    // Long and every other type take the general path after the switch.
    default:
        break;
    }
    return Wert::ganzzahlOderDouble(n);
}

// Reads a value by SQLite's storage class alone, ignoring the field type. ausSqlWert falls back to
// it whenever the stored class does not fit the requested type.
Wert nachSpeicherklasse(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return Wert::ganzzahlOderDouble(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return Wert(sqlite3_value_double(v));
    case SQLITE_TEXT:
        // Text and blob take their length from sqlite3_value_bytes, so embedded zero bytes are
        // kept.
        return Wert(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v)));
    case SQLITE_BLOB:
        return Wert(QByteArray(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v)));
    // SQLITE_NULL gives the empty Wert.
    default:
        return Wert();
    }
}

} // namespace

// Chooses the stored form from the Wert's own type, not from the column's type. Returns SQLite's
// result code.
int binden(sqlite3_stmt* a, int stelle, const Wert& w)
{
    switch (w.typ()) {
    case Feldtyp::Null:
        return sqlite3_bind_null(a, stelle);
    case Feldtyp::Boolean:
        // True is stored as -1 and false as 0. ausSqlWert reads any nonzero number back as true.
        return sqlite3_bind_int64(a, stelle, w.wahr() ? -1 : 0);
    case Feldtyp::Byte:
    case Feldtyp::Integer:
    case Feldtyp::Long:
        return sqlite3_bind_int64(a, stelle, w.ganzzahl());
    case Feldtyp::Currency:
        // Currency is stored as an integer count of ten-thousandths, so 12.3456 binds as 123456.
        return sqlite3_bind_int64(a, stelle, w.geld().zehntausendstel());
    case Feldtyp::Single:
        return sqlite3_bind_double(a, stelle, static_cast<double>(w.single()));
    case Feldtyp::Double:
        return sqlite3_bind_double(a, stelle, w.zahl());
    case Feldtyp::Date:
        return sqlite3_bind_double(a, stelle, w.datumszahl());
    case Feldtyp::Text:
    case Feldtyp::Memo: {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because `t` is destroyed
        // when the function returns.
        const QByteArray t = w.text().toUtf8();
        return sqlite3_bind_text(a, stelle, t.constData(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
    }
    case Feldtyp::LongBinary: {
        const QByteArray b = w.binaer();
        return sqlite3_bind_blob(a, stelle, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
    }
    }
    // Reached only for a Feldtyp value that none of the cases names.
    return SQLITE_MISUSE;
}

Wert lesen(sqlite3_stmt* a, int spalte, Feldtyp typ, bool skaliert)
{
    return ausSqlWert(sqlite3_column_value(a, spalte), typ, skaliert);
}

// A NULL of any class reads as Null. Each type then accepts only the storage classes it can hold,
// and anything else falls back to nachSpeicherklasse. For example, a Text field that holds the
// integer 5 reads back as a number, not as "5".
Wert ausSqlWert(sqlite3_value* v, Feldtyp typ, bool skaliert)
{
    const int klasse = sqlite3_value_type(v);
    if (klasse == SQLITE_NULL)
        return Wert();
    const bool zahl = klasse == SQLITE_INTEGER || klasse == SQLITE_FLOAT;
    switch (typ) {
    case Feldtyp::Boolean:
        // Any nonzero number is true, so both -1 and 1 read as true.
        if (zahl)
            return Wert(sqlite3_value_double(v) != 0);
        break;
    case Feldtyp::Byte:
    case Feldtyp::Integer:
    case Feldtyp::Long:
        // Only INTEGER storage becomes a Byte, Integer or Long value; a REAL in such a column
        // keeps its double through the fallback.
        if (klasse == SQLITE_INTEGER)
            return ganzzahlAls(typ, sqlite3_value_int64(v));
        break;
    case Feldtyp::Currency:
        // A scaled INTEGER counts ten-thousandths (15000 gives 1.5); an unscaled one counts whole
        // units (15 gives 15).
        if (klasse == SQLITE_INTEGER)
            return Wert(skaliert ? Geld::ausZehntausendsteln(sqlite3_value_int64(v))
                                 : Geld::ausGanzen(sqlite3_value_int64(v)));
        if (klasse == SQLITE_FLOAT) {
            const double x = sqlite3_value_double(v);
            // std::nearbyint rounds in the current rounding mode, which by default is half to
            // even: 2.5 ten-thousandths becomes 2.
            if (skaliert)
                return Wert(Geld::ausZehntausendsteln(static_cast<std::int64_t>(std::nearbyint(x))));
            return Wert(Geld::ausDouble(x));
        }
        break;
    case Feldtyp::Single:
        if (zahl)
            return Wert(static_cast<float>(sqlite3_value_double(v)));
        break;
    case Feldtyp::Double:
        if (zahl)
            return Wert(sqlite3_value_double(v));
        break;
    case Feldtyp::Date:
        if (zahl)
            return Wert::datumszahl(sqlite3_value_double(v));
        break;
    case Feldtyp::Text:
    case Feldtyp::Memo:
        if (klasse == SQLITE_TEXT)
            return nachSpeicherklasse(v);
        break;
    // LongBinary and Null are read by storage class alone, so a blob stays a blob.
    case Feldtyp::LongBinary:
    case Feldtyp::Null:
        break;
    }
    return nachSpeicherklasse(v);
}

// Mirrors binden, so a value returned from an SQL function has the same stored form as a bound
// one.
void alsErgebnis(sqlite3_context* k, const Wert& w)
{
    switch (w.typ()) {
    case Feldtyp::Null:
        sqlite3_result_null(k);
        return;
    case Feldtyp::Boolean:
        sqlite3_result_int64(k, w.wahr() ? -1 : 0);
        return;
    case Feldtyp::Byte:
    case Feldtyp::Integer:
    case Feldtyp::Long:
        sqlite3_result_int64(k, w.ganzzahl());
        return;
    case Feldtyp::Currency:
        sqlite3_result_int64(k, w.geld().zehntausendstel());
        return;
    case Feldtyp::Single:
        sqlite3_result_double(k, static_cast<double>(w.single()));
        return;
    case Feldtyp::Double:
        sqlite3_result_double(k, w.zahl());
        return;
    case Feldtyp::Date:
        sqlite3_result_double(k, w.datumszahl());
        return;
    case Feldtyp::Text:
    case Feldtyp::Memo: {
        const QByteArray t = w.text().toUtf8();
        sqlite3_result_text(k, t.constData(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
        return;
    }
    case Feldtyp::LongBinary: {
        const QByteArray b = w.binaer();
        sqlite3_result_blob(k, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
        return;
    }
    }
}

} // namespace tarimon::speicherung
