// The public face of the database layer: each operation checks that the file
// is open and hands the work to Verbindung, Katalog, Datensatzgruppe or Datenbankwartung.
#include "common/datenbank/Datenbank.h"

#include "common/datenbank/Datenbankfehler.h"
#include "common/datenbank/Datenbankwartung.h"
#include "common/datenbank/Katalog.h"
#include "common/datenbank/Kennwort.h"
#include "common/datenbank/SqlLeser.h"
#include "common/datenbank/SqlUebersetzer.h"
#include "common/datenbank/Textvergleich.h"
#include "common/datenbank/Verbindung.h"

#include <sqlite3.h>

#include <algorithm>

namespace tarimon {

namespace {

// The error every operation returns when this handle has no open connection.
Fehler geschlossen()
{
    return datenbankfehler::fehler(fehlernr::ObjektUngueltig);
}

} // namespace

// The connection is shared: record sets opened through abfrage, dynaset and tabelleOeffnen receive
// the same pointer.
Datenbank::Datenbank(std::shared_ptr<Verbindung> v) : m_v(std::move(v))
{
}
Datenbank::Datenbank(Datenbank&&) noexcept = default;

// The connection held so far is closed before another one is taken over. The moved-from handle is
// left without a connection.
Datenbank& Datenbank::operator=(Datenbank&& o) noexcept
{
    if (this != &o) {
        schliessen();
        m_v = std::move(o.m_v);
    }
    return *this;
}

Datenbank::~Datenbank()
{
    schliessen();
}

Ergebnis<Datenbank> Datenbank::erstellen(const QString& pfad, const QString& gebietsschema,
                                         const Datenbankoptionen& optionen)
{
    auto v = Verbindung::erstellen(pfad, gebietsschema, optionen);
    if (!v)
        return v.fehler();
    return Datenbank(std::move(v).wert());
}

Ergebnis<Datenbank> Datenbank::oeffnen(const QString& pfad, Oeffnungsart art, const QString& verbindung,
                                       const Datenbankoptionen& optionen)
{
    auto v = Verbindung::oeffnen(pfad, art == Oeffnungsart::Schreiben, kennwort::ausVerbindung(verbindung), optionen);
    if (!v)
        return v.fehler();
    return Datenbank(std::move(v).wert());
}

// Calls schliessen on the shared connection itself, not just on this handle's reference, before
// dropping the pointer.
void Datenbank::schliessen()
{
    if (m_v)
        m_v->schliessen();
    m_v.reset();
}

// False both for a handle without a connection and for a connection that is no longer open.
bool Datenbank::istOffen() const
{
    return m_v && m_v->offen();
}

// A closed handle reports false, not read-only.
bool Datenbank::nurLesen() const
{
    return m_v && m_v->schreibgeschuetzt();
}

QString Datenbank::pfad() const
{
    return m_v ? m_v->pfad() : QString();
}

Erfolg Datenbank::tabelleAnlegen(const Tabellendefinition& definition)
{
    if (!istOffen())
        return geschlossen();
    return Katalog::tabelleAnlegen(*m_v, definition);
}

Erfolg Datenbank::tabelleLoeschen(const QString& tabelle)
{
    if (!istOffen())
        return geschlossen();
    return Katalog::tabelleLoeschen(*m_v, tabelle);
}

Erfolg Datenbank::feldAnfuegen(const QString& tabelle, const Felddefinition& feld)
{
    if (!istOffen())
        return geschlossen();
    return Katalog::feldAnfuegen(*m_v, tabelle, feld);
}

Erfolg Datenbank::feldLoeschen(const QString& tabelle, const QString& feld)
{
    if (!istOffen())
        return geschlossen();
    return Katalog::feldLoeschen(*m_v, tabelle, feld);
}

Erfolg Datenbank::feldUmbenennen(const QString& tabelle, const QString& alt, const QString& neu)
{
    if (!istOffen())
        return geschlossen();
    return Katalog::feldUmbenennen(*m_v, tabelle, alt, neu);
}

Erfolg Datenbank::indexAnlegen(const QString& tabelle, const Indexdefinition& index)
{
    if (!istOffen())
        return geschlossen();
    return Katalog::indexAnlegen(*m_v, tabelle, index);
}

Erfolg Datenbank::indexLoeschen(const QString& tabelle, const QString& index)
{
    if (!istOffen())
        return geschlossen();
    return Katalog::indexLoeschen(*m_v, tabelle, index);
}

// Names come from the cached schema and are ordered with textvergleich, not by QString's own
// comparison.
Ergebnis<QStringList> Datenbank::tabellen()
{
    if (!istOffen())
        return geschlossen();
    auto s = m_v->schema();
    if (!s)
        return s.fehler();
    QStringList namen;
    for (const auto& t : (*s)->tabellen)
        namen << t.name;
    std::sort(namen.begin(), namen.end(),
              [](const QString& a, const QString& b) { return textvergleich::vergleiche(a, b) < 0; });
    return namen;
}

// Returns a copy of the schema's definition, or 3265 when no table of that name exists.
Ergebnis<Tabellendefinition> Datenbank::tabelle(const QString& name)
{
    if (!istOffen())
        return geschlossen();
    auto s = m_v->schema();
    if (!s)
        return s.fehler();
    const Tabellendefinition* t = (*s)->tabelle(name);
    if (!t)
        return datenbankfehler::fehler(fehlernr::ElementFehlt);
    return *t;
}

// Any error, including a closed handle, counts as no such table.
bool Datenbank::hatTabelle(const QString& name)
{
    return tabelle(name).ok();
}

Erfolg Datenbank::eigenschaftAnlegen(const QString& name, Feldtyp typ, const Wert& wert)
{
    if (!istOffen())
        return geschlossen();
    return Katalog::eigenschaftAnlegen(*m_v, name, typ, wert);
}

Ergebnis<Wert> Datenbank::eigenschaft(const QString& name)
{
    if (!istOffen())
        return geschlossen();
    return Katalog::eigenschaft(*m_v, name);
}

Erfolg Datenbank::eigenschaftSetzen(const QString& name, const Wert& wert)
{
    if (!istOffen())
        return geschlossen();
    return Katalog::eigenschaftSetzen(*m_v, name, wert);
}

Ergebnis<QStringList> Datenbank::eigenschaften()
{
    if (!istOffen())
        return geschlossen();
    return Katalog::eigenschaften(*m_v);
}

// Parses the text, fetches the schema, and translates row statements into SQL with bindings, which
// are prepared and stepped to the end. Layout statements go straight to Katalog and report 0 rows.
// Select statements are refused with 3251.
Ergebnis<long> Datenbank::ausfuehren(const QString& text, const Parameter& parameter)
{
    if (!istOffen())
        return geschlossen();
    auto anweisung = sql::SqlLeser::lese(text);
    if (!anweisung)
        return anweisung.fehler();
    auto schema = m_v->schema();
    if (!schema)
        return schema.fehler();
    // Layout statements take the same road as the layout operations; a table
    // they name must exist (3078, as for any statement).
    auto tabelleDa = [&](const QString& name) -> Erfolg {
        if (!(*schema)->tabelle(name))
            return datenbankfehler::fehler(fehlernr::EingabetabelleFehlt, name);
        return {};
    };
    // Turns a layout operation's outcome into a row count of 0.
    auto ohneZeilen = [](Erfolg e) -> Ergebnis<long> {
        if (!e)
            return e.fehler();
        return 0L;
    };
    sql::SqlUebersetzer uebersetzer(**schema, parameter);
    // Starts as 3251, so any statement kind not matched below ends in that error at the check
    // after the branches.
    Ergebnis<sql::Uebersetzung> u = datenbankfehler::fehler(fehlernr::NichtUnterstuetzt);
    if (std::holds_alternative<sql::Auswahl>(*anweisung))
        return Fehler{fehlernr::NichtUnterstuetzt, QStringLiteral("Cannot execute a select query.")};
    if (const auto* a = std::get_if<sql::Aktualisierung>(&*anweisung))
        u = uebersetzer.aktualisierung(*a);
    else if (const auto* l = std::get_if<sql::Loeschung>(&*anweisung))
        u = uebersetzer.loeschung(*l);
    else if (const auto* e = std::get_if<sql::Einfuegung>(&*anweisung))
        u = uebersetzer.einfuegung(*e);
    else if (const auto* f = std::get_if<sql::Feldanfuegung>(&*anweisung)) {
        if (auto d = tabelleDa(f->tabelle); !d)
            return d.fehler();
        const QString tabelle = f->tabelle;
        const Felddefinition feld = f->feld;
        const auto index = f->index;
        if (!index)
            return ohneZeilen(Katalog::feldAnfuegen(*m_v, tabelle, feld));
        // Field and index come together or not at all.
        if (auto s = m_v->ausfuehren(QStringLiteral("SAVEPOINT tarimon_feld")); !s)
            return s.fehler();
        Erfolg r = Katalog::feldAnfuegen(*m_v, tabelle, feld);
        if (r)
            r = Katalog::indexAnlegen(*m_v, tabelle, Indexdefinition::fuer(feld.name, *index));
        // Outside a transaction the release is the commit, which can fail
        // too (a full disk); then the field is not there and must not be
        // reported as added. The first error is the one reported; a
        // savepoint that went with a failed commit needs no rollback.
        if (r)
            r = m_v->ausfuehren(QStringLiteral("RELEASE tarimon_feld"));
        if (!r)
            (void)m_v->ausfuehren(QStringLiteral("ROLLBACK TO tarimon_feld; RELEASE tarimon_feld"));
        // The cached schema is dropped whether the change succeeded or was rolled back, so the
        // next schema call reads the file again.
        m_v->schemaVergessen();
        return ohneZeilen(r);
    } else if (const auto* w = std::get_if<sql::Feldloeschung>(&*anweisung)) {
        if (auto d = tabelleDa(w->tabelle); !d)
            return d.fehler();
        return ohneZeilen(Katalog::feldLoeschen(*m_v, w->tabelle, w->feld));
    } else if (const auto* t = std::get_if<sql::Tabellenanlage>(&*anweisung)) {
        // No existence check here; a clash with an existing table is left to Katalog.
        return ohneZeilen(Katalog::tabelleAnlegen(*m_v, t->definition));
    } else if (const auto* d = std::get_if<sql::Tabellenloeschung>(&*anweisung)) {
        if (auto da = tabelleDa(d->tabelle); !da)
            return da.fehler();
        return ohneZeilen(Katalog::tabelleLoeschen(*m_v, d->tabelle));
    } else if (const auto* i = std::get_if<sql::Indexanlage>(&*anweisung)) {
        if (auto da = tabelleDa(i->tabelle); !da)
            return da.fehler();
        return ohneZeilen(Katalog::indexAnlegen(*m_v, i->tabelle, i->index));
    } else if (const auto* x = std::get_if<sql::Indexloeschung>(&*anweisung)) {
        if (auto da = tabelleDa(x->tabelle); !da)
            return da.fehler();
        return ohneZeilen(Katalog::indexLoeschen(*m_v, x->tabelle, x->name));
    }
    if (!u)
        return u.fehler();
    // The translation's bindings carry the caller's parameter values into the prepared statement.
    auto befehl = m_v->vorbereiten(u->sql, u->bindungen);
    if (!befehl)
        return befehl.fehler();
    return m_v->bisZumEnde(*befehl);
}

// Snapshot and dynaset differ only in the Datensatzgruppenart passed on. Both share this
// database's connection.
Ergebnis<Datensatzgruppe> Datenbank::abfrage(const QString& sql, const Parameter& parameter)
{
    if (!istOffen())
        return geschlossen();
    return Datensatzgruppe::oeffneAbfrage(m_v, sql, parameter, Datensatzgruppenart::Snapshot);
}

Ergebnis<Datensatzgruppe> Datenbank::dynaset(const QString& sql, const Parameter& parameter)
{
    if (!istOffen())
        return geschlossen();
    return Datensatzgruppe::oeffneAbfrage(m_v, sql, parameter, Datensatzgruppenart::Dynaset);
}

Ergebnis<Datensatzgruppe> Datenbank::tabelleOeffnen(const QString& tabelle)
{
    if (!istOffen())
        return geschlossen();
    return Datensatzgruppe::oeffneTabelle(m_v, tabelle);
}

// An empty result or a result without columns gives an empty Wert rather than an error. Errors of
// the query itself are passed on.
Ergebnis<Wert> Datenbank::wert(const QString& sql, const Parameter& parameter)
{
    auto menge = abfrage(sql, parameter);
    if (!menge)
        return menge.fehler();
    if (menge->eof() || menge->feldanzahl() == 0)
        return Wert();
    return menge->feld(0);
}

// The outermost level is a real transaction; deeper ones are savepoints named after the current
// depth. From depth 1, tarimon_t1 is created and the depth becomes 2. The depth rises only if the
// statement succeeded.
Erfolg Datenbank::transaktionBeginnen()
{
    if (!istOffen())
        return geschlossen();
    const int tiefe = m_v->transaktionstiefe();
    Erfolg e =
        m_v->ausfuehren(tiefe == 0 ? QStringLiteral("BEGIN") : QStringLiteral("SAVEPOINT tarimon_t%1").arg(tiefe));
    if (e)
        m_v->setzeTransaktionstiefe(tiefe + 1);
    return e;
}

// The savepoint released is the one begun at depth - 1. At depth 2 that is tarimon_t1, matching
// transaktionBeginnen. Only depth 1 commits to the file.
Erfolg Datenbank::transaktionBestaetigen()
{
    if (!istOffen())
        return geschlossen();
    const int tiefe = m_v->transaktionstiefe();
    if (tiefe == 0)
        return Fehler{fehlernr::NichtUnterstuetzt, QStringLiteral("You tried to commit or rollback a transaction "
                                                                  "without first beginning a transaction.")};
    Erfolg e =
        m_v->ausfuehren(tiefe == 1 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE tarimon_t%1").arg(tiefe - 1));
    if (e)
        m_v->setzeTransaktionstiefe(tiefe - 1);
    return e;
}

// The depth is lowered even when the rollback statement fails, so the counter always tracks begin
// and rollback calls.
Erfolg Datenbank::transaktionVerwerfen()
{
    if (!istOffen())
        return geschlossen();
    const int tiefe = m_v->transaktionstiefe();
    if (tiefe == 0)
        return Fehler{fehlernr::NichtUnterstuetzt, QStringLiteral("You tried to commit or rollback a transaction "
                                                                  "without first beginning a transaction.")};
    Erfolg e =
        m_v->ausfuehren(tiefe == 1 ? QStringLiteral("ROLLBACK")
                                   : QStringLiteral("ROLLBACK TO tarimon_t%1; RELEASE tarimon_t%1").arg(tiefe - 1));
    m_v->setzeTransaktionstiefe(tiefe - 1);
    // A rolled-back change of layout must not stay in the cached schema.
    m_v->schemaVergessen();
    return e;
}

// Order of checks: read-only (3027), then length of the new password (3031), then the old password
// against the hash stored in tarimon_datei. No stored hash means no password, and only an empty
// old password matches it. An empty new password stores an empty value, which later reads as no
// password.
Erfolg Datenbank::kennwortAendern(const QString& alt, const QString& neu)
{
    if (!istOffen())
        return geschlossen();
    if (m_v->schreibgeschuetzt())
        return datenbankfehler::fehler(fehlernr::Schreibgeschuetzt);
    if (neu.size() > kennwort::HoechstLaenge)
        return datenbankfehler::fehler(fehlernr::UngueltigesKennwort);
    auto b = m_v->vorbereiten(QStringLiteral("SELECT wert FROM tarimon_datei WHERE schluessel = 'kennwort'"));
    if (!b)
        return b.fehler();
    QByteArray gespeichert;
    // Without a row the stored value stays empty, the same as a database that never had a
    // password.
    if (sqlite3_step(b->roh()) == SQLITE_ROW)
        gespeichert = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(b->roh(), 0)));
    const bool passt = gespeichert.isEmpty() ? alt.isEmpty() : kennwort::pruefen(gespeichert, alt);
    if (!passt)
        return datenbankfehler::fehler(fehlernr::UngueltigesKennwort);
    QByteArray hash;
    if (!neu.isEmpty()) {
        auto h = kennwort::hashen(neu);
        if (!h)
            return h.fehler();
        hash = *h;
    }
    auto schreiben = m_v->vorbereiten(
        QStringLiteral("INSERT OR REPLACE INTO tarimon_datei (schluessel, wert) VALUES ('kennwort', ?1)"),
        {{sql::Bindung::Art::Wert, Wert(QString::fromLatin1(hash))}});
    if (!schreiben)
        return schreiben.fehler();
    if (auto n = m_v->bisZumEnde(*schreiben); !n)
        return n.fehler();
    return {};
}

// Works on the two files named, not on this handle's connection. The password is taken from the
// connection text as in oeffnen.
Erfolg Datenbank::komprimieren(const QString& quelle, const QString& ziel, const QString& verbindung,
                               const Datenbankoptionen& optionen)
{
    return Datenbankwartung::komprimieren(quelle, ziel, kennwort::ausVerbindung(verbindung), optionen);
}

// Static like komprimieren: works on the file at pfad, independent of any open handle.
Ergebnis<Reparaturbericht> Datenbank::reparieren(const QString& pfad, const Datenbankoptionen& optionen)
{
    return Datenbankwartung::reparieren(pfad, optionen);
}

} // namespace tarimon
