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
inline constexpr long TypUnvertraeglich = 13; // a setting holds no readable number or switch
inline constexpr long DateiNichtGefunden = 53;
inline constexpr long PfadNichtGefunden = 76;
inline constexpr long KeineBerechtigung = 70;       // the system refuses (no ping socket, shutdown not allowed)
inline constexpr long GeraeteEinAusgabefehler = 57; // a system service failed (sending a ping, the login manager)
inline constexpr long ElementNichtGefunden = 35601; // tariff tree has no such node, no such user
// Database engine errors.
inline constexpr long DatenbankExistiert = 3204; // create: the file exists already
inline constexpr long KeinAktuellerDatensatz = 3021;
inline constexpr long DoppelterSchluessel = 3022;
inline constexpr long DatenbankNichtGefunden = 3024;
inline constexpr long UngueltigesKennwort = 3031;
inline constexpr long DateiGesperrt = 3045;       // opened exclusively by another program
inline constexpr long KeinZugriff = 3051;         // no permission / read-only file
inline constexpr long EingabetabelleFehlt = 3078; // "Couldn't find input table or query"
inline constexpr long TabelleExistiert = 3010;
inline constexpr long FeldDoppelt = 3191;
inline constexpr long ElementFehlt = 3265; // no such field or index
inline constexpr long EigenschaftFehlt = 3270;
inline constexpr long UnbekanntesFormat = 3343; // damaged or foreign file
inline constexpr long Syntaxfehler = 3075;
inline constexpr long Schreibgeschuetzt = 3027; // database or object is read-only
inline constexpr long Waehlverbindung =
    600; // dial-up networking: no such entry or connection, bad entry name, dialling failed (the text says which)
inline constexpr long UngueltigesArgument = 5;   // invalid procedure call or argument (e.g. a list name holding "*#+")
inline constexpr long FeldZuKlein = 3163;        // text longer than its field
inline constexpr long LeereZeichenfolge = 3315;  // empty text where the field forbids it
inline constexpr long WertErforderlich = 3314;   // Null in a required field
inline constexpr long SchluesselOhneWert = 3058; // Null in a primary key
inline constexpr long NumerischerUeberlauf = 3349;
inline constexpr long Typumwandlungsfehler = 3421; // value is not of the field's type
inline constexpr long ZuWenigeParameter = 3061;    // unknown name or unbound parameter in a statement
inline constexpr long OhneBearbeitung = 3020;      // update without add-new or edit
inline constexpr long IndexExistiert = 3284;
inline constexpr long ObjektExistiert = 3367; // a property of that name exists
inline constexpr long UngueltigerName = 3125;
inline constexpr long NichtUnterstuetzt = 3251;
inline constexpr long ObjektUngueltig = 3420;  // database or result set already closed
inline constexpr long EinAusgabefehler = 3043; // disk or network error
inline constexpr long UngueltigerPfad = 3044;  // folder of a new database does not exist
} // namespace fehlernr

} // namespace tarimon
