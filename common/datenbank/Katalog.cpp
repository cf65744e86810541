// Layout changes (tables, fields, indexes) with the check triggers derived from
// the catalogue, and database properties; every change runs in one savepoint.
#include "common/datenbank/Katalog.h"

#include "common/datenbank/Datenbankfehler.h"
#include "common/datenbank/Speicherung.h"
#include "common/datenbank/SqlZitat.h"
#include "common/datenbank/Textvergleich.h"
#include "common/datenbank/Verbindung.h"
#include "common/datenbank/Wertumwandlung.h"

#include <sqlite3.h>

#include <functional>

namespace tarimon {

namespace {

using sqlzitat::textliteral;
using sqlzitat::zitiert;

// SQLite index names are unique across the whole database, so the layout's index name is qualified
// with its table. Table "Tarif" with index "Zone" becomes the quoted name "Tarif.Zone", and
// another table may have its own "Zone" index.
QString indexname(const QString& tabelle, const QString& index)
{
    return zitiert(tabelle + QLatin1Char('.') + index);
}

// Names as the engine allows them: at most 64 characters, no leading blank,
// none of . ! ` [ ] and no control characters. The layer reserves names of its
// own catalogue and SQLite's row number.
bool gueltigerName(const QString& name, bool tabelle)
{
    // Empty names, names over 64 characters and names with a leading blank are refused. The
    // character check below also refuses the double quote.
    if (name.isEmpty() || name.size() > 64 || name.startsWith(QLatin1Char(' ')))
        return false;
    for (const QChar c : name)
        if (c.category() == QChar::Other_Control || QStringLiteral(".![]`\"").contains(c))
            return false;
    // Tables are checked only against the two reserved prefixes. Fields and indexes are checked
    // only against the row-number names and "__zeile".
    if (tabelle)
        return !name.startsWith(QLatin1String("tarimon_"), Qt::CaseInsensitive) &&
               !name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive);
    for (const char* reserviert : {"rowid", "oid", "_rowid_", "__zeile"})
        if (name.compare(QLatin1String(reserviert), Qt::CaseInsensitive) == 0)
            return false;
    return true;
}

// Only an autowert field that the primary index names counts as the counter key. The name
// comparison goes through textvergleich::gleicherName, the same test used for every other name
// lookup in this file.
bool istZaehlerSchluessel(const Tabellendefinition& t, const Felddefinition& f)
{
    const Indexdefinition* p = t.primaerindex();
    return f.autowert && p && textvergleich::gleicherName(p->feld, f.name);
}

// Text and Memo get the layer's collation. Single, Double and Date are stored as REAL and
// LongBinary as BLOB. Every other type, including Currency, is declared INTEGER.
QString spaltendeklaration(const Tabellendefinition& t, const Felddefinition& f)
{
    QString typ;
    switch (f.typ) {
    case Feldtyp::Text:
    case Feldtyp::Memo:
        typ = QStringLiteral("TEXT COLLATE ") + QLatin1String(textvergleich::Kollation);
        break;
    case Feldtyp::Single:
    case Feldtyp::Double:
    case Feldtyp::Date:
        typ = QStringLiteral("REAL");
        break;
    case Feldtyp::LongBinary:
        typ = QStringLiteral("BLOB");
        break;
    default:
        typ = QStringLiteral("INTEGER");
        break;
    }
    // A counter that is the primary key becomes SQLite's row number: numbers
    // are never reused, as with the engine's counters.
    if (istZaehlerSchluessel(t, f))
        typ = QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    return zitiert(f.name) + QLatin1Char(' ') + typ;
}

// Primary and unique indexes both become UNIQUE indexes. The rule that a primary key holds no Null
// is kept by the check triggers instead. Example: CREATE UNIQUE INDEX "Tarif.Zone" ON "Tarif"
// ("Zone").
QString indexSql(const QString& tabelle, const Indexdefinition& i)
{
    return QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
        .arg(i.art == Indexart::Einfach ? QString() : QStringLiteral("UNIQUE "), indexname(tabelle, i.name),
             zitiert(tabelle), zitiert(i.feld));
}

Fehler nurLesen()
{
    return datenbankfehler::fehler(fehlernr::Schreibgeschuetzt);
}

// Runs `schritte` inside a savepoint and reloads the schema afterwards.
Erfolg alsEinheit(Verbindung& v, const std::function<Erfolg()>& schritte)
{
    // These checks run before the savepoint is opened, so a closed or read-only connection never
    // starts one.
    if (!v.offen())
        return datenbankfehler::fehler(fehlernr::ObjektUngueltig);
    if (v.schreibgeschuetzt())
        return nurLesen();
    if (auto e = v.ausfuehren(QStringLiteral("SAVEPOINT tarimon_katalog")); !e)
        return e;
    // If either the steps or the RELEASE fail, the savepoint is rolled back and then released, so
    // no half-made layout change stays and no savepoint is left open. The rollback's own result is
    // ignored, so the first error is the one returned.
    Erfolg ergebnis = schritte();
    if (ergebnis)
        ergebnis = v.ausfuehren(QStringLiteral("RELEASE tarimon_katalog"));
    if (!ergebnis)
        (void)v.ausfuehren(QStringLiteral("ROLLBACK TO tarimon_katalog; RELEASE tarimon_katalog"));
    // Called after both success and failure, so the next schema() call does not hand out the
    // layout held before this change.
    v.schemaVergessen();
    return ergebnis;
}

// Binds the values, then steps the statement to its end. The row count from bisZumEnde is dropped;
// only failure matters.
Erfolg befehl(Verbindung& v, const QString& sql, std::vector<sql::Bindung> bindungen)
{
    auto b = v.vorbereiten(sql, bindungen);
    if (!b)
        return b.fehler();
    auto n = v.bisZumEnde(*b);
    if (!n)
        return n.fehler();
    return {};
}

sql::Bindung wert(const Wert& w)
{
    return {sql::Bindung::Art::Wert, w};
}

// Returns a copy of the schema's definition. The callers below edit that copy to rebuild triggers,
// and the cached schema is not touched.
Ergebnis<Tabellendefinition> tabelleAus(Verbindung& v, const QString& name)
{
    auto s = v.schema();
    if (!s)
        return s.fehler();
    const Tabellendefinition* t = (*s)->tabelle(name);
    if (!t)
        return datenbankfehler::fehler(fehlernr::ElementFehlt);
    return *t;
}

Erfolg feldEintragen(Verbindung& v, const QString& tabelle, const Felddefinition& f, int position)
{
    // The type is stored as its engine code and the flags as 0 or 1. The position is the field's
    // 0-based place in the layout.
    return befehl(v,
                  QStringLiteral("INSERT INTO tarimon_felder (tabelle, feld, position, typ, groesse, leer_erlaubt, "
                                 "erforderlich, autowert) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)"),
                  {wert(tabelle), wert(f.name), wert(position), wert(static_cast<int>(f.typ)), wert(f.groesse),
                   wert(f.leerErlaubt ? 1 : 0), wert(f.erforderlich ? 1 : 0), wert(f.autowert ? 1 : 0)});
}

Erfolg indexEintragen(Verbindung& v, const QString& tabelle, const Indexdefinition& i)
{
    // The index kind is stored as the enum's underlying value: Primaer 0, Eindeutig 1, Einfach 2.
    return befehl(v, QStringLiteral("INSERT INTO tarimon_indizes (tabelle, name, feld, art) VALUES (?1, ?2, ?3, ?4)"),
                  {wert(tabelle), wert(i.name), wert(i.feld), wert(static_cast<int>(i.art))});
}

Erfolg pruefungenEntfernen(Verbindung& v, const QString& tabelle)
{
    // The escaped underscore makes LIKE match a literal "tarimon_" prefix. This finds both the
    // check triggers and the counter triggers, so every trigger the layer built is dropped and
    // later rebuilt.
    auto liste = v.vorbereiten(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger' AND "
                                              "tbl_name = ?1 AND name LIKE 'tarimon\\_%' ESCAPE '\\'"),
                               {wert(tabelle)});
    if (!liste)
        return liste.fehler();
    QStringList namen;
    // The names are gathered first and the triggers dropped only afterwards, so the schema does
    // not change while this SELECT over sqlite_master is still being stepped.
    while (sqlite3_step(liste->roh()) == SQLITE_ROW)
        namen << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(liste->roh(), 0)));
    for (const QString& n : namen)
        if (auto e = v.ausfuehren(QStringLiteral("DROP TRIGGER ") + zitiert(n)); !e)
            return e;
    return {};
}

Erfolg pruefungenAnlegen(Verbindung& v, const Tabellendefinition& t)
{
    // Rebuilds every trigger from the definition. The callers drop the old ones first, because the
    // trigger names would otherwise already exist.
    for (const QString& sql : Katalog::pruefungSql(t))
        if (auto e = v.ausfuehren(sql); !e)
            return e;
    return {};
}

// Normalises and checks a field of a layout.
Ergebnis<Felddefinition> geprueftesFeld(Felddefinition f)
{
    if (!gueltigerName(f.name, false))
        return datenbankfehler::fehler(fehlernr::UngueltigerName, f.name);
    if (f.typ == Feldtyp::Null)
        return datenbankfehler::fehler(fehlernr::NichtUnterstuetzt);
    // A Text size of 0 becomes 255; for example, 300 is refused. Every other type has its size
    // forced to 0.
    if (f.typ == Feldtyp::Text) {
        if (f.groesse == 0)
            f.groesse = 255;
        if (f.groesse < 1 || f.groesse > 255)
            return datenbankfehler::fehler(fehlernr::NichtUnterstuetzt);
    } else {
        f.groesse = 0;
    }
    // The empty-string permission only means something for Text and Memo, so it is cleared for
    // every other type.
    if (!feldtyp::istText(f.typ))
        f.leerErlaubt = false;
    // Only a Long can be a counter.
    if (f.autowert && f.typ != Feldtyp::Long)
        return datenbankfehler::fehler(fehlernr::NichtUnterstuetzt);
    return f;
}

} // namespace

// Builds one CASE with a WHEN per rule. The first rule that matches raises ABORT with a message
// marked with the error number and field. So the order of the calls below decides which error a
// row breaking several rules reports. The same body serves a BEFORE INSERT and a BEFORE UPDATE
// trigger.
QStringList Katalog::pruefungSql(const Tabellendefinition& t)
{
    QStringList faelle;
    auto fall = [&](const QString& bedingung, long nummer, const QString& name) {
        faelle << QStringLiteral("WHEN ") + bedingung + QStringLiteral(" THEN RAISE(ABORT, ") +
                      textliteral(datenbankfehler::markierung(nummer, name)) + QLatin1Char(')');
    };
    QStringList sql;
    const Indexdefinition* primaer = t.primaerindex();
    for (const auto& f : t.felder) {
        // n is the quoted column reference inside the trigger. voll is the plain "Table.Field"
        // text used in the error message.
        const QString n = QStringLiteral("NEW.") + zitiert(f.name);
        const QString voll = t.name + QLatin1Char('.') + f.name;
        // A primary key field must not be Null, except the counter key. SQLite fills that key's
        // row number itself when Null is inserted.
        if (primaer && textvergleich::gleicherName(primaer->feld, f.name) && !istZaehlerSchluessel(t, f))
            fall(n + QStringLiteral(" IS NULL"), fehlernr::SchluesselOhneWert, QString());
        // A required counter is left out because it is Null during insert and only filled by the
        // AFTER INSERT trigger below.
        if (f.erforderlich && !f.autowert)
            fall(n + QStringLiteral(" IS NULL"), fehlernr::WertErforderlich, voll);
        switch (f.typ) {
        case Feldtyp::Text:
        case Feldtyp::Memo:
            // The typeof test restricts the rule to text values of length 0. A Null or an empty
            // blob is not caught here.
            if (!f.leerErlaubt)
                fall(QStringLiteral("typeof(%1) = 'text' AND length(%1) = 0").arg(n), fehlernr::LeereZeichenfolge,
                     voll);
            // Example: for a Text field of size 50, a 51-character value raises FeldZuKlein. A
            // Null compares as NULL and passes.
            if (f.typ == Feldtyp::Text)
                // One arg() for both: a chained one would also fill a "%2" in the field's name.
                fall(QStringLiteral("length(%1) > %2").arg(n, QString::number(f.groesse)), fehlernr::FeldZuKlein,
                     QString());
            break;
        case Feldtyp::LongBinary:
            break;
        default: {
            // Values arrive converted; these checks keep a statement that slipped
            // past the conversion from storing what the field cannot hold.
            const bool ganz = f.typ != Feldtyp::Single && f.typ != Feldtyp::Double && f.typ != Feldtyp::Date;
            fall(QStringLiteral("typeof(%1) IN ('text', 'blob')").arg(n) +
                     (ganz ? QStringLiteral(" OR typeof(%1) = 'real'").arg(n) : QString()),
                 fehlernr::Typumwandlungsfehler, voll);
            // Boolean is limited to -1 and 0. Currency, Single, Double and Date get no range rule.
            // A Null value makes NOT BETWEEN yield NULL, so it passes.
            const char* bereich = f.typ == Feldtyp::Byte      ? "0 AND 255"
                                  : f.typ == Feldtyp::Integer ? "-32768 AND 32767"
                                  : f.typ == Feldtyp::Long    ? "-2147483648 AND 2147483647"
                                  : f.typ == Feldtyp::Boolean ? "-1 AND 0"
                                                              : nullptr;
            if (bereich)
                fall(QStringLiteral("%1 NOT BETWEEN %2").arg(n, QLatin1String(bereich)), fehlernr::NumerischerUeberlauf,
                     QString());
            break;
        }
        }
    }
    // A table whose only fields are LongBinary or Memo fields that allow the empty string gets no
    // rules, and so gets no check triggers.
    if (!faelle.isEmpty()) {
        const QString koerper =
            QStringLiteral(" BEGIN SELECT CASE ") + faelle.join(QLatin1Char(' ')) + QStringLiteral(" END; END");
        // The trigger names start with "tarimon_", which is the prefix pruefungenEntfernen looks
        // for.
        sql << QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT ON %2")
                       .arg(zitiert(QStringLiteral("tarimon_pruefung_neu.") + t.name), zitiert(t.name)) +
                   koerper;
        sql << QStringLiteral("CREATE TRIGGER %1 BEFORE UPDATE ON %2")
                       .arg(zitiert(QStringLiteral("tarimon_pruefung_aenderung.") + t.name), zitiert(t.name)) +
                   koerper;
    }
    // Only counters outside the key get this trigger. A row inserted with Null is set to the
    // highest value plus one: with a maximum of 7 it gets 8, and in an empty table it gets 1,
    // since max() skips the new row's Null.
    for (const auto& f : t.felder) {
        if (!f.autowert || istZaehlerSchluessel(t, f))
            continue;
        // A counter outside the primary key counts on from the highest number.
        sql << QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2 WHEN NEW.%3 IS NULL BEGIN UPDATE %2 SET %3 = "
                              "(SELECT coalesce(max(%3), 0) + 1 FROM %2) WHERE rowid = NEW.rowid; END")
                   .arg(zitiert(QStringLiteral("tarimon_zaehler.") + t.name + QLatin1Char('.') + f.name),
                        zitiert(t.name), zitiert(f.name));
    }
    return sql;
}

// The order is: create the table, then its indexes, then its triggers. Both the indexes and the
// triggers need the table to exist.
QStringList Katalog::aufbauSql(const Tabellendefinition& t)
{
    QStringList spalten;
    for (const auto& f : t.felder)
        spalten << spaltendeklaration(t, f);
    QStringList sql;
    sql << QStringLiteral("CREATE TABLE ") + zitiert(t.name) + QStringLiteral(" (") +
               spalten.join(QStringLiteral(", ")) + QLatin1Char(')');
    for (const auto& i : t.indizes) {
        const Felddefinition* f = t.feld(i.feld);
        // The counter key is the row number and is already unique, so its primary index gets no
        // SQLite index. Any other index on that field is still created.
        if (f && istZaehlerSchluessel(t, *f) && i.art == Indexart::Primaer)
            continue;
        sql << indexSql(t.name, i);
    }
    sql << pruefungSql(t);
    return sql;
}

Erfolg Katalog::tabelleAnlegen(Verbindung& v, const Tabellendefinition& eingabe)
{
    return alsEinheit(v, [&]() -> Erfolg {
        auto schema = v.schema();
        if (!schema)
            return schema.fehler();
        if (!gueltigerName(eingabe.name, true))
            return datenbankfehler::fehler(fehlernr::UngueltigerName, eingabe.name);
        if ((*schema)->tabelle(eingabe.name))
            return datenbankfehler::fehler(fehlernr::TabelleExistiert, eingabe.name);
        if (eingabe.felder.empty())
            return datenbankfehler::fehler(fehlernr::NichtUnterstuetzt);
        // t starts without fields or indexes, so each field and index is checked against the ones
        // already accepted.
        Tabellendefinition t{eingabe.name, {}, {}};
        for (const auto& f : eingabe.felder) {
            auto g = geprueftesFeld(f);
            if (!g)
                return g.fehler();
            if (t.feld(f.name))
                return datenbankfehler::fehler(fehlernr::FeldDoppelt);
            t.felder.push_back(*g);
        }
        for (const auto& i : eingabe.indizes) {
            if (!gueltigerName(i.name, false))
                return datenbankfehler::fehler(fehlernr::UngueltigerName, i.name);
            if (t.index(i.name) || (i.art == Indexart::Primaer && t.primaerindex()))
                return datenbankfehler::fehler(fehlernr::IndexExistiert);
            const Felddefinition* f = t.feld(i.feld);
            if (!f)
                return datenbankfehler::fehler(fehlernr::ElementFehlt);
            // The field's name is stored as the field itself spells it, not as the index input
            // spells it.
            t.indizes.push_back({i.name, f->name, i.art});
        }
        // The SQL objects are created first and the catalogue rows written afterwards. A failure
        // anywhere rolls all of it back through the savepoint.
        for (const QString& sql : aufbauSql(t))
            if (auto e = v.ausfuehren(sql); !e)
                return e;
        for (size_t p = 0; p < t.felder.size(); ++p)
            if (auto e = feldEintragen(v, t.name, t.felder[p], static_cast<int>(p)); !e)
                return e;
        for (const auto& i : t.indizes)
            if (auto e = indexEintragen(v, t.name, i); !e)
                return e;
        return {};
    });
}

Erfolg Katalog::tabelleLoeschen(Verbindung& v, const QString& tabelle)
{
    return alsEinheit(v, [&]() -> Erfolg {
        auto t = tabelleAus(v, tabelle);
        if (!t)
            return t.fehler();
        // Dropping the table in SQLite also drops its indexes and triggers, so only the catalogue
        // rows remain to delete.
        if (auto e = v.ausfuehren(QStringLiteral("DROP TABLE ") + zitiert(t->name)); !e)
            return e;
        if (auto e = befehl(v, QStringLiteral("DELETE FROM tarimon_felder WHERE tabelle = ?1"), {wert(t->name)}); !e)
            return e;
        return befehl(v, QStringLiteral("DELETE FROM tarimon_indizes WHERE tabelle = ?1"), {wert(t->name)});
    });
}

Erfolg Katalog::feldAnfuegen(Verbindung& v, const QString& tabelle, const Felddefinition& feld)
{
    return alsEinheit(v, [&]() -> Erfolg {
        auto t = tabelleAus(v, tabelle);
        if (!t)
            return t.fehler();
        auto f = geprueftesFeld(feld);
        if (!f)
            return f.fehler();
        if (t->feld(f->name))
            return datenbankfehler::fehler(fehlernr::FeldDoppelt);
        // The old triggers are dropped first and rebuilt at the end with the new field included.
        if (auto e = pruefungenEntfernen(v, t->name); !e)
            return e;
        // t does not yet hold the new field, and no index can name a field that does not exist. So
        // an added counter is never the key and never becomes the row number; it gets a counting
        // trigger instead.
        if (auto e = v.ausfuehren(QStringLiteral("ALTER TABLE ") + zitiert(t->name) + QStringLiteral(" ADD COLUMN ") +
                                  spaltendeklaration(*t, *f));
            !e)
            return e;
        // The position equals the old field count, so the new field goes last.
        if (auto e = feldEintragen(v, t->name, *f, static_cast<int>(t->felder.size())); !e)
            return e;
        // MATERIALIZED fixes the numbering before the UPDATE runs. Rows with row numbers 3, 5 and
        // 9 get 1, 2 and 3, and later inserts count on from the maximum.
        if (f->autowert) {
            // Existing rows get their numbers in the order they were written.
            const QString n = zitiert(t->name), s = zitiert(f->name);
            if (auto e = v.ausfuehren(QStringLiteral("WITH z AS MATERIALIZED (SELECT rowid AS r, row_number() OVER "
                                                     "(ORDER BY rowid) AS nr FROM %1) UPDATE %1 SET %2 = (SELECT nr "
                                                     "FROM z WHERE r = %1.rowid)")
                                          .arg(n, s));
                !e)
                return e;
        }
        t->felder.push_back(*f);
        return pruefungenAnlegen(v, *t);
    });
}

Erfolg Katalog::feldLoeschen(Verbindung& v, const QString& tabelle, const QString& feld)
{
    return alsEinheit(v, [&]() -> Erfolg {
        auto t = tabelleAus(v, tabelle);
        if (!t)
            return t.fehler();
        const Felddefinition* f = t->feld(feld);
        if (!f)
            return datenbankfehler::fehler(fehlernr::ElementFehlt);
        // The counter key is the table's row number and cannot be dropped. The last remaining
        // field cannot be dropped either.
        if (istZaehlerSchluessel(*t, *f) || t->felder.size() == 1)
            return datenbankfehler::fehler(fehlernr::NichtUnterstuetzt);
        const QString name = f->name;
        // SQLite refuses DROP COLUMN for a column that triggers or indexes still use. So the
        // triggers go first, then the field's indexes, and only then the column.
        if (auto e = pruefungenEntfernen(v, t->name); !e)
            return e;
        // The field's indexes go with it.
        std::vector<Indexdefinition> bleiben;
        for (const auto& i : t->indizes) {
            if (!textvergleich::gleicherName(i.feld, name)) {
                bleiben.push_back(i);
                continue;
            }
            if (auto e = v.ausfuehren(QStringLiteral("DROP INDEX ") + indexname(t->name, i.name)); !e)
                return e;
        }
        if (auto e = v.ausfuehren(QStringLiteral("ALTER TABLE ") + zitiert(t->name) + QStringLiteral(" DROP COLUMN ") +
                                  zitiert(name));
            !e)
            return e;
        if (auto e = befehl(v, QStringLiteral("DELETE FROM tarimon_indizes WHERE tabelle = ?1 AND feld = ?2"),
                            {wert(t->name), wert(name)});
            !e)
            return e;
        if (auto e = befehl(v, QStringLiteral("DELETE FROM tarimon_felder WHERE tabelle = ?1 AND feld = ?2"),
                            {wert(t->name), wert(name)});
            !e)
            return e;
        // The exact comparison works because name is the field's stored spelling.
        std::erase_if(t->felder, [&](const Felddefinition& x) { return x.name == name; });
        t->indizes = bleiben;
        // The positions are renumbered without a gap. For fields A, B, C, dropping B moves C from
        // position 2 to 1.
        for (size_t p = 0; p < t->felder.size(); ++p)
            if (auto e = befehl(v,
                                QStringLiteral("UPDATE tarimon_felder SET position = ?1 WHERE tabelle = ?2 AND "
                                               "feld = ?3"),
                                {wert(static_cast<int>(p)), wert(t->name), wert(t->felder[p].name)});
                !e)
                return e;
        return pruefungenAnlegen(v, *t);
    });
}

Erfolg Katalog::feldUmbenennen(Verbindung& v, const QString& tabelle, const QString& alt, const QString& neu)
{
    return alsEinheit(v, [&]() -> Erfolg {
        auto t = tabelleAus(v, tabelle);
        if (!t)
            return t.fehler();
        Felddefinition* f = nullptr;
        for (auto& x : t->felder)
            if (textvergleich::gleicherName(x.name, alt))
                f = &x;
        if (!f)
            return datenbankfehler::fehler(fehlernr::ElementFehlt);
        if (!gueltigerName(neu, false))
            return datenbankfehler::fehler(fehlernr::UngueltigerName, neu);
        // A new name that resolves to the field being renamed is allowed. Only a different field
        // with that name blocks the rename.
        const Felddefinition* anderes = t->feld(neu);
        if (anderes && anderes != f)
            return datenbankfehler::fehler(fehlernr::FeldDoppelt);
        const QString altName = f->name;
        // The triggers are rebuilt rather than left for SQLite to rewrite. The counter trigger's
        // name and the messages carry the field name, and these would otherwise keep the old one.
        if (auto e = pruefungenEntfernen(v, t->name); !e)
            return e;
        if (auto e = v.ausfuehren(QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO %3")
                                      .arg(zitiert(t->name), zitiert(altName), zitiert(neu)));
            !e)
            return e;
        if (auto e = befehl(v, QStringLiteral("UPDATE tarimon_felder SET feld = ?1 WHERE tabelle = ?2 AND feld = ?3"),
                            {wert(neu), wert(t->name), wert(altName)});
            !e)
            return e;
        if (auto e = befehl(v, QStringLiteral("UPDATE tarimon_indizes SET feld = ?1 WHERE tabelle = ?2 AND feld = ?3"),
                            {wert(neu), wert(t->name), wert(altName)});
            !e)
            return e;
        // The edited copy gets the new name so that pruefungenAnlegen builds the triggers with it.
        f->name = neu;
        for (auto& i : t->indizes)
            if (i.feld == altName)
                i.feld = neu;
        return pruefungenAnlegen(v, *t);
    });
}

Erfolg Katalog::indexAnlegen(Verbindung& v, const QString& tabelle, const Indexdefinition& index)
{
    return alsEinheit(v, [&]() -> Erfolg {
        auto t = tabelleAus(v, tabelle);
        if (!t)
            return t.fehler();
        if (!gueltigerName(index.name, false))
            return datenbankfehler::fehler(fehlernr::UngueltigerName, index.name);
        if (t->index(index.name))
            return datenbankfehler::fehler(fehlernr::IndexExistiert);
        if (index.art == Indexart::Primaer && t->primaerindex())
            return Fehler{fehlernr::IndexExistiert, QStringLiteral("Primary key already exists.")};
        const Felddefinition* f = t->feld(index.feld);
        if (!f)
            return datenbankfehler::fehler(fehlernr::ElementFehlt);
        const Indexdefinition i{index.name, f->name, index.art};
        // The trigger only checks rows written later. So existing rows are searched first, and a
        // single Null in the field refuses the primary key.
        if (i.art == Indexart::Primaer) {
            auto leer = v.vorbereiten(
                QStringLiteral("SELECT 1 FROM %1 WHERE %2 IS NULL LIMIT 1").arg(zitiert(t->name), zitiert(f->name)));
            if (!leer)
                return leer.fehler();
            if (sqlite3_step(leer->roh()) == SQLITE_ROW)
                return datenbankfehler::fehler(fehlernr::SchluesselOhneWert);
        }
        // For a unique or primary index, SQLite refuses to create it if existing values repeat.
        // The savepoint then undoes the whole step.
        if (auto e = v.ausfuehren(indexSql(t->name, i)); !e)
            return e;
        if (auto e = indexEintragen(v, t->name, i); !e)
            return e;
        t->indizes.push_back(i);
        // The triggers are rebuilt because a new primary index adds the rule that the key must not
        // be Null.
        if (auto e = pruefungenEntfernen(v, t->name); !e)
            return e;
        return pruefungenAnlegen(v, *t);
    });
}

Erfolg Katalog::indexLoeschen(Verbindung& v, const QString& tabelle, const QString& index)
{
    return alsEinheit(v, [&]() -> Erfolg {
        auto t = tabelleAus(v, tabelle);
        if (!t)
            return t.fehler();
        const Indexdefinition* i = t->index(index);
        if (!i)
            return datenbankfehler::fehler(fehlernr::ElementFehlt);
        const Felddefinition* f = t->feld(i->feld);
        // The counter key is SQLite's row number and has no index of its own.
        if (!(f && istZaehlerSchluessel(*t, *f) && i->art == Indexart::Primaer))
            if (auto e = v.ausfuehren(QStringLiteral("DROP INDEX ") + indexname(t->name, i->name)); !e)
                return e;
        // The name is copied before erase_if, because i points into t->indizes.
        const QString name = i->name;
        if (auto e = befehl(v, QStringLiteral("DELETE FROM tarimon_indizes WHERE tabelle = ?1 AND name = ?2"),
                            {wert(t->name), wert(name)});
            !e)
            return e;
        std::erase_if(t->indizes, [&](const Indexdefinition& x) { return x.name == name; });
        // The rebuild no longer treats the field as the counter key. If the counter key's primary
        // index was dropped, its field gets a counting trigger like any other counter.
        if (auto e = pruefungenEntfernen(v, t->name); !e)
            return e;
        return pruefungenAnlegen(v, *t);
    });
}

namespace {

struct Eigenschaftseintrag {
    QString name;
    Feldtyp typ;
};

// Reads every property in the order it was created. An unknown type code is read as Text. A step
// error is passed on through the code that sqlite3_reset returns.
Ergebnis<std::vector<Eigenschaftseintrag>> alleEigenschaften(Verbindung& v)
{
    auto b = v.vorbereiten(QStringLiteral("SELECT name, typ FROM tarimon_eigenschaften ORDER BY rowid"));
    if (!b)
        return b.fehler();
    std::vector<Eigenschaftseintrag> liste;
    int rc;
    while ((rc = sqlite3_step(b->roh())) == SQLITE_ROW)
        liste.push_back({QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(b->roh(), 0))),
                         feldtyp::ausCode(sqlite3_column_int(b->roh(), 1)).value_or(Feldtyp::Text)});
    if (rc != SQLITE_DONE)
        return v.fehler(sqlite3_reset(b->roh()));
    return liste;
}

// A linear search using the same name comparison as fields. The entry returned carries the stored
// spelling, which the queries below use.
Ergebnis<Eigenschaftseintrag> finde(Verbindung& v, const QString& name)
{
    auto liste = alleEigenschaften(v);
    if (!liste)
        return liste.fehler();
    for (const auto& e : *liste)
        if (textvergleich::gleicherName(e.name, name))
            return e;
    return datenbankfehler::fehler(fehlernr::EigenschaftFehlt);
}

} // namespace

// This runs without a savepoint: the checks happen first and then a single INSERT.
Erfolg Katalog::eigenschaftAnlegen(Verbindung& v, const QString& name, Feldtyp typ, const Wert& w)
{
    if (!v.offen())
        return datenbankfehler::fehler(fehlernr::ObjektUngueltig);
    if (v.schreibgeschuetzt())
        return nurLesen();
    if (name.isEmpty() || typ == Feldtyp::Null)
        return datenbankfehler::fehler(fehlernr::UngueltigerName, name);
    // A successful lookup means the name is taken. Any lookup error other than "missing" is passed
    // on.
    if (auto vorhanden = finde(v, name); vorhanden)
        return datenbankfehler::fehler(fehlernr::ObjektExistiert);
    else if (vorhanden.fehlernummer() != fehlernr::EigenschaftFehlt)
        return vorhanden.fehler();
    // The value is converted to the declared type before it is stored, so a value that does not
    // fit fails here.
    auto umgewandelt = wertumwandlung::fuerFeld(w, typ, name);
    if (!umgewandelt)
        return umgewandelt.fehler();
    return befehl(v, QStringLiteral("INSERT INTO tarimon_eigenschaften (name, typ, wert) VALUES (?1, ?2, ?3)"),
                  {wert(name), wert(static_cast<int>(typ)), wert(*umgewandelt)});
}

Ergebnis<Wert> Katalog::eigenschaft(Verbindung& v, const QString& name)
{
    auto e = finde(v, name);
    if (!e)
        return e.fehler();
    auto b = v.vorbereiten(QStringLiteral("SELECT wert FROM tarimon_eigenschaften WHERE name = ?1"), {wert(e->name)});
    if (!b)
        return b.fehler();
    // This covers a row that disappeared between finde and this query.
    if (sqlite3_step(b->roh()) != SQLITE_ROW)
        return datenbankfehler::fehler(fehlernr::EigenschaftFehlt);
    // The stored type code decides how the column is read back.
    return speicherung::lesen(b->roh(), 0, e->typ, true);
}

Erfolg Katalog::eigenschaftSetzen(Verbindung& v, const QString& name, const Wert& w)
{
    if (!v.offen())
        return datenbankfehler::fehler(fehlernr::ObjektUngueltig);
    if (v.schreibgeschuetzt())
        return nurLesen();
    auto e = finde(v, name);
    if (!e)
        return e.fehler();
    // The type is fixed when the property is created; every new value is converted to it.
    auto umgewandelt = wertumwandlung::fuerFeld(w, e->typ, name);
    if (!umgewandelt)
        return umgewandelt.fehler();
    return befehl(v, QStringLiteral("UPDATE tarimon_eigenschaften SET wert = ?1 WHERE name = ?2"),
                  {wert(*umgewandelt), wert(e->name)});
}

// Returns the names in the order the properties were created.
Ergebnis<QStringList> Katalog::eigenschaften(Verbindung& v)
{
    auto liste = alleEigenschaften(v);
    if (!liste)
        return liste.fehler();
    QStringList namen;
    for (const auto& e : *liste)
        namen << e.name;
    return namen;
}

} // namespace tarimon
