// Field type codes, their engine names and the type names of the DDL dialect
// (INTEGER is the 32-bit Long there, SMALLINT the 16-bit Integer).
#include "common/datenbank/Feldtyp.h"

namespace tarimon::feldtyp {

// Every enumerator except Null maps to itself. Codes 0 and 9 are not listed, so ausCode(0) and
// ausCode(9) give nothing, while ausCode(10) gives Text. Katalog reads an unknown stored property
// code as Text through value_or.
std::optional<Feldtyp> ausCode(int code)
{
    switch (code) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 10:
    case 11:
    case 12:
        return static_cast<Feldtyp>(code);
    default:
        return std::nullopt;
    }
}

bool istGanzzahl(Feldtyp t)
{
    // Boolean is counted among the whole-number types, next to Byte, Integer and Long.
    return t == Feldtyp::Boolean || t == Feldtyp::Byte || t == Feldtyp::Integer || t == Feldtyp::Long;
}

bool istZahl(Feldtyp t)
{
    // Date counts as a number as well, so only Null, Text, LongBinary and Memo give false.
    return istGanzzahl(t) || t == Feldtyp::Currency || t == Feldtyp::Single || t == Feldtyp::Double ||
           t == Feldtyp::Date;
}

bool istText(Feldtyp t)
{
    // Only these two hold strings; LongBinary is not counted as text.
    return t == Feldtyp::Text || t == Feldtyp::Memo;
}

QString name(Feldtyp t)
{
    // The switch names every enumerator.
    switch (t) {
    case Feldtyp::Null:
        return QStringLiteral("Null");
    case Feldtyp::Boolean:
        return QStringLiteral("Boolean");
    case Feldtyp::Byte:
        return QStringLiteral("Byte");
    case Feldtyp::Integer:
        return QStringLiteral("Integer");
    case Feldtyp::Long:
        return QStringLiteral("Long");
    case Feldtyp::Currency:
        return QStringLiteral("Currency");
    case Feldtyp::Single:
        return QStringLiteral("Single");
    case Feldtyp::Double:
        return QStringLiteral("Double");
    case Feldtyp::Date:
        return QStringLiteral("Date");
    case Feldtyp::Text:
        return QStringLiteral("Text");
    case Feldtyp::LongBinary:
        return QStringLiteral("LongBinary");
    case Feldtyp::Memo:
        return QStringLiteral("Memo");
    }
    // Reached only for a value cast from a code outside the enum, e.g. static_cast<Feldtyp>(9),
    // which gives the empty string.
    return QString();
}

// Only a bare type name matches, because the whole string is compared case-insensitively. So
// "counter" gives Long with autowert set, but a sized form such as "TEXT(50)" gives nothing.
// Several names share one type: FLOAT, NUMBER and NUMERIC all give Double.
std::optional<DdlTyp> ausDdlName(const QString& name)
{
    struct Eintrag {
        const char* name;
        Feldtyp typ;
        bool autowert;
    };
    // In this dialect INTEGER is the 32-bit Long and SMALLINT the 16-bit Integer.
    static constexpr Eintrag tabelle[] = {
        {"BIT", Feldtyp::Boolean, false},
        {"YESNO", Feldtyp::Boolean, false},
        {"LOGICAL", Feldtyp::Boolean, false},
        {"LOGICAL1", Feldtyp::Boolean, false},
        {"BOOLEAN", Feldtyp::Boolean, false},
        {"BYTE", Feldtyp::Byte, false},
        {"TINYINT", Feldtyp::Byte, false},
        {"INTEGER1", Feldtyp::Byte, false},
        {"SHORT", Feldtyp::Integer, false},
        {"SMALLINT", Feldtyp::Integer, false},
        {"INTEGER2", Feldtyp::Integer, false},
        {"LONG", Feldtyp::Long, false},
        {"INT", Feldtyp::Long, false},
        {"INTEGER", Feldtyp::Long, false},
        {"INTEGER4", Feldtyp::Long, false},
        {"COUNTER", Feldtyp::Long, true},
        {"AUTOINCREMENT", Feldtyp::Long, true},
        {"CURRENCY", Feldtyp::Currency, false},
        {"MONEY", Feldtyp::Currency, false},
        {"SINGLE", Feldtyp::Single, false},
        {"REAL", Feldtyp::Single, false},
        {"FLOAT4", Feldtyp::Single, false},
        {"IEEESINGLE", Feldtyp::Single, false},
        {"DOUBLE", Feldtyp::Double, false},
        {"FLOAT", Feldtyp::Double, false},
        {"FLOAT8", Feldtyp::Double, false},
        {"IEEEDOUBLE", Feldtyp::Double, false},
        {"NUMBER", Feldtyp::Double, false},
        {"NUMERIC", Feldtyp::Double, false},
        {"DATETIME", Feldtyp::Date, false},
        {"DATE", Feldtyp::Date, false},
        {"TIME", Feldtyp::Date, false},
        {"TIMESTAMP", Feldtyp::Date, false},
        {"TEXT", Feldtyp::Text, false},
        {"CHAR", Feldtyp::Text, false},
        {"VARCHAR", Feldtyp::Text, false},
        {"STRING", Feldtyp::Text, false},
        {"ALPHANUMERIC", Feldtyp::Text, false},
        {"MEMO", Feldtyp::Memo, false},
        {"LONGTEXT", Feldtyp::Memo, false},
        {"LONGCHAR", Feldtyp::Memo, false},
        {"NOTE", Feldtyp::Memo, false},
        {"LONGBINARY", Feldtyp::LongBinary, false},
        {"OLEOBJECT", Feldtyp::LongBinary, false},
        {"GENERAL", Feldtyp::LongBinary, false},
        {"IMAGE", Feldtyp::LongBinary, false},
    };
    // A linear search over the table. The names are all distinct, so the first match is the only
    // one.
    for (const auto& e : tabelle) {
        if (name.compare(QLatin1String(e.name), Qt::CaseInsensitive) == 0)
            return DdlTyp{e.typ, e.autowert};
    }
    return std::nullopt;
}

} // namespace tarimon::feldtyp
