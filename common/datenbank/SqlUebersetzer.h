// SqlUebersetzer: turns a parsed statement of the programs' dialect into
// SQLite SQL with the same meaning; names are resolved against the schema and
// every value is bound, never spliced.
#pragma once

#include "common/Ergebnis.h"
#include "common/datenbank/Parameter.h"
#include "common/datenbank/Schema.h"
#include "common/datenbank/Syntaxbaum.h"

#include <QString>

#include <vector>

namespace tarimon::sql {

// What goes into placeholder ?n (n = index + 1): a parameter value, or the
// clock's reading at execution (Date(), Now(), Time()), or the row number of
// a single-row read.
struct Bindung {
    enum class Art { Wert, Heute, Jetzt, Zeit, Zeilennummer } art = Art::Wert;
    tarimon::Wert wert;
};

struct Ergebnisspalte {
    QString name;
    Feldtyp typ = Feldtyp::Null; // Null: read by SQLite's storage class
    bool skaliert = false;       // Currency in ten-thousandths
    QString feld;                // field of the base table this column shows, if any
};

struct Uebersetzung {
    QString sql;
    std::vector<Bindung> bindungen;
    std::vector<Ergebnisspalte> spalten; // of a SELECT, without the row number column
    // A SELECT over one table without grouping: its rows can be changed. The
    // first result column is then the table's row number ("__zeile"), and
    // zeilenSql reads one row by its number (last placeholder) with the same columns.
    QString basistabelle;
    QString zeilenSql;
    std::vector<Bindung> zeilenBindungen;
};

class SqlUebersetzer {
public:
    SqlUebersetzer(const Schema& schema, const Parameter& parameter);

    Ergebnis<Uebersetzung> auswahl(const Auswahl& a);
    Ergebnis<Uebersetzung> aktualisierung(const Aktualisierung& a);
    Ergebnis<Uebersetzung> loeschung(const Loeschung& l);
    Ergebnis<Uebersetzung> einfuegung(const Einfuegung& e);
    // The row numbers of the rows of `menge` (a translated SELECT with a base
    // table) that meet `kriterium`, which names the result set's columns.
    Ergebnis<Uebersetzung> kriterium(const Ausdruck& kriterium, const Uebersetzung& menge);

    // Name of the row number column in result sets.
    static constexpr const char* Zeilenspalte = "__zeile";

private:
    const Schema& m_schema;
    const Parameter& m_parameter;
};

} // namespace tarimon::sql
