// Zeilenrettung: copies what can still be read of one table of a damaged file
// into the same table of a new file, row-number range by range. A range that
// cannot be read is skipped, narrowed down to single rows where it is short;
// an index of the table that can still be read tells which rows are missing.
// Not for use outside common/datenbank.
#pragma once

#include "common/Ergebnis.h"
#include "common/datenbank/Reparaturbericht.h"
#include "common/datenbank/Verbindung.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace tarimon {

class Zeilenrettung {
public:
    // `quelle` reads the damaged file, `ziel` writes the new one inside its
    // open transaction; the table exists in both under `tabelle` with the
    // fields `felder` (unquoted names). Rows keep their row numbers; a row
    // that breaks a unique index of the new table is left out.
    static Ergebnis<Tabellenbilanz> retten(Verbindung& quelle, Verbindung& ziel, const QString& tabelle,
                                           const QStringList& felder);

    // Whether a failed read met the damage in the file. Errors of the disk,
    // the memory or the lock are not damage: they end the repair instead,
    // for reading on would count sound rows as lost.
    static bool istSchaden(int rc);

private:
    Zeilenrettung(Verbindung& quelle, Verbindung& ziel, const QString& tabelle);
    Erfolg vorbereiten(const QStringList& felder);
    Erfolg allesLesen();
    Ergebnis<std::optional<std::int64_t>> strecke(std::int64_t von, std::int64_t bis);
    Ergebnis<bool> lesbarAb(std::int64_t von);
    Ergebnis<std::optional<std::int64_t>> naechsterLesbarer(std::int64_t nach);
    Erfolg luecke(std::int64_t von, std::int64_t bis);
    Erfolg einzeln(std::int64_t zeile);
    Ergebnis<std::optional<std::vector<std::int64_t>>> zeilenLautIndex();
    Erfolg zeileSchreiben(sqlite3_stmt* gelesen);
    Fehler lesefehler(int rc) const;

    Verbindung& m_quelle;
    Verbindung& m_ziel;
    QString m_tabelle;
    int m_spalten = 0;
    Befehl m_lesen;  // the rows of a range, in row order
    Befehl m_ersten; // the first row of a range
    Befehl m_gibtEs; // whether a row number is in use, without reading the row
    Befehl m_schreiben;
    std::vector<std::int64_t> m_gerettet;
    long m_verworfen = 0;       // read, but broke a unique index
    long m_bekanntVerloren = 0; // known to exist, could not be read
    bool m_ungewiss = false;
    std::int64_t m_einzelversuche; // left for narrowing down
};

} // namespace tarimon
