// The syntax tree of one statement of the dialect, as SqlLeser builds it and
// SqlUebersetzer turns it into SQLite's SQL. Names are kept as written; the
// translator resolves them against the schema.
#pragma once

#include "common/datenbank/Indexdefinition.h"
#include "common/datenbank/Tabellendefinition.h"

#include <QString>

#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace tarimon::sql {

struct Auswahl;

struct Ausdruck {
    enum class Art {
        Spalte,       // tabelle (may be empty) . text
        Zahl,         // text is the literal
        Zeichenkette, // text is the value
        Datum,        // zahl is the date number
        Parameter,    // text is the name, empty for "?" (then nummer counts from 0)
        Wahr,
        Falsch,
        Null,
        Funktion, // text is the name as written; stern for Count(*)
        Unaer,    // text: "-", "NOT"
        Binaer, // text: "+", "-", "*", "/", "\\", "MOD", "^", "&", "=", "<>", "<", ">", "<=", ">=", "AND", "OR", "XOR"
        Like,   // kinder: value, pattern; verneint for NOT LIKE
        Zwischen,     // kinder: value, low, high
        IstNull,      // verneint for IS NOT NULL
        In,           // kinder: value, list...; or auswahl
        Unterabfrage, // scalar (SELECT ...)
        Existiert,    // EXISTS (SELECT ...)
    };

    Art art = Art::Null;
    QString text;
    QString tabelle;
    double zahl = 0;
    int nummer = -1;
    bool verneint = false;
    bool stern = false;
    std::vector<std::unique_ptr<Ausdruck>> kinder;
    std::unique_ptr<Auswahl> auswahl;
    int position = 0;
};
using AusdruckZeiger = std::unique_ptr<Ausdruck>;

struct Quelle {
    enum class Art { Tabelle, Unterabfrage, Verbund } art = Art::Tabelle;
    enum class Verbundart { Innen, Links, Rechts } verbundart = Verbundart::Innen;
    QString name; // table
    QString alias;
    std::unique_ptr<Auswahl> auswahl;
    std::unique_ptr<Quelle> links, rechts;
    AusdruckZeiger bedingung;
};

struct Auswahlspalte {
    AusdruckZeiger ausdruck; // empty for "*" and "T.*"
    QString alias;
    bool alle = false;
    QString alleVon; // "T" of "T.*"
};

struct Sortierung {
    AusdruckZeiger ausdruck;
    bool absteigend = false;
};

struct Auswahl {
    bool distinct = false;
    std::optional<long long> oben; // TOP n
    std::vector<Auswahlspalte> spalten;
    std::vector<std::unique_ptr<Quelle>> quellen;
    AusdruckZeiger wo;
    std::vector<AusdruckZeiger> gruppierung;
    AusdruckZeiger gruppenbedingung; // HAVING
    std::vector<Sortierung> sortierung;
};

struct Zuweisung {
    QString tabelle;
    QString feld;
    AusdruckZeiger wert;
};

struct Aktualisierung {
    QString tabelle;
    std::vector<Zuweisung> zuweisungen;
    AusdruckZeiger wo;
};

struct Loeschung {
    QString tabelle;
    AusdruckZeiger wo;
};

struct Einfuegung {
    QString tabelle;
    std::vector<QString> felder; // empty: all, in layout order
    std::vector<AusdruckZeiger> werte;
    std::unique_ptr<Auswahl> auswahl;
};

struct Feldanfuegung {
    QString tabelle;
    Felddefinition feld;
    std::optional<Indexart> index;
};

struct Feldloeschung {
    QString tabelle;
    QString feld;
};

struct Tabellenanlage {
    Tabellendefinition definition;
};

struct Tabellenloeschung {
    QString tabelle;
};

struct Indexanlage {
    QString tabelle;
    Indexdefinition index;
};

struct Indexloeschung {
    QString tabelle;
    QString name;
};

using Anweisung = std::variant<Auswahl, Aktualisierung, Loeschung, Einfuegung, Feldanfuegung, Feldloeschung,
                               Tabellenanlage, Tabellenloeschung, Indexanlage, Indexloeschung>;

} // namespace tarimon::sql
