// Datensatzgruppe: a result set of an open Datenbank: Tabelle (whole table in
// index order, with seek), Dynaset (updatable SELECT over one table, with find)
// or Snapshot (read-only copy). Fields are found by name without regard to case.
#pragma once

#include "common/Ergebnis.h"
#include "common/datenbank/Feldtyp.h"
#include "common/datenbank/Parameter.h"
#include "common/datenbank/Wert.h"

#include <QString>

#include <memory>

namespace tarimon {

class Verbindung;

// A new set stands on its first row; eof() is true past the last row (and for
// an empty set). Changing a row: neu() or bearbeiten(), setzen(...), aktualisieren().
enum class Datensatzgruppenart { Tabelle, Dynaset, Snapshot };

class Datensatzgruppe {
public:
    Datensatzgruppe(Datensatzgruppe&&) noexcept;
    Datensatzgruppe& operator=(Datensatzgruppe&&) noexcept;
    Datensatzgruppe(const Datensatzgruppe&) = delete;
    Datensatzgruppe& operator=(const Datensatzgruppe&) = delete;
    ~Datensatzgruppe();

    Datensatzgruppenart art() const;

    // ---- position ----
    bool eof() const;
    bool bof() const;
    Erfolg ersterDatensatz();
    Erfolg naechsterDatensatz(); // 3021 when already past the end
    Erfolg vorherigerDatensatz();
    Erfolg letzterDatensatz();
    Ergebnis<long> anzahl() const; // exact number of rows

    // ---- fields ----
    int feldanzahl() const;
    QString feldname(int i) const;
    Feldtyp feldtyp(int i) const;
    // 3265 for an unknown name, 3021 without a current row.
    Ergebnis<Wert> feld(const QString& name) const;
    Ergebnis<Wert> feld(int i) const;

    // ---- changes (Tabelle and Dynaset; a Snapshot reports 3027) ----
    Erfolg neu();
    Erfolg bearbeiten();
    Erfolg setzen(const QString& name, const Wert& wert); // converted to the field's type
    // Writes the new or edited row (3022, 3315, 3163, ... from the table).
    // After a new row the position is where it was before neu().
    Erfolg aktualisieren();
    void abbrechen();
    Erfolg loeschen();
    // Moves to the row written last by aktualisieren().
    Erfolg zumZuletztGeaenderten();

    // ---- Tabelle: seek on an index ----
    Erfolg indexSetzen(const QString& index);
    // `vergleich` is one of "=", ">=", ">", "<=", "<"; "<" and "<=" search from
    // the end. Sets keinTreffer(); without a match there is no current row.
    Erfolg suchen(const QString& vergleich, const Wert& schluessel);

    // ---- Dynaset and Snapshot: find by a criterion over the set's fields ----
    // Without a match keinTreffer() is set and the position stays.
    Erfolg findeErsten(const QString& kriterium, const Parameter& parameter = {});
    Erfolg findeNaechsten(const QString& kriterium, const Parameter& parameter = {});
    Erfolg findeLetzten(const QString& kriterium, const Parameter& parameter = {});
    Erfolg findeVorherigen(const QString& kriterium, const Parameter& parameter = {});
    bool keinTreffer() const;

private:
    struct Zustand;
    explicit Datensatzgruppe(std::unique_ptr<Zustand> z);
    static Ergebnis<Datensatzgruppe> oeffneTabelle(const std::shared_ptr<Verbindung>& v, const QString& tabelle);
    static Ergebnis<Datensatzgruppe> oeffneAbfrage(const std::shared_ptr<Verbindung>& v, const QString& sql,
                                                   const Parameter& parameter, Datensatzgruppenart art);
    Erfolg finde(const QString& kriterium, const Parameter& parameter, int richtung, bool vonVorn);

    std::unique_ptr<Zustand> m_z;
    friend class Datenbank;
};

} // namespace tarimon
