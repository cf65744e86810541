// SqlLeser: parses one statement of the programs' SQL dialect (SELECT, UPDATE
// [DISTINCTROW], DELETE [*] FROM, INSERT INTO, ALTER TABLE ADD/DROP COLUMN,
// CREATE/DROP TABLE and INDEX) into a syntax tree. Syntax errors are 3075.
#pragma once

#include "common/Ergebnis.h"
#include "common/datenbank/Syntaxbaum.h"

#include <QString>

namespace tarimon::sql {

class SqlLeser {
public:
    static Ergebnis<Anweisung> lese(const QString& sql);
    // A lone expression, such as the criterion of a find on a result set.
    static Ergebnis<AusdruckZeiger> leseAusdruck(const QString& text);
};

} // namespace tarimon::sql
