// Verbindung: the inside of one open file, shared by a Datenbank and its result
// sets: the exclusive hold, the SQLite handle with the layer's functions, and
// the schema from the catalogue. Not for use outside common/datenbank.
#pragma once

#include "common/Ergebnis.h"
#include "common/datenbank/Dateisperre.h"
#include "common/datenbank/Datenbankoptionen.h"
#include "common/datenbank/Schema.h"
#include "common/datenbank/SqlUebersetzer.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace tarimon {

// A prepared SQLite statement, finalized when it goes.
class Befehl {
public:
    Befehl() = default;
    explicit Befehl(sqlite3_stmt* s) : m_s(s) {}
    Befehl(Befehl&& o) noexcept : m_s(o.m_s) { o.m_s = nullptr; }
    Befehl& operator=(Befehl&& o) noexcept;
    Befehl(const Befehl&) = delete;
    Befehl& operator=(const Befehl&) = delete;
    ~Befehl();
    sqlite3_stmt* roh() const { return m_s; }

private:
    sqlite3_stmt* m_s = nullptr;
};

class Verbindung {
public:
    // Application id in the SQLite header ("TRMN") and format of the catalogue.
    static constexpr std::int32_t Kennung = 0x54524D4E;
    static constexpr int Format = 1;

    static Ergebnis<std::shared_ptr<Verbindung>> oeffnen(const QString& pfad, bool schreiben, const QString& kennwort,
                                                         const Datenbankoptionen& optionen);
    static Ergebnis<std::shared_ptr<Verbindung>> erstellen(const QString& pfad, const QString& gebietsschema,
                                                           const Datenbankoptionen& optionen);
    // For maintenance: the file as SQLite sees it, locked, without checking it
    // is ours. Read-only unless `schreiben`.
    static Ergebnis<std::shared_ptr<Verbindung>> roh(const QString& pfad, const Datenbankoptionen& optionen,
                                                     bool schreiben);
    // The SQL that creates the layer's catalogue tables in an empty file.
    static QString katalogSql();

    ~Verbindung();
    Verbindung(const Verbindung&) = delete;
    Verbindung& operator=(const Verbindung&) = delete;

    void schliessen();
    // Closes SQLite's handle but keeps the hold on the file: maintenance
    // replaces the file before anyone else may open it.
    void sqliteSchliessen();
    bool offen() const { return m_db != nullptr; }
    sqlite3* db() const { return m_db; }
    const QString& pfad() const { return m_pfad; }
    bool schreibgeschuetzt() const { return m_schreibgeschuetzt; }
    const Datenbankoptionen& optionen() const { return m_optionen; }

    // A fixed statement of the layer itself (no values from outside).
    Erfolg ausfuehren(const QString& sql);
    // Prepares `sql` and binds placeholders ?1..?n from `bindungen`; `zeile`
    // fills the row number placeholder of a single-row read.
    Ergebnis<Befehl> vorbereiten(const QString& sql, const std::vector<sql::Bindung>& bindungen = {},
                                 std::optional<std::int64_t> zeile = std::nullopt);
    // Steps a statement to its end; the number of rows changed.
    Ergebnis<long> bisZumEnde(Befehl& befehl);
    Fehler fehler(int rc) const;

    // The catalogue as loaded; reloaded after every change of layout.
    Ergebnis<const Schema*> schema();
    void schemaVergessen() { m_schema.reset(); }

    QDateTime jetzt() const;

    // Transactions: nested ones are savepoints.
    int transaktionstiefe() const { return m_tiefe; }
    void setzeTransaktionstiefe(int t) { m_tiefe = t; }

private:
    Verbindung(const QString& pfad, Dateisperre sperre, const Datenbankoptionen& optionen);
    Erfolg einrichten(int flags);
    void journalZurueckspielen();
    Erfolg pruefen(const QString& kennwort);

    QString m_pfad;
    Dateisperre m_sperre; // released only after SQLite has closed the file
    sqlite3* m_db = nullptr;
    bool m_schreibgeschuetzt = false;
    Datenbankoptionen m_optionen;
    std::optional<Schema> m_schema;
    int m_tiefe = 0;
};

} // namespace tarimon
