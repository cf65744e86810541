// The field types of the database files with the engine's numeric codes, which
// stored layouts and the programs' table builders use verbatim. Null is not a
// field type; it is the type of an empty value and of a result nobody typed.
#pragma once

#include <QString>

#include <optional>

namespace tarimon {

enum class Feldtyp : int {
    Null = 0,
    Boolean = 1,
    Byte = 2,
    Integer = 3,
    Long = 4,
    Currency = 5,
    Single = 6,
    Double = 7,
    Date = 8,
    Text = 10,
    LongBinary = 11,
    Memo = 12,
};

namespace feldtyp {

// The type for a stored code; nothing for a code the files never hold.
std::optional<Feldtyp> ausCode(int code);
bool istGanzzahl(Feldtyp t); // Boolean, Byte, Integer, Long
bool istZahl(Feldtyp t);     // every numeric type including Currency and Date
bool istText(Feldtyp t);     // Text and Memo
// The engine's name of the type ("Currency", "Text", ...), for messages.
QString name(Feldtyp t);
// A type name of the DDL dialect ("CURRENCY", "TEXT", "INTEGER" = Long,
// "SMALLINT" = Integer, "COUNTER" = auto-increment Long, ...).
struct DdlTyp {
    Feldtyp typ;
    bool autowert = false;
};
std::optional<DdlTyp> ausDdlName(const QString& name);

} // namespace feldtyp

} // namespace tarimon
