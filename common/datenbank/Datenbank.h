// Datenbank: one open database file, exclusive to this program while the object
// lives and closed when it goes. Operations return a value or an error with the
// engine's number; statements are in the programs' dialect, values go in as Parameter.
#pragma once

#include "common/Ergebnis.h"
#include "common/datenbank/Datenbankoptionen.h"
#include "common/datenbank/Datensatzgruppe.h"
#include "common/datenbank/Parameter.h"
#include "common/datenbank/Reparaturbericht.h"
#include "common/datenbank/Tabellendefinition.h"
#include "common/datenbank/Wert.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace tarimon {

class Verbindung;

enum class Oeffnungsart {
    Schreiben,
    NurLesen, // for pure reads; writes fail with 3027
};

// Errors the programs react to: 3022 duplicate key, 3024 missing file, 3031
// wrong password, 3045 in use, 3078 no such table, 3191 field defined twice,
// 3270 no such property, 3343 damaged or foreign file (all in docs/datenbank.md).
class Datenbank {
public:
    // The "general" sort order every file is created with; ";pwd=..." may follow.
    static constexpr const char* Gebietsschema = ";LANGID=0x0409;CP=1252;COUNTRY=0";

    // A new empty file (0600), opened for writing; 3204 when the path exists,
    // 3044 when its folder does not. A password comes as ";pwd=..." at the end
    // of the locale string and is kept only as a salted hash.
    static Ergebnis<Datenbank> erstellen(const QString& pfad, const QString& gebietsschema = Gebietsschema,
                                         const Datenbankoptionen& optionen = {});
    // Never creates a file. `verbindung` is empty or ";pwd=" and the password;
    // a file without password opens with any.
    static Ergebnis<Datenbank> oeffnen(const QString& pfad, Oeffnungsart art = Oeffnungsart::Schreiben,
                                       const QString& verbindung = QString(), const Datenbankoptionen& optionen = {});

    Datenbank(Datenbank&&) noexcept;
    Datenbank& operator=(Datenbank&&) noexcept;
    Datenbank(const Datenbank&) = delete;
    Datenbank& operator=(const Datenbank&) = delete;
    ~Datenbank();

    // Closes the file (an open transaction is rolled back); result sets of
    // this database then report 3420.
    void schliessen();
    bool istOffen() const;
    bool nurLesen() const;
    QString pfad() const;

    // ---- layout ----
    Erfolg tabelleAnlegen(const Tabellendefinition& definition);
    Erfolg tabelleLoeschen(const QString& tabelle);
    Erfolg feldAnfuegen(const QString& tabelle, const Felddefinition& feld); // 3191 when it exists
    Erfolg feldLoeschen(const QString& tabelle, const QString& feld);        // its indexes go with it
    Erfolg feldUmbenennen(const QString& tabelle, const QString& alt, const QString& neu);
    Erfolg indexAnlegen(const QString& tabelle, const Indexdefinition& index);
    Erfolg indexLoeschen(const QString& tabelle, const QString& index);
    Ergebnis<QStringList> tabellen();
    Ergebnis<Tabellendefinition> tabelle(const QString& name); // 3265 when absent
    bool hatTabelle(const QString& name);

    // ---- database properties ----
    Erfolg eigenschaftAnlegen(const QString& name, Feldtyp typ, const Wert& wert); // 3367 when it exists
    Ergebnis<Wert> eigenschaft(const QString& name);                               // 3270 when absent
    Erfolg eigenschaftSetzen(const QString& name, const Wert& wert);               // 3270 when absent
    Ergebnis<QStringList> eigenschaften();

    // ---- statements ----
    // UPDATE, DELETE, INSERT, ALTER TABLE, CREATE/DROP TABLE or INDEX; the
    // number of rows changed.
    Ergebnis<long> ausfuehren(const QString& sql, const Parameter& parameter = {});
    // Read-only result set of a SELECT (or of a table given by name).
    Ergebnis<Datensatzgruppe> abfrage(const QString& sql, const Parameter& parameter = {});
    // Updatable result set of a SELECT over one table, with find.
    Ergebnis<Datensatzgruppe> dynaset(const QString& sql, const Parameter& parameter = {});
    // A table in the order of a chosen index, with seek; 3078 when absent.
    Ergebnis<Datensatzgruppe> tabelleOeffnen(const QString& tabelle);
    // The first column of the first row of a SELECT; Null without rows.
    Ergebnis<Wert> wert(const QString& sql, const Parameter& parameter = {});

    // ---- transactions (nested ones allowed) ----
    Erfolg transaktionBeginnen();
    Erfolg transaktionBestaetigen();
    Erfolg transaktionVerwerfen();

    // The engine's change-password: `alt` must be the current password (empty
    // when there is none), `neu` at most 14 characters, empty removes it.
    Erfolg kennwortAendern(const QString& alt, const QString& neu);

    // ---- maintenance (the files must not be open) ----
    // A compacted copy of `quelle` at `ziel` (3204 when `ziel` exists); the
    // source is only read.
    static Erfolg komprimieren(const QString& quelle, const QString& ziel, const QString& verbindung = QString(),
                               const Datenbankoptionen& optionen = {});
    // Rewrites the file in place from what can still be read; a file that had
    // to be salvaged is kept beside it as "<name>.beschaedigt-<time>". The
    // report says, table by table, how many rows were saved and lost. 3343
    // when the file is not ours (a foreign file, left as it is) and, with
    // other words, when it is ours but too damaged to repair (left as well).
    static Ergebnis<Reparaturbericht> reparieren(const QString& pfad, const Datenbankoptionen& optionen = {});

private:
    explicit Datenbank(std::shared_ptr<Verbindung> v);

    std::shared_ptr<Verbindung> m_v;
};

} // namespace tarimon
