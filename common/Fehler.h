// An error as the programs see it: the number they react to and a description
// for the generic error box. Database errors keep the numbers the programs
// test for (3022, 3024, ...); the names below are the only place they are spelt.
#pragma once

#include <QString>

namespace tarimon {

struct Fehler {
    long nummer = 0;
    QString beschreibung;

    bool operator==(const Fehler&) const = default;
};

namespace fehlernr {
// Run-time errors of the programs themselves.
inline constexpr long TypUnvertraeglich = 13;     // a setting holds no readable number or switch
inline constexpr long DateiNichtGefunden = 53;
inline constexpr long PfadNichtGefunden = 76;
inline constexpr long ElementNichtGefunden = 35601; // tariff tree has no such node
// Database engine errors.
inline constexpr long DatenbankExistiert = 3204;        // create: the file exists already
inline constexpr long KeinAktuellerDatensatz = 3021;
inline constexpr long DoppelterSchluessel = 3022;
inline constexpr long DatenbankNichtGefunden = 3024;
inline constexpr long UngueltigesKennwort = 3031;
inline constexpr long DateiGesperrt = 3045;             // opened exclusively by another program
inline constexpr long KeinZugriff = 3051;               // no permission / read-only file
inline constexpr long EingabetabelleFehlt = 3078;       // "Couldn't find input table or query"
inline constexpr long TabelleExistiert = 3010;
inline constexpr long FeldDoppelt = 3191;
inline constexpr long ElementFehlt = 3265;              // no such field or index
inline constexpr long EigenschaftFehlt = 3270;
inline constexpr long UnbekanntesFormat = 3343;         // damaged or foreign file
inline constexpr long Syntaxfehler = 3075;
inline constexpr long Schreibgeschuetzt = 3027;         // database or object is read-only
} // namespace fehlernr

} // namespace tarimon
