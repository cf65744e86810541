// Result sets: table with seek, dynaset with find, snapshot; the position
// model of a table is described below the includes.
#include "common/datenbank/Datensatzgruppe.h"

#include "common/datenbank/Datenbankfehler.h"
#include "common/datenbank/Speicherung.h"
#include "common/datenbank/SqlLeser.h"
#include "common/datenbank/SqlUebersetzer.h"
#include "common/datenbank/SqlZerleger.h"
#include "common/datenbank/SqlZitat.h"
#include "common/datenbank/Textvergleich.h"
#include "common/datenbank/Verbindung.h"
#include "common/datenbank/Wertumwandlung.h"

#include <sqlite3.h>

#include <set>

// Position of a Tabelle: its row numbers in index order are read only when
// a move needs them; until then the position is an anchor:
//
//   Anfang --(read order)--> Index <--(read order)-- Nummer (after seek/write)
//   Ende   --(read order)-->   |
//                            Keine (seek without match: no current row)
//
// A Tabelle that only gets new rows (the connection record) never reads its
// order. Dynaset and Snapshot hold their rows (with row numbers when they
// come from one table) and always stand at an index.

namespace tarimon {

namespace {

using sqlzitat::zitiert;

// One row held in memory: nummer is the base table's SQLite rowid and stays 0 when a query has no
// base table; werte follows the order of the set's columns.
struct Zeile {
    std::int64_t nummer = 0;
    std::vector<Wert> werte;
};

// Shared error for every operation that needs a current row and has none, including moves past
// either end and reads at a deleted row.
Fehler keinDatensatz()
{
    return datenbankfehler::fehler(fehlernr::KeinAktuellerDatensatz);
}

} // namespace

// All state of one set lives here behind a unique_ptr, so moving a Datensatzgruppe only moves the
// pointer and the private helpers can change it from const methods.
struct Datensatzgruppe::Zustand {
    // Only Index means pos counts into the loaded order; sicherstellen turns Anfang, Ende and
    // Nummer into Index, while Keine stays until a move sets another anchor.
    enum class Anker { Index, Anfang, Ende, Nummer, Keine };
    // Keiner: no pending change; Neu: puffer collects fields for an INSERT; Bearbeiten: puffer
    // collects changes to the current row's rowid.
    enum class Modus { Keiner, Neu, Bearbeiten };

    std::shared_ptr<Verbindung> v;
    Datensatzgruppenart art = Datensatzgruppenart::Snapshot;
    std::vector<sql::Ergebnisspalte> spalten;
    QString tabelle; // base table; empty: the set cannot be changed

    sql::Uebersetzung abfrage; // Dynaset, Snapshot
    // Dynaset and Snapshot rows, read in full when the set is opened; a Tabelle leaves this empty.
    std::vector<Zeile> zeilen;

    QString indexfeld; // Tabelle
    // Tabelle only: rowids in index order. Absent means not read yet; it is dropped after an
    // insert, an index change or a write to the index field.
    std::optional<std::vector<std::int64_t>> nummern;
    // Cache of the Tabelle row last read by aktuelleWerte, keyed by its rowid so repeated field
    // reads cost one SELECT.
    std::optional<Zeile> geladen;

    Anker anker = Anker::Index;
    std::int64_t ankerNummer = 0;
    // Index into nummern or zeilen; -1 is before the first row and groesse() is past the last, so
    // both ends are legal positions.
    long long pos = 0;
    // Set by loeschen: pos already holds the deleted row's successor, so there is no current row
    // and the next forward move must not advance.
    bool geloescht = false;
    bool keinTreffer = false;
    Modus modus = Modus::Keiner;
    // One slot per column; nullopt means setzen never touched it, and only set slots are written.
    std::vector<std::optional<Wert>> puffer;
    // rowid written by the last successful aktualisieren, for zumZuletztGeaenderten; loeschen
    // leaves it as it is.
    std::optional<std::int64_t> zuletzt;

    // Checked first by most operations: the connection must exist and still be open.
    Erfolg gueltig() const
    {
        if (!v || !v->offen())
            return datenbankfehler::fehler(fehlernr::ObjektUngueltig);
        return {};
    }

    // For a Tabelle whose order is not read yet this is 0, so callers that need the true size call
    // sicherstellen first.
    long long groesse() const
    {
        if (art == Datensatzgruppenart::Tabelle)
            return nummern ? static_cast<long long>(nummern->size()) : 0;
        return static_cast<long long>(zeilen.size());
    }

    // Reads a Tabelle's order on demand and resolves the anchor into pos; Dynaset and Snapshot
    // only need the validity check.
    Erfolg sicherstellen()
    {
        if (auto g = gueltig(); !g)
            return g;
        if (art != Datensatzgruppenart::Tabelle)
            return {};
        if (!nummern) {
            // rowid breaks ties between equal index values, giving a stable order; without an
            // index the order is just rowid.
            const QString ordnung =
                indexfeld.isEmpty() ? QStringLiteral("rowid") : zitiert(indexfeld) + QStringLiteral(", rowid");
            auto b = v->vorbereiten(QStringLiteral("SELECT rowid FROM ") + zitiert(tabelle) +
                                    QStringLiteral(" ORDER BY ") + ordnung);
            if (!b)
                return b.fehler();
            std::vector<std::int64_t> liste;
            int rc;
            while ((rc = sqlite3_step(b->roh())) == SQLITE_ROW)
                liste.push_back(sqlite3_column_int64(b->roh(), 0));
            // On a step error nummern stays absent, so the next call reads the whole order again.
            if (rc != SQLITE_DONE)
                return v->fehler(sqlite3_reset(b->roh()));
            nummern = std::move(liste);
        }
        switch (anker) {
        case Anker::Index:
        case Anker::Keine:
            break;
        case Anker::Anfang:
            pos = 0;
            break;
        case Anker::Ende:
            pos = groesse();
            break;
        // Example: ankerNummer 42 found at the fourth place gives pos 3; a rowid no longer in the
        // table gives pos = size, so the set is at eof.
        case Anker::Nummer: {
            const auto it = std::find(nummern->begin(), nummern->end(), ankerNummer);
            pos = it == nummern->end() ? groesse() : it - nummern->begin();
            break;
        }
        }
        // Keine must survive resolution so eof() stays true after a seek without a match.
        if (anker != Anker::Keine)
            anker = Anker::Index;
        return {};
    }

    // The order is read again on the next move; the position keeps its row.
    void reihenfolgeVergessen()
    {
        if (art != Datensatzgruppenart::Tabelle)
            return;
        // Only an Index anchor with a loaded order has a row to remember; Anfang, Ende, Nummer and
        // Keine already survive a reload unchanged.
        if (anker == Anker::Index && nummern) {
            if (pos < 0) {
                anker = Anker::Anfang;
            } else if (pos >= groesse()) {
                anker = Anker::Ende;
            } else {
                anker = Anker::Nummer;
                ankerNummer = (*nummern)[static_cast<size_t>(pos)];
            }
        }
        nummern.reset();
    }

    // rowid of the current row, or nullopt when it was deleted, a seek failed, or pos is outside
    // the set.
    std::optional<std::int64_t> aktuelleNummer()
    {
        if (geloescht || anker == Anker::Keine)
            return std::nullopt;
        // A Nummer anchor answers without reading the order, so a row placed by a seek or
        // zumZuletztGeaenderten is readable at once.
        if (anker == Anker::Nummer)
            return ankerNummer;
        if (!sicherstellen())
            return std::nullopt;
        if (pos < 0 || pos >= groesse())
            return std::nullopt;
        if (art == Datensatzgruppenart::Tabelle)
            return (*nummern)[static_cast<size_t>(pos)];
        return zeilen[static_cast<size_t>(pos)].nummer;
    }

    // Returns a pointer into zeilen or into the geladen cache; it stays valid only until the next
    // call that reloads or changes rows.
    Ergebnis<const std::vector<Wert>*> aktuelleWerte()
    {
        if (auto g = gueltig(); !g)
            return g.fehler();
        if (art != Datensatzgruppenart::Tabelle) {
            if (geloescht || pos < 0 || pos >= groesse())
                return keinDatensatz();
            return &zeilen[static_cast<size_t>(pos)].werte;
        }
        const auto nummer = aktuelleNummer();
        if (!nummer)
            return keinDatensatz();
        // A different current rowid forces a fresh SELECT of all columns by rowid; SQLITE_DONE
        // there means the row has gone and counts as no current row.
        if (!geladen || geladen->nummer != *nummer) {
            QStringList felder;
            for (const auto& s : spalten)
                felder << zitiert(s.feld);
            auto b =
                v->vorbereiten(QStringLiteral("SELECT ") + felder.join(QStringLiteral(", ")) +
                                   QStringLiteral(" FROM ") + zitiert(tabelle) + QStringLiteral(" WHERE rowid = ?1"),
                               {{sql::Bindung::Art::Wert, Wert::ganzzahlOderDouble(*nummer)}});
            if (!b)
                return b.fehler();
            const int rc = sqlite3_step(b->roh());
            if (rc != SQLITE_ROW)
                return rc == SQLITE_DONE ? keinDatensatz() : v->fehler(sqlite3_reset(b->roh()));
            Zeile z;
            z.nummer = *nummer;
            for (size_t i = 0; i < spalten.size(); ++i)
                z.werte.push_back(
                    speicherung::lesen(b->roh(), static_cast<int>(i), spalten[i].typ, spalten[i].skaliert));
            geladen = std::move(z);
        }
        return &geladen->werte;
    }

    // Index of the first column whose name matches by textvergleich::gleicherName, or -1; callers
    // turn -1 into ElementFehlt.
    int spalte(const QString& name) const
    {
        for (size_t i = 0; i < spalten.size(); ++i)
            if (textvergleich::gleicherName(spalten[i].name, name))
                return static_cast<int>(i);
        return -1;
    }

    // One row of a dynaset read again by its number (after a change).
    Ergebnis<std::optional<Zeile>> zeileLesen(std::int64_t nummer)
    {
        // zeilenSql gets the row number as an extra binding; its column 0 is the rowid, the fields
        // start at column 1.
        auto b = v->vorbereiten(abfrage.zeilenSql, abfrage.zeilenBindungen, nummer);
        if (!b)
            return b.fehler();
        const int rc = sqlite3_step(b->roh());
        // No row is an empty optional rather than an error, so callers keep their old copy of the
        // row.
        if (rc == SQLITE_DONE)
            return std::optional<Zeile>();
        if (rc != SQLITE_ROW)
            return v->fehler(sqlite3_reset(b->roh()));
        Zeile z;
        z.nummer = sqlite3_column_int64(b->roh(), 0);
        for (size_t i = 0; i < spalten.size(); ++i)
            z.werte.push_back(
                speicherung::lesen(b->roh(), static_cast<int>(i) + 1, spalten[i].typ, spalten[i].skaliert));
        return std::optional<Zeile>(std::move(z));
    }

    // Snapshots, sets without a base table and read-only connections all refuse changes with
    // Schreibgeschuetzt.
    Erfolg aenderbar() const
    {
        if (auto g = gueltig(); !g)
            return g;
        if (art == Datensatzgruppenart::Snapshot || tabelle.isEmpty() || v->schreibgeschuetzt())
            return datenbankfehler::fehler(fehlernr::Schreibgeschuetzt);
        return {};
    }
};

Datensatzgruppe::Datensatzgruppe(std::unique_ptr<Zustand> z) : m_z(std::move(z))
{
}
Datensatzgruppe::Datensatzgruppe(Datensatzgruppe&&) noexcept = default;
Datensatzgruppe& Datensatzgruppe::operator=(Datensatzgruppe&&) noexcept = default;
Datensatzgruppe::~Datensatzgruppe() = default;

// Columns mirror the table's fields in definition order; a missing table is reported with its
// name.
Ergebnis<Datensatzgruppe> Datensatzgruppe::oeffneTabelle(const std::shared_ptr<Verbindung>& v, const QString& name)
{
    auto schema = v->schema();
    if (!schema)
        return schema.fehler();
    const Tabellendefinition* t = (*schema)->tabelle(name);
    if (!t)
        return datenbankfehler::fehler(fehlernr::EingabetabelleFehlt, name);
    auto z = std::make_unique<Zustand>();
    z->v = v;
    z->art = Datensatzgruppenart::Tabelle;
    z->tabelle = t->name;
    for (const auto& f : t->felder)
        z->spalten.push_back({f.name, f.typ, f.typ == Feldtyp::Currency, f.name});
    // Starting at Anfang defers reading the order, so a table that only receives new rows never
    // reads it.
    z->anker = Zustand::Anker::Anfang;
    return Datensatzgruppe(std::move(z));
}

Ergebnis<Datensatzgruppe> Datensatzgruppe::oeffneAbfrage(const std::shared_ptr<Verbindung>& v, const QString& text,
                                                         const Parameter& parameter, Datensatzgruppenart art)
{
    QString sql = text;
    // A table name alone stands for all its rows.
    if (auto tokens = sql::SqlZerleger::zerlege(text);
        tokens && tokens->size() == 2 &&
        ((*tokens)[0].art == sql::Tokenart::Name || (*tokens)[0].art == sql::Tokenart::KlammerName))
        sql = QStringLiteral("SELECT * FROM [") + (*tokens)[0].text + QLatin1Char(']');
    auto anweisung = sql::SqlLeser::lese(sql);
    if (!anweisung)
        return anweisung.fehler();
    const auto* auswahl = std::get_if<sql::Auswahl>(&*anweisung);
    // Only a SELECT can become a set; any other statement is NichtUnterstuetzt.
    if (!auswahl)
        return datenbankfehler::fehler(fehlernr::NichtUnterstuetzt);
    auto schema = v->schema();
    if (!schema)
        return schema.fehler();
    sql::SqlUebersetzer uebersetzer(**schema, parameter);
    auto u = uebersetzer.auswahl(*auswahl);
    if (!u)
        return u.fehler();

    auto z = std::make_unique<Zustand>();
    z->v = v;
    z->art = art;
    z->abfrage = std::move(u).wert();
    z->spalten = z->abfrage.spalten;
    // Only a Dynaset keeps its base table; a Snapshot over the same query stays read-only through
    // aenderbar.
    z->tabelle = art == Datensatzgruppenart::Dynaset ? z->abfrage.basistabelle : QString();
    // With a base table the translated query puts the rowid first, shifting every field one column
    // right; without one, nummer stays 0.
    const int versatz = z->abfrage.basistabelle.isEmpty() ? 0 : 1;
    auto b = v->vorbereiten(z->abfrage.sql, z->abfrage.bindungen);
    if (!b)
        return b.fehler();
    int rc;
    // Every row is read now; a step error fails the whole open, so a set is never left half
    // filled.
    while ((rc = sqlite3_step(b->roh())) == SQLITE_ROW) {
        Zeile zeile;
        if (versatz)
            zeile.nummer = sqlite3_column_int64(b->roh(), 0);
        zeile.werte.reserve(z->spalten.size());
        for (size_t i = 0; i < z->spalten.size(); ++i)
            zeile.werte.push_back(
                speicherung::lesen(b->roh(), static_cast<int>(i) + versatz, z->spalten[i].typ, z->spalten[i].skaliert));
        z->zeilen.push_back(std::move(zeile));
    }
    if (rc != SQLITE_DONE)
        return v->fehler(sqlite3_reset(b->roh()));
    return Datensatzgruppe(std::move(z));
}

Datensatzgruppenart Datensatzgruppe::art() const
{
    return m_z->art;
}

// sicherstellen runs first so a pending anchor is resolved; a failure counts as eof so loops over
// the set stop.
bool Datensatzgruppe::eof() const
{
    if (!m_z->sicherstellen())
        return true;
    return m_z->anker == Zustand::Anker::Keine || (m_z->anker == Zustand::Anker::Index && m_z->pos >= m_z->groesse());
}

// An empty set is bof and eof at once.
bool Datensatzgruppe::bof() const
{
    if (!m_z->sicherstellen())
        return true;
    return m_z->groesse() == 0 || (m_z->anker == Zustand::Anker::Index && m_z->pos < 0);
}

// Any anchor, including Keine after a failed seek, gives way to row 0; an empty set keeps its
// position and reports no row.
Erfolg Datensatzgruppe::ersterDatensatz()
{
    if (auto s = m_z->sicherstellen(); !s)
        return s;
    if (m_z->groesse() == 0)
        return keinDatensatz();
    m_z->anker = Zustand::Anker::Index;
    m_z->pos = 0;
    m_z->geloescht = false;
    return {};
}

Erfolg Datensatzgruppe::letzterDatensatz()
{
    if (auto s = m_z->sicherstellen(); !s)
        return s;
    if (m_z->groesse() == 0)
        return keinDatensatz();
    m_z->anker = Zustand::Anker::Index;
    m_z->pos = m_z->groesse() - 1;
    m_z->geloescht = false;
    return {};
}

// After loeschen the successor already stands at pos, so only the flag is cleared; example: rows
// 5,7,9 at pos 1, deleting 7 leaves 5,9 with 9 at pos 1.
Erfolg Datensatzgruppe::naechsterDatensatz()
{
    if (auto s = m_z->sicherstellen(); !s)
        return s;
    if (m_z->anker == Zustand::Anker::Keine)
        return keinDatensatz();
    if (m_z->geloescht) {
        // The deleted row's place is already held by its successor.
        m_z->geloescht = false;
        return {};
    }
    // One step may go from the last row to pos = size (eof); a further step reports no current
    // row.
    if (m_z->pos >= m_z->groesse())
        return keinDatensatz();
    ++m_z->pos;
    return {};
}

// From row 0 this moves to -1 (bof); after a delete it reaches the row before the deleted one,
// since pos already holds the successor.
Erfolg Datensatzgruppe::vorherigerDatensatz()
{
    if (auto s = m_z->sicherstellen(); !s)
        return s;
    if (m_z->anker == Zustand::Anker::Keine || m_z->pos < 0)
        return keinDatensatz();
    m_z->geloescht = false;
    --m_z->pos;
    return {};
}

// For a Tabelle this forces the order to be read, so the count matches what moves will see.
Ergebnis<long> Datensatzgruppe::anzahl() const
{
    if (auto s = m_z->sicherstellen(); !s)
        return s.fehler();
    return static_cast<long>(m_z->groesse());
}

int Datensatzgruppe::feldanzahl() const
{
    return static_cast<int>(m_z->spalten.size());
}

// Out-of-range indices give an empty name and Feldtyp::Null rather than an error.
QString Datensatzgruppe::feldname(int i) const
{
    return i >= 0 && i < feldanzahl() ? m_z->spalten[static_cast<size_t>(i)].name : QString();
}

Feldtyp Datensatzgruppe::feldtyp(int i) const
{
    return i >= 0 && i < feldanzahl() ? m_z->spalten[static_cast<size_t>(i)].typ : Feldtyp::Null;
}

Ergebnis<Wert> Datensatzgruppe::feld(const QString& name) const
{
    const int i = m_z->spalte(name);
    if (i < 0)
        return datenbankfehler::fehler(fehlernr::ElementFehlt);
    return feld(i);
}

// During neu or bearbeiten a value set by setzen wins; otherwise the current row is read.
Ergebnis<Wert> Datensatzgruppe::feld(int i) const
{
    if (i < 0 || i >= feldanzahl())
        return datenbankfehler::fehler(fehlernr::ElementFehlt);
    const auto stelle = static_cast<size_t>(i);
    if (m_z->modus != Zustand::Modus::Keiner && m_z->puffer[stelle])
        return *m_z->puffer[stelle];
    // A new row has no stored values, so unset fields read as an empty Wert instead of the current
    // row's values.
    if (m_z->modus == Zustand::Modus::Neu)
        return Wert();
    auto werte = m_z->aktuelleWerte();
    if (!werte)
        return werte.fehler();
    return (**werte)[stelle];
}

// Needs no current row; every slot starts unset, so an aktualisieren without setzen inserts
// DEFAULT VALUES.
Erfolg Datensatzgruppe::neu()
{
    if (auto a = m_z->aenderbar(); !a)
        return a;
    m_z->modus = Zustand::Modus::Neu;
    m_z->puffer.assign(m_z->spalten.size(), std::nullopt);
    return {};
}

// Requires a current row, and reading it fills the geladen cache for a Tabelle.
Erfolg Datensatzgruppe::bearbeiten()
{
    if (auto a = m_z->aenderbar(); !a)
        return a;
    if (auto w = m_z->aktuelleWerte(); !w)
        return w.fehler();
    m_z->modus = Zustand::Modus::Bearbeiten;
    m_z->puffer.assign(m_z->spalten.size(), std::nullopt);
    return {};
}

// The value is converted to the column's type here, so a conversion error appears at setzen and
// leaves the slot as it was.
Erfolg Datensatzgruppe::setzen(const QString& name, const Wert& wert)
{
    if (m_z->modus == Zustand::Modus::Keiner)
        return datenbankfehler::fehler(fehlernr::OhneBearbeitung);
    const int i = m_z->spalte(name);
    if (i < 0)
        return datenbankfehler::fehler(fehlernr::ElementFehlt);
    const auto& spalte = m_z->spalten[static_cast<size_t>(i)];
    // A column without an underlying field, such as a computed query column, cannot be written.
    if (spalte.feld.isEmpty())
        return datenbankfehler::fehler(fehlernr::Schreibgeschuetzt);
    auto umgewandelt = wertumwandlung::fuerFeld(wert, spalte.typ, spalte.name);
    if (!umgewandelt)
        return umgewandelt.fehler();
    m_z->puffer[static_cast<size_t>(i)] = std::move(umgewandelt).wert();
    return {};
}

// Writes only the set slots. Any failure returns with modus and puffer untouched, so the caller
// can retry or call abbrechen.
Erfolg Datensatzgruppe::aktualisieren()
{
    Zustand& z = *m_z;
    if (z.modus == Zustand::Modus::Keiner)
        return datenbankfehler::fehler(fehlernr::OhneBearbeitung);
    if (auto a = z.aenderbar(); !a)
        return a;
    QStringList felder;
    std::vector<sql::Bindung> bindungen;
    bool indexGeaendert = false;
    for (size_t i = 0; i < z.spalten.size(); ++i) {
        if (!z.puffer[i])
            continue;
        felder << zitiert(z.spalten[i].feld);
        bindungen.push_back({sql::Bindung::Art::Wert, *z.puffer[i]});
        // Writing the current index field makes the loaded order stale.
        indexGeaendert = indexGeaendert || textvergleich::gleicherName(z.spalten[i].feld, z.indexfeld);
    }
    std::int64_t nummer = 0;
    if (z.modus == Zustand::Modus::Neu) {
        QString sql;
        if (felder.isEmpty()) {
            sql = QStringLiteral("INSERT INTO ") + zitiert(z.tabelle) + QStringLiteral(" DEFAULT VALUES");
        } else {
            QStringList plaetze;
            for (size_t i = 0; i < bindungen.size(); ++i)
                plaetze << QLatin1Char('?') + QString::number(i + 1);
            sql = QStringLiteral("INSERT INTO ") + zitiert(z.tabelle) + QStringLiteral(" (") +
                  felder.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                  plaetze.join(QStringLiteral(", ")) + QLatin1Char(')');
        }
        auto b = z.v->vorbereiten(sql, bindungen);
        if (!b)
            return b.fehler();
        if (auto n = z.v->bisZumEnde(*b); !n)
            return n.fehler();
        // The rowid of the inserted row, read from the connection right after the insert.
        nummer = sqlite3_last_insert_rowid(z.v->db());
        if (z.art == Datensatzgruppenart::Tabelle) {
            // Forgetting the order keeps the current row; the new row appears when the order is
            // next read.
            z.reihenfolgeVergessen();
        } else {
            // A new row joins the end of a dynaset, whatever its criteria say.
            auto zeile = z.zeileLesen(nummer);
            if (!zeile)
                return zeile.fehler();
            // The new row is appended at the end only when it can be read back; pos stays where it
            // was.
            if (*zeile)
                z.zeilen.push_back(std::move(**zeile));
        }
    } else {
        const auto aktuell = z.aktuelleNummer();
        if (!aktuell)
            return keinDatensatz();
        nummer = *aktuell;
        // An edit with no set fields writes nothing but still records the row as the last changed.
        if (!felder.isEmpty()) {
            QStringList zuweisungen;
            for (qsizetype i = 0; i < felder.size(); ++i)
                zuweisungen << felder[i] + QStringLiteral(" = ?") + QString::number(i + 1);
            // The rowid is the last binding; example: two set fields give "a = ?1, b = ?2 WHERE
            // rowid = ?3".
            bindungen.push_back({sql::Bindung::Art::Wert, Wert::ganzzahlOderDouble(nummer)});
            auto b = z.v->vorbereiten(QStringLiteral("UPDATE ") + zitiert(z.tabelle) + QStringLiteral(" SET ") +
                                          zuweisungen.join(QStringLiteral(", ")) + QStringLiteral(" WHERE rowid = ?") +
                                          QString::number(bindungen.size()),
                                      bindungen);
            if (!b)
                return b.fehler();
            if (auto n = z.v->bisZumEnde(*b); !n)
                return n.fehler();
            if (z.art == Datensatzgruppenart::Tabelle) {
                // Clearing the cache makes the next field read fetch the written values.
                z.geladen.reset();
                if (indexGeaendert)
                    z.reihenfolgeVergessen();
            } else {
                auto zeile = z.zeileLesen(nummer);
                if (!zeile)
                    return zeile.fehler();
                if (*zeile)
                    z.zeilen[static_cast<size_t>(z.pos)] = std::move(**zeile);
            }
        }
    }
    z.zuletzt = nummer;
    z.modus = Zustand::Modus::Keiner;
    z.puffer.clear();
    return {};
}

// Discards pending values and leaves the position alone.
void Datensatzgruppe::abbrechen()
{
    m_z->modus = Zustand::Modus::Keiner;
    m_z->puffer.clear();
}

Erfolg Datensatzgruppe::loeschen()
{
    Zustand& z = *m_z;
    if (auto a = z.aenderbar(); !a)
        return a;
    // A pending neu or bearbeiten is dropped before the row is deleted.
    abbrechen();
    // Resolving the anchor first makes pos a valid index into nummern for the erase below.
    if (auto s = z.sicherstellen(); !s)
        return s;
    const auto nummer = z.aktuelleNummer();
    if (!nummer)
        return keinDatensatz();
    auto b = z.v->vorbereiten(QStringLiteral("DELETE FROM ") + zitiert(z.tabelle) + QStringLiteral(" WHERE rowid = ?1"),
                              {{sql::Bindung::Art::Wert, Wert::ganzzahlOderDouble(*nummer)}});
    if (!b)
        return b.fehler();
    if (auto n = z.v->bisZumEnde(*b); !n)
        return n.fehler();
    if (z.art == Datensatzgruppenart::Tabelle) {
        // Erasing in place keeps the loaded order in step with the table without reading it again.
        z.nummern->erase(z.nummern->begin() + z.pos);
        z.geladen.reset();
    } else {
        z.zeilen.erase(z.zeilen.begin() + z.pos);
    }
    z.geloescht = true;
    return {};
}

// For a Tabelle the rowid becomes a Nummer anchor; in a Dynaset a row no longer among zeilen gives
// no current row and pos stays.
Erfolg Datensatzgruppe::zumZuletztGeaenderten()
{
    Zustand& z = *m_z;
    if (auto g = z.gueltig(); !g)
        return g;
    if (!z.zuletzt)
        return keinDatensatz();
    z.geloescht = false;
    if (z.art == Datensatzgruppenart::Tabelle) {
        z.anker = Zustand::Anker::Nummer;
        z.ankerNummer = *z.zuletzt;
        return {};
    }
    for (size_t i = 0; i < z.zeilen.size(); ++i) {
        if (z.zeilen[i].nummer == *z.zuletzt) {
            z.pos = static_cast<long long>(i);
            return {};
        }
    }
    return keinDatensatz();
}

// Fails with ElementFehlt for an unknown index; on success the order is re-read under the new
// index and the position returns to the first row.
Erfolg Datensatzgruppe::indexSetzen(const QString& index)
{
    Zustand& z = *m_z;
    if (auto g = z.gueltig(); !g)
        return g;
    if (z.art != Datensatzgruppenart::Tabelle)
        return datenbankfehler::fehler(fehlernr::NichtUnterstuetzt);
    auto schema = z.v->schema();
    if (!schema)
        return schema.fehler();
    const Tabellendefinition* t = (*schema)->tabelle(z.tabelle);
    const Indexdefinition* i = t ? t->index(index) : nullptr;
    if (!i)
        return Fehler{fehlernr::ElementFehlt, QStringLiteral("'%1' isn't an index in this table.").arg(index)};
    z.indexfeld = i->feld;
    z.nummern.reset();
    z.anker = Zustand::Anker::Anfang;
    z.geloescht = false;
    return {};
}

// Finds one rowid by a single SQL query, ordered like sicherstellen and limited to one row, and
// anchors on it as a Nummer.
Erfolg Datensatzgruppe::suchen(const QString& vergleich, const Wert& schluessel)
{
    Zustand& z = *m_z;
    if (auto g = z.gueltig(); !g)
        return g;
    if (z.art != Datensatzgruppenart::Tabelle || z.indexfeld.isEmpty())
        return Fehler{fehlernr::NichtUnterstuetzt, QStringLiteral("Operation invalid without a current index.")};
    QString bedingung, ordnung = QStringLiteral(" ORDER BY %1, rowid");
    const QString op = vergleich.trimmed();
    // IS instead of = lets a null key match a null field value.
    if (op == QLatin1String("="))
        bedingung = QStringLiteral("%1 IS ?1");
    else if (op == QLatin1String(">=") || op == QLatin1String(">"))
        bedingung = QStringLiteral("%1 ") + op + QStringLiteral(" ?1");
    else if (op == QLatin1String("<=") || op == QLatin1String("<")) {
        bedingung = QStringLiteral("%1 ") + op + QStringLiteral(" ?1");
        // Descending order makes LIMIT 1 return the closest key below; example: keys 10, 20, 30
        // with "<" 25 give 20, with ">=" 15 give 20.
        ordnung = QStringLiteral(" ORDER BY %1 DESC, rowid DESC");
    } else
        return datenbankfehler::fehler(fehlernr::Syntaxfehler, vergleich);
    const int i = z.spalte(z.indexfeld);
    auto schluesselWert = wertumwandlung::fuerFeld(schluessel, z.spalten[static_cast<size_t>(i)].typ, z.indexfeld);
    if (!schluesselWert)
        return schluesselWert.fehler();
    const QString feld = zitiert(z.indexfeld);
    auto b = z.v->vorbereiten(QStringLiteral("SELECT rowid FROM ") + zitiert(z.tabelle) + QStringLiteral(" WHERE ") +
                                  bedingung.arg(feld) + ordnung.arg(feld) + QStringLiteral(" LIMIT 1"),
                              {{sql::Bindung::Art::Wert, *schluesselWert}});
    if (!b)
        return b.fehler();
    const int rc = sqlite3_step(b->roh());
    z.geloescht = false;
    if (rc == SQLITE_ROW) {
        z.keinTreffer = false;
        z.anker = Zustand::Anker::Nummer;
        z.ankerNummer = sqlite3_column_int64(b->roh(), 0);
        return {};
    }
    if (rc != SQLITE_DONE)
        return z.v->fehler(sqlite3_reset(b->roh()));
    z.keinTreffer = true;
    // Keine stays until a move: eof() is true and no row is current.
    z.anker = Zustand::Anker::Keine;
    return {};
}

// Runs the translated criterion once to collect every matching rowid, then walks the set's rows
// from the start place in steps of richtung.
Erfolg Datensatzgruppe::finde(const QString& kriterium, const Parameter& parameter, int richtung, bool vonVorn)
{
    Zustand& z = *m_z;
    if (auto g = z.gueltig(); !g)
        return g;
    // Matching is by rowid, so a Tabelle and a set without a base table are not supported.
    if (z.art == Datensatzgruppenart::Tabelle || z.abfrage.basistabelle.isEmpty())
        return datenbankfehler::fehler(fehlernr::NichtUnterstuetzt);
    auto ausdruck = sql::SqlLeser::leseAusdruck(kriterium);
    if (!ausdruck)
        return ausdruck.fehler();
    auto schema = z.v->schema();
    if (!schema)
        return schema.fehler();
    sql::SqlUebersetzer uebersetzer(**schema, parameter);
    auto u = uebersetzer.kriterium(**ausdruck, z.abfrage);
    if (!u)
        return u.fehler();
    auto b = z.v->vorbereiten(u->sql, u->bindungen);
    if (!b)
        return b.fehler();
    std::set<std::int64_t> treffer;
    int rc;
    while ((rc = sqlite3_step(b->roh())) == SQLITE_ROW)
        treffer.insert(sqlite3_column_int64(b->roh(), 0));
    if (rc != SQLITE_DONE)
        return z.v->fehler(sqlite3_reset(b->roh()));
    const long long n = z.groesse();
    long long i;
    // From the front: the first or last row; otherwise the neighbour of pos, except after a
    // forward delete, where pos already holds the next row.
    if (vonVorn)
        i = richtung > 0 ? 0 : n - 1;
    else
        i = z.geloescht && richtung > 0 ? z.pos : z.pos + richtung;
    // Example: pos 3, richtung 1, matches at rowids of rows 2 and 6: the scan starts at 4 and
    // stops at 6.
    for (; i >= 0 && i < n; i += richtung) {
        if (treffer.count(z.zeilen[static_cast<size_t>(i)].nummer)) {
            z.pos = i;
            z.geloescht = false;
            z.keinTreffer = false;
            return {};
        }
    }
    // Without a match the call succeeds, the position and the deleted flag stay, and only
    // keinTreffer reports the miss.
    z.keinTreffer = true;
    return {};
}

Erfolg Datensatzgruppe::findeErsten(const QString& kriterium, const Parameter& parameter)
{
    return finde(kriterium, parameter, 1, true);
}

Erfolg Datensatzgruppe::findeNaechsten(const QString& kriterium, const Parameter& parameter)
{
    return finde(kriterium, parameter, 1, false);
}

Erfolg Datensatzgruppe::findeLetzten(const QString& kriterium, const Parameter& parameter)
{
    return finde(kriterium, parameter, -1, true);
}

Erfolg Datensatzgruppe::findeVorherigen(const QString& kriterium, const Parameter& parameter)
{
    return finde(kriterium, parameter, -1, false);
}

// Set by suchen and the finde calls; it keeps its value until the next of those calls.
bool Datensatzgruppe::keinTreffer() const
{
    return m_z->keinTreffer;
}

} // namespace tarimon
