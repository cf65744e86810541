// Translation of the dialect's syntax tree into SQLite SQL; the way values are
// represented inside a translated statement is described below the includes.
#include "common/datenbank/SqlUebersetzer.h"

#include "common/datenbank/Datenbankfehler.h"
#include "common/datenbank/SqlZitat.h"
#include "common/datenbank/Textvergleich.h"
#include "common/datenbank/Wertumwandlung.h"

#include <QRegularExpression>

#include <cstdint>
#include <map>
#include <optional>

// Representation of values inside a translated statement:
//   Currency  ten-thousandths (INTEGER) wherever both sides of an operation
//             are Currency or whole numbers, so sums and comparisons are exact;
//             mixed with a fraction it becomes the true value as REAL, as the
//             engine widens Currency to Double.
//   Date      date number (REAL); Date() and Now() are bound at execution.
//   Boolean   -1/0 as a value; a comparison yields SQLite's 1/0, which is
//             turned into -1/0 only where it is used as a value.
//   Text      compared with the German collation.

namespace tarimon::sql {

namespace {

// Carries a Fehler out of the recursive translation by exception; only fange catches it, turning
// it into the error side of an Ergebnis, so one failure anywhere abandons the whole statement.
struct Uebersetzungsfehler {
    Fehler fehler;
};

// Throws with the catalogued message for the number, filled with the optional name; being
// [[noreturn]] lets callers such as ausdruck and spalte end without a return value.
[[noreturn]] void scheitern(long nummer, const QString& name = QString())
{
    throw Uebersetzungsfehler{datenbankfehler::fehler(nummer, name)};
}

// Throws like scheitern, but with the message text given here instead of the catalogued one.
[[noreturn]] void scheiternMit(long nummer, const QString& text)
{
    throw Uebersetzungsfehler{Fehler{nummer, text}};
}

using sqlzitat::textliteral;
using sqlzitat::zitiert;

// Appended after a text operand wherever texts are compared or ordered: comparisons, BETWEEN, IN,
// MIN/MAX, computed GROUP BY keys and ORDER BY.
const QString Kollation = QStringLiteral(" COLLATE ") + QLatin1String(textvergleich::Kollation);

// One column visible in a scope: the name the statement uses, its type, whether its SQL yields
// ten-thousandths, the qualified SQL reference, and feld, the base-table field name, left empty
// for columns of subqueries and result sets.
struct BSpalte {
    QString name;
    Feldtyp typ = Feldtyp::Null;
    bool skaliert = false;
    QString sql;
    QString feld; // field of a base table
};

// One entry of FROM; joins are flattened into several of these, and spalte searches them by name
// or by base table name.
struct BQuelle {
    QString name;    // alias or table name, as the statement refers to it
    QString tabelle; // base table, empty for a subquery
    QString sqlName; // quoted name used in the SQL
    std::vector<BSpalte> spalten;
};

// The translation of one expression: its SQL plus the facts the combining operators need. literal
// keeps the source text of a number or text literal so alsRoh and datumAngleichen can read it
// again; spalte points at the column when the expression is a bare column reference, used for
// naming and for konvertiere's same-type shortcut, and is only valid while the owning Bereich
// lives.
struct Emission {
    QString sql;
    Feldtyp typ = Feldtyp::Null;
    bool skaliert = false; // Currency in ten-thousandths
    bool logisch = false;  // SQLite truth value 1/0
    bool aggregat = false;
    bool zahlLiteral = false;
    bool textLiteral = false;
    QString literal;
    const BSpalte* spalte = nullptr;
};

// A name-resolution scope. aussen links to the enclosing query's scope so a correlated subquery
// finds outer columns; aliase stays null until the select list is done and then lets HAVING and
// ORDER BY use output names.
struct Bereich {
    std::vector<BQuelle> quellen;
    const Bereich* aussen = nullptr;
    const std::vector<std::pair<QString, Emission>>* aliase = nullptr;
};

// Negates a truth value so SQLite's 1 becomes -1; e.g. (a < b) true gives 1, emitted as (-((a <
// b))) = -1, false stays 0. Anything not logisch passes unchanged.
QString alsWert(const Emission& e)
{
    return e.logisch ? QStringLiteral("(-(") + e.sql + QStringLiteral("))") : e.sql;
}

// The value as stored: Currency stays in ten-thousandths.
QString wertArg(const Emission& e)
{
    // Used wherever a value goes to a tarimon_ helper together with code(e), which tells the
    // helper that a scaled value is in ten-thousandths.
    return e.skaliert ? e.sql : alsWert(e);
}

// The type number handed to helper functions beside a value, describing the form the SQL really
// has: scaled means Currency, a truth value means Boolean, and an unscaled Currency means the true
// value already, so it is reported as Double.
int code(const Emission& e)
{
    if (e.skaliert)
        return static_cast<int>(Feldtyp::Currency);
    if (e.logisch)
        return static_cast<int>(Feldtyp::Boolean);
    if (e.typ == Feldtyp::Currency) // true value as REAL
        return static_cast<int>(Feldtyp::Double);
    return static_cast<int>(e.typ);
}

// Brings ten-thousandths back to the true value as REAL; e.g. 12345 becomes (12345/10000.0) =
// 1.2345. The REAL divisor keeps SQLite from integer division.
QString alsDouble(const Emission& e)
{
    if (e.skaliert)
        return QStringLiteral("(") + e.sql + QStringLiteral("/10000.0)");
    return alsWert(e);
}

// Text goes as it is; any other value is rendered to text by tarimon_text according to its type
// number.
QString textArg(const Emission& e)
{
    if (feldtyp::istText(e.typ))
        return e.sql;
    return QStringLiteral("tarimon_text(") + wertArg(e) + QStringLiteral(", ") + QString::number(code(e)) +
           QLatin1Char(')');
}

// The value in ten-thousandths when that is exact.
std::optional<QString> alsRoh(const Emission& e)
{
    // Already in ten-thousandths, so nothing to change.
    if (e.skaliert)
        return e.sql;
    // A number literal is exact only with at most four decimals and no sign or exponent; e.g.
    // "1.23456" fails the pattern and yields nullopt, leaving the caller to fall back to REAL. A
    // matching literal is emitted as its ten-thousandths as an integer.
    if (e.zahlLiteral) {
        static const QRegularExpression genau(QStringLiteral("^\\d*(\\.\\d{0,4})?$"));
        if (!genau.match(e.literal).hasMatch())
            return std::nullopt;
        const auto g = Geld::ausText(e.literal);
        if (!g)
            return std::nullopt;
        return QString::number(g->zehntausendstel());
    }
    // Whole numbers and truth values scale in SQL; e.g. a Long field n becomes (n*10000), and a
    // true comparison becomes ((-(…))*10000) = -10000.
    if (feldtyp::istGanzzahl(e.typ) || e.logisch)
        return QStringLiteral("(") + alsWert(e) + QStringLiteral("*10000)");
    // A bare NULL fits any form unchanged.
    if (e.typ == Feldtyp::Null && e.sql == QLatin1String("NULL"))
        return e.sql;
    // Doubles, dates, text and unscaled parameters have no exact form here.
    return std::nullopt;
}

// Operands brought into one form: text means some operand is text and the collation is needed; roh
// means every operand is in ten-thousandths; doppelt means Currency met an inexact operand and all
// are true values as REAL.
struct Angeglichen {
    std::vector<QString> sql;
    bool text = false;
    bool roh = false;
    bool doppelt = false;
};

// A common form for operands that are compared or chosen between.
Angeglichen angleichen(const std::vector<const Emission*>& es)
{
    Angeglichen a;
    // Any text operand makes the whole comparison a text one.
    for (const auto* e : es)
        a.text = a.text || feldtyp::istText(e->typ);
    bool skaliert = false;
    for (const auto* e : es)
        skaliert = skaliert || e->skaliert;
    // With no text but some Currency, every operand is tried in ten-thousandths; e.g. Currency c
    // against Long n gives "c" and "(n*10000)", compared exactly.
    if (!a.text && skaliert) {
        std::vector<QString> roh;
        for (const auto* e : es) {
            auto r = alsRoh(*e);
            // One operand without an exact form ends the attempt; the size check below then fails
            // and all operands go to REAL, e.g. c against Double d gives (c/10000.0) and d.
            if (!r)
                break;
            roh.push_back(*r);
        }
        if (roh.size() == es.size()) {
            a.roh = true;
            a.sql = roh;
            return a;
        }
        a.doppelt = true;
        for (const auto* e : es)
            a.sql.push_back(alsDouble(*e));
        return a;
    }
    // No Currency, or text present: plain values, with truth values turned into -1/0.
    for (const auto* e : es)
        a.sql.push_back(alsWert(*e));
    return a;
}

// A text literal compared with a date is read as a date, as the engine does.
void datumAngleichen(const Emission& datum, Emission& anderes)
{
    // Acts only on a text literal beside a Date; if datumAusText cannot read it, the literal stays
    // text.
    if (datum.typ != Feldtyp::Date || !anderes.textLiteral)
        return;
    if (const auto zahl = wertumwandlung::datumAusText(anderes.literal)) {
        // Seventeen significant digits keep the date number exact, time of day included.
        anderes.sql = QString::number(*zahl, 'g', 17);
        anderes.typ = Feldtyp::Date;
        anderes.textLiteral = false;
    }
}

// Wraps a condition whose value is SQLite's 1/0; alsWert turns it into -1/0 only where it is used
// as a value. aggregat is carried so the SELECT can tell grouped output.
Emission logisch(QString sql, bool aggregat)
{
    Emission e;
    e.sql = std::move(sql);
    e.typ = Feldtyp::Boolean;
    e.logisch = true;
    e.aggregat = aggregat;
    return e;
}

// The pattern of a whole day: Date() & "*" or #mm/dd/yyyy# & "*". A day's
// text form is a prefix of the text of every moment of that day and of no
// other moment, so Like with it is a range of date numbers.
bool istTagesmuster(const Ausdruck& muster)
{
    // Only a binary & whose right side is the literal "*" qualifies.
    if (muster.art != Ausdruck::Art::Binaer || muster.text != QLatin1String("&"))
        return false;
    const Ausdruck& tag = *muster.kinder[0];
    const Ausdruck& stern = *muster.kinder[1];
    if (stern.art != Ausdruck::Art::Zeichenkette || stern.text != QLatin1String("*"))
        return false;
    // Date() with no arguments, its name matched without regard to case.
    if (tag.art == Ausdruck::Art::Funktion)
        return tag.text.compare(QLatin1String("Date"), Qt::CaseInsensitive) == 0 && tag.kinder.empty();
    // A date literal counts only when positive and whole, that is a midnight with no time part;
    // e.g. 45000.5 falls back to tarimon_like.
    return tag.art == Ausdruck::Art::Datum && tag.zahl >= 1 &&
           tag.zahl == static_cast<double>(static_cast<long long>(tag.zahl));
}

// Result of translating a SELECT. basistabelle, zeilenSql and zeilenBindungen are filled only for
// a plain single-table query, with zeilenSql numbering its own placeholders from ?1.
struct AuswahlSql {
    QString sql;
    std::vector<Ergebnisspalte> spalten;
    QString basistabelle;
    QString zeilenSql;
    std::vector<Bindung> zeilenBindungen;
};

// Performs one translation. platz numbers placeholders by their position in m_bindungen, so the
// order of ausdruck calls fixes the ?N numbers; because the numbers are explicit, that order may
// differ from the textual order of the SQL. Errors are thrown as Uebersetzungsfehler.
class Arbeiter {
public:
    // bindungen belongs to the caller's Uebersetzung and must outlive the Arbeiter.
    Arbeiter(const Schema& schema, const Parameter& parameter, std::vector<Bindung>& bindungen)
        : m_schema(schema), m_parameter(parameter), m_bindungen(&bindungen)
    {
    }

    // ---- statements ----

    AuswahlSql auswahl(const Auswahl& a, const Bereich* aussen, bool mitZeile,
                       const std::vector<const Felddefinition*>* ziele = nullptr)
    {
        // aussen lets correlated subqueries of this query reach the enclosing query's columns.
        Bereich bereich;
        bereich.aussen = aussen;
        std::vector<QString> vonTeile;
        // All sources are collected before any FROM text is built, so a join's ON may name any
        // source; collecting also translates FROM subqueries into m_unterabfragen, which quellSql
        // reads.
        for (const auto& q : a.quellen)
            sammleQuellen(*q, bereich);
        for (const auto& q : a.quellen)
            vonTeile.push_back(quellSql(*q, bereich));

        // Only a single base table without DISTINCT, GROUP BY or HAVING keeps its rows addressable
        // by rowid.
        const bool einfach = a.quellen.size() == 1 && a.quellen[0]->art == Quelle::Art::Tabelle && !a.distinct &&
                             a.gruppierung.empty() && !a.gruppenbedingung;

        struct Spaltenausgabe {
            QString sql;
            Ergebnisspalte spalte;
            Emission emission;
        };
        // A lambda because the list is emitted twice, for the statement and for zeilenSql, each
        // time into a different binding list.
        auto spaltenEmittieren = [&]() {
            std::vector<Spaltenausgabe> aus;
            // Unnamed expressions are called Expr1000, Expr1001 and so on, in the order they
            // appear.
            int expr = 1000;
            for (const auto& s : a.spalten) {
                // * or source.* expands through alleSpalten, each column keeping its scale and
                // base field.
                if (s.alle) {
                    alleSpalten(bereich, s.alleVon, aus, [](const BSpalte& b, const QString& name) {
                        Emission e;
                        e.sql = b.sql;
                        e.typ = b.typ;
                        e.skaliert = b.skaliert;
                        e.spalte = &b;
                        return Spaltenausgabe{b.sql, Ergebnisspalte{name, b.typ, b.skaliert, b.feld}, e};
                    });
                    continue;
                }
                Emission e = ausdruck(*s.ausdruck, bereich);
                QString name = s.alias;
                // Name order: the alias, else a bare column's own name, else the next ExprN.
                if (name.isEmpty())
                    name = e.spalte ? e.spalte->name : QStringLiteral("Expr%1").arg(expr++);
                Ergebnisspalte sp;
                sp.name = name;
                // Conditions are reported as Boolean; a bare column reports its declared type.
                sp.typ = e.logisch ? Feldtyp::Boolean : (e.spalte ? e.spalte->typ : e.typ);
                sp.skaliert = e.skaliert;
                sp.feld = e.spalte ? e.spalte->feld : QString();
                aus.push_back({wertArg(e), sp, e});
            }
            // INSERT … SELECT: the counts must match, and each value is converted for its
            // destination field as an assignment would.
            if (ziele) {
                if (ziele->size() != aus.size())
                    scheiternMit(fehlernr::Syntaxfehler, QStringLiteral("Number of query values and destination "
                                                                        "fields are not the same."));
                for (size_t i = 0; i < aus.size(); ++i)
                    aus[i].sql = konvertiere(aus[i].emission, *(*ziele)[i]);
            }
            return aus;
        };

        std::vector<Spaltenausgabe> spalten = spaltenEmittieren();
        // Any aggregate in the select list makes the query grouped, which rules out row access.
        bool aggregat = false;
        for (const auto& s : spalten)
            aggregat = aggregat || s.emission.aggregat;

        AuswahlSql ergebnis;
        QStringList teile;
        // The rowid is added only when the caller asks (the top-level SELECT) and the query is
        // plain and not aggregated.
        const bool basis = mitZeile && einfach && !aggregat;
        const BQuelle* basisQuelle = basis ? &bereich.quellen.front() : nullptr;
        // The rowid comes first under Zeilenspalte and is not listed in ergebnis.spalten.
        if (basis)
            teile << basisQuelle->sqlName + QStringLiteral(".rowid AS ") +
                         zitiert(QLatin1String(SqlUebersetzer::Zeilenspalte));
        for (const auto& s : spalten) {
            teile << s.sql + QStringLiteral(" AS ") + zitiert(s.spalte.name);
            ergebnis.spalten.push_back(s.spalte);
        }
        // Without row access no output column may claim a base-table field.
        if (!basis)
            for (auto& s : ergebnis.spalten)
                s.feld.clear();

        QString sql = QStringLiteral("SELECT ");
        if (a.distinct)
            sql += QStringLiteral("DISTINCT ");
        sql += teile.join(QStringLiteral(", "));
        // With no source the FROM is left out, e.g. SELECT 1+1.
        if (!vonTeile.empty())
            sql += QStringLiteral(" FROM ") + QStringList(vonTeile.begin(), vonTeile.end()).join(QStringLiteral(", "));
        if (a.wo)
            sql += QStringLiteral(" WHERE ") + ausdruck(*a.wo, bereich).sql;
        if (!a.gruppierung.empty()) {
            QStringList g;
            for (const auto& x : a.gruppierung) {
                const Emission e = ausdruck(*x, bereich);
                // Only computed text gets the collation clause; bare columns are grouped as they
                // are.
                g << (feldtyp::istText(e.typ) && !e.spalte ? wertArg(e) + Kollation : wertArg(e));
            }
            sql += QStringLiteral(" GROUP BY ") + g.join(QStringLiteral(", "));
        }
        // The aliases are installed after WHERE and GROUP BY, so only HAVING and ORDER BY see
        // output names, and spalte still prefers a real column of the same name.
        std::vector<std::pair<QString, Emission>> aliase;
        for (const auto& s : spalten) {
            Emission e;
            e.sql = zitiert(s.spalte.name);
            e.typ = s.spalte.typ;
            e.skaliert = s.spalte.skaliert;
            aliase.emplace_back(s.spalte.name, e);
        }
        bereich.aliase = &aliase;
        if (a.gruppenbedingung)
            sql += QStringLiteral(" HAVING ") + ausdruck(*a.gruppenbedingung, bereich).sql;
        if (!a.sortierung.empty()) {
            QStringList o;
            for (const auto& s : a.sortierung) {
                const Emission e = ausdruck(*s.ausdruck, bereich);
                QString t = wertArg(e);
                if (feldtyp::istText(e.typ))
                    t += Kollation;
                if (s.absteigend)
                    t += QStringLiteral(" DESC");
                o << t;
            }
            sql += QStringLiteral(" ORDER BY ") + o.join(QStringLiteral(", "));
        }
        // TOP n becomes LIMIT n.
        if (a.oben)
            sql += QStringLiteral(" LIMIT ") + QString::number(*a.oben);
        ergebnis.sql = sql;

        if (basis) {
            ergebnis.basistabelle = basisQuelle->tabelle;
            // The same columns once more, for re-reading one row by its number.
            std::vector<Bindung> zeilenBindungen;
            // The column list is emitted again into a fresh list so zeilenSql numbers from ?1; the
            // row number placeholder comes last, e.g. one parameter in the list gives ?1 for it
            // and ?2 for the rowid. m_namen is kept, so named placeholders map to the same values.
            std::vector<Bindung>* vorher = m_bindungen;
            m_bindungen = &zeilenBindungen;
            std::vector<Spaltenausgabe> nochmal = spaltenEmittieren();
            QStringList z;
            z << basisQuelle->sqlName + QStringLiteral(".rowid");
            for (const auto& s : nochmal)
                z << s.sql;
            ergebnis.zeilenSql = QStringLiteral("SELECT ") + z.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                                 vonTeile.front() + QStringLiteral(" WHERE ") + basisQuelle->sqlName +
                                 QStringLiteral(".rowid = ") + platz({Bindung::Art::Zeilennummer, Wert()});
            // The statement's own binding list must be restored before returning.
            m_bindungen = vorher;
            ergebnis.zeilenBindungen = std::move(zeilenBindungen);
        }
        return ergebnis;
    }

    QString aktualisierung(const Aktualisierung& a)
    {
        // The scope is the single table without alias; a qualified assignment target must name
        // that table, and an unknown field is reported as ZuWenigeParameter.
        const Tabellendefinition& t = tabelle(a.tabelle);
        Bereich bereich;
        bereich.quellen.push_back(basisQuelle(t, QString()));
        QStringList zuweisungen;
        for (const auto& z : a.zuweisungen) {
            if (!z.tabelle.isEmpty() && !textvergleich::gleicherName(z.tabelle, t.name))
                scheitern(fehlernr::ZuWenigeParameter);
            const Felddefinition* f = t.feld(z.feld);
            if (!f)
                scheitern(fehlernr::ZuWenigeParameter);
            // Each value is converted to its field's type by konvertiere.
            zuweisungen << zitiert(f->name) + QStringLiteral(" = ") + konvertiere(ausdruck(*z.wert, bereich), *f);
        }
        QString sql = QStringLiteral("UPDATE ") + zitiert(t.name) + QStringLiteral(" SET ") +
                      zuweisungen.join(QStringLiteral(", "));
        if (a.wo)
            sql += QStringLiteral(" WHERE ") + ausdruck(*a.wo, bereich).sql;
        return sql;
    }

    QString loeschung(const Loeschung& l)
    {
        // A single-table scope for the WHERE condition.
        const Tabellendefinition& t = tabelle(l.tabelle);
        Bereich bereich;
        bereich.quellen.push_back(basisQuelle(t, QString()));
        QString sql = QStringLiteral("DELETE FROM ") + zitiert(t.name);
        if (l.wo)
            sql += QStringLiteral(" WHERE ") + ausdruck(*l.wo, bereich).sql;
        return sql;
    }

    QString einfuegung(const Einfuegung& e)
    {
        const Tabellendefinition& t = tabelle(e.tabelle);
        std::vector<const Felddefinition*> ziele;
        // Without a field list every field of the table is a target, in definition order.
        if (e.felder.empty()) {
            for (const auto& f : t.felder)
                ziele.push_back(&f);
        } else {
            for (const auto& name : e.felder) {
                const Felddefinition* f = t.feld(name);
                if (!f)
                    scheitern(fehlernr::ZuWenigeParameter);
                ziele.push_back(f);
            }
        }
        QStringList namen;
        for (const auto* f : ziele)
            namen << zitiert(f->name);
        QString sql = QStringLiteral("INSERT INTO ") + zitiert(t.name) + QStringLiteral(" (") +
                      namen.join(QStringLiteral(", ")) + QStringLiteral(") ");
        // The SELECT gets the targets for conversion, no outer scope and no rowid.
        if (e.auswahl)
            return sql + auswahl(*e.auswahl, nullptr, false, &ziele).sql;
        if (e.werte.size() != ziele.size())
            scheiternMit(fehlernr::Syntaxfehler,
                         QStringLiteral("Number of query values and destination fields are not the same."));
        // Values are translated in an empty scope, so any column reference fails as a missing
        // parameter.
        Bereich leer;
        QStringList werte;
        for (size_t i = 0; i < ziele.size(); ++i)
            werte << konvertiere(ausdruck(*e.werte[i], leer), *ziele[i]);
        return sql + QStringLiteral("VALUES (") + werte.join(QStringLiteral(", ")) + QLatin1Char(')');
    }

    // Builds a query giving the row numbers of the result set's rows that meet k: the set's SQL
    // becomes subquery "q", whose columns are the only source. It relies on the set having the
    // Zeilenspalte column, which the public kriterium checks.
    QString kriterium(const Ausdruck& k, const Uebersetzung& menge)
    {
        Bereich bereich;
        BQuelle q;
        q.name = QStringLiteral("q");
        q.sqlName = zitiert(q.name);
        for (const auto& s : menge.spalten)
            q.spalten.push_back({s.name, s.typ, s.skaliert, q.sqlName + QLatin1Char('.') + zitiert(s.name), QString()});
        bereich.quellen.push_back(std::move(q));
        const Emission e = ausdruck(k, bereich);
        return QStringLiteral("SELECT \"q\".") + zitiert(QLatin1String(SqlUebersetzer::Zeilenspalte)) +
               QStringLiteral(" FROM (") + menge.sql + QStringLiteral(") AS \"q\" WHERE ") + e.sql;
    }

private:
    const Tabellendefinition& tabelle(const QString& name) const
    {
        // A missing table fails with EingabetabelleFehlt and its name.
        const Tabellendefinition* t = m_schema.tabelle(name);
        if (!t)
            scheitern(fehlernr::EingabetabelleFehlt, name);
        return *t;
    }

    // Every field becomes a column qualified by the alias or table name; Currency fields are
    // marked as ten-thousandths.
    BQuelle basisQuelle(const Tabellendefinition& t, const QString& alias) const
    {
        BQuelle q;
        q.name = alias.isEmpty() ? t.name : alias;
        q.tabelle = t.name;
        q.sqlName = zitiert(q.name);
        for (const auto& f : t.felder)
            q.spalten.push_back(
                {f.name, f.typ, f.typ == Feldtyp::Currency, q.sqlName + QLatin1Char('.') + zitiert(f.name), f.name});
        return q;
    }

    // Joins are flattened left to right into one list of sources.
    void sammleQuellen(const Quelle& q, Bereich& bereich)
    {
        switch (q.art) {
        case Quelle::Art::Tabelle:
            bereich.quellen.push_back(basisQuelle(tabelle(q.name), q.alias));
            return;
        case Quelle::Art::Unterabfrage: {
            // A subquery in FROM needs an alias to be named by.
            if (q.alias.isEmpty())
                scheitern(fehlernr::Syntaxfehler, QStringLiteral("(SELECT ...)"));
            // No outer scope, so a FROM subquery cannot refer to the enclosing query; its
            // placeholders share this Arbeiter's binding list.
            AuswahlSql u = auswahl(*q.auswahl, nullptr, false);
            BQuelle b;
            b.name = q.alias;
            b.sqlName = zitiert(q.alias);
            for (const auto& s : u.spalten)
                b.spalten.push_back(
                    {s.name, s.typ, s.skaliert, b.sqlName + QLatin1Char('.') + zitiert(s.name), QString()});
            // Keyed by the address of the syntax node; quellSql looks it up with at(), so it must
            // run on the same tree after collecting.
            m_unterabfragen[&q] = std::move(u.sql);
            bereich.quellen.push_back(std::move(b));
            return;
        }
        case Quelle::Art::Verbund:
            sammleQuellen(*q.links, bereich);
            sammleQuellen(*q.rechts, bereich);
            return;
        }
    }

    // The FROM text of a source; subqueries were translated while collecting.
    QString quellSql(const Quelle& q, const Bereich& bereich)
    {
        switch (q.art) {
        case Quelle::Art::Tabelle: {
            const QString name = zitiert(tabelle(q.name).name);
            // The table name is written as the schema spells it.
            return q.alias.isEmpty() ? name : name + QStringLiteral(" AS ") + zitiert(q.alias);
        }
        case Quelle::Art::Unterabfrage:
            return QLatin1Char('(') + m_unterabfragen.at(&q) + QStringLiteral(") AS ") + zitiert(q.alias);
        case Quelle::Art::Verbund: {
            // Innen and Links map directly; the remaining join kind is written as RIGHT JOIN.
            const QString art = q.verbundart == Quelle::Verbundart::Innen   ? QStringLiteral(" INNER JOIN ")
                                : q.verbundart == Quelle::Verbundart::Links ? QStringLiteral(" LEFT JOIN ")
                                                                            : QStringLiteral(" RIGHT JOIN ");
            const QString links = quellSql(*q.links, bereich);
            const QString rechts = quellSql(*q.rechts, bereich);
            // The ON condition is translated against the full scope of this query.
            return QLatin1Char('(') + links + art + rechts + QStringLiteral(" ON ") +
                   ausdruck(*q.bedingung, bereich).sql + QLatin1Char(')');
        }
        }
        return QString();
    }

    // Expands * or source.*. With an empty von every source is taken; a column name that occurs
    // more than once over all sources is prefixed with its source, e.g. two tables each with ID
    // give "A.ID" and "B.ID". With source.* names stay bare.
    template <typename Ausgabe, typename Macher>
    void alleSpalten(const Bereich& bereich, const QString& von, std::vector<Ausgabe>& aus, Macher machen)
    {
        bool gefunden = false;
        for (const auto& q : bereich.quellen) {
            if (!von.isEmpty() && !textvergleich::gleicherName(q.name, von))
                continue;
            gefunden = true;
            for (const auto& s : q.spalten) {
                int vorkommen = 0;
                for (const auto& andere : bereich.quellen)
                    for (const auto& t : andere.spalten)
                        vorkommen += textvergleich::gleicherName(t.name, s.name) ? 1 : 0;
                const QString name = von.isEmpty() && vorkommen > 1 ? q.name + QLatin1Char('.') + s.name : s.name;
                aus.push_back(machen(s, name));
            }
        }
        // No matching source fails with EingabetabelleFehlt and the requested name.
        if (!gefunden)
            scheitern(fehlernr::EingabetabelleFehlt, von);
    }

    // Returns ?N with N the 1-based position of the new binding; e.g. the third binding gives ?3.
    QString platz(Bindung b)
    {
        m_bindungen->push_back(std::move(b));
        return QLatin1Char('?') + QString::number(m_bindungen->size());
    }

    // Conversion of a value for a field, as an assignment does it.
    QString konvertiere(const Emission& e, const Felddefinition& f)
    {
        // A bare NULL goes into any field.
        if (e.typ == Feldtyp::Null && e.sql == QLatin1String("NULL"))
            return e.sql;
        if (feldtyp::istText(f.typ) && feldtyp::istText(e.typ))
            return e.sql;
        // A bare column of the field's own type goes as it is, so a Currency column copied into a
        // Currency field stays in ten-thousandths.
        if (e.spalte && e.spalte->typ == f.typ)
            return e.sql;
        // A literal amount with at most four decimals goes in exactly.
        if (f.typ == Feldtyp::Currency && e.zahlLiteral)
            if (const auto roh = alsRoh(e))
                return *roh;
        // Everything else is converted by tarimon_feldwert from its actual form to the field type.
        return QStringLiteral("tarimon_feldwert(") + wertArg(e) + QStringLiteral(", ") + QString::number(code(e)) +
               QStringLiteral(", ") + QString::number(static_cast<int>(f.typ)) + QLatin1Char(')');
    }

    // ---- expressions ----

    Emission ausdruck(const Ausdruck& a, const Bereich& b)
    {
        Emission e;
        switch (a.art) {
        case Ausdruck::Art::Spalte:
            return spalte(a, b);
        // A whole number within 32 bits is Long, otherwise Double; a whole one too large gets ".0"
        // so SQLite reads it as REAL, e.g. "3000000000" becomes 3000000000.0. A decimal like "1.5"
        // fails toLongLong and stays as written.
        case Ausdruck::Art::Zahl: {
            e.sql = a.text;
            e.zahlLiteral = true;
            e.literal = a.text;
            bool ganz = false;
            const qlonglong n = a.text.toLongLong(&ganz);
            e.typ = ganz && n >= INT32_MIN && n <= INT32_MAX ? Feldtyp::Long : Feldtyp::Double;
            if (e.typ == Feldtyp::Double && ganz)
                e.sql = a.text + QStringLiteral(".0");
            return e;
        }
        case Ausdruck::Art::Zeichenkette:
            e.sql = textliteral(a.text);
            e.typ = Feldtyp::Text;
            e.textLiteral = true;
            e.literal = a.text;
            return e;
        // A date literal becomes its date number.
        case Ausdruck::Art::Datum:
            e.sql = QString::number(a.zahl, 'g', 17);
            e.typ = Feldtyp::Date;
            return e;
        case Ausdruck::Art::Parameter:
            return parameter(a);
        // True and False are plain values -1 and 0, not SQLite truths.
        case Ausdruck::Art::Wahr:
        case Ausdruck::Art::Falsch:
            e.sql = a.art == Ausdruck::Art::Wahr ? QStringLiteral("-1") : QStringLiteral("0");
            e.typ = Feldtyp::Boolean;
            return e;
        // NULL keeps the type Null, which alsRoh and konvertiere recognise by its SQL.
        case Ausdruck::Art::Null:
            e.sql = QStringLiteral("NULL");
            return e;
        case Ausdruck::Art::Funktion:
            return funktion(a, b);
        // NOT works on the SQLite truth, which also serves for -1/0 values since SQLite takes
        // nonzero as true.
        case Ausdruck::Art::Unaer: {
            const Emission x = ausdruck(*a.kinder[0], b);
            if (a.text == QLatin1String("NOT"))
                return logisch(QStringLiteral("(NOT ") + x.sql + QLatin1Char(')'), x.aggregat);
            // Unary minus keeps type and scale but is no longer a bare column or literal; literal
            // still holds the unsigned text, so alsRoh must not read it. Negating a truth value
            // gives 1 for true, hence Long.
            e = x;
            e.sql = QStringLiteral("(-") + wertArg(x) + QLatin1Char(')');
            e.logisch = false;
            e.spalte = nullptr;
            e.zahlLiteral = false;
            if (x.logisch)
                e.typ = Feldtyp::Long;
            return e;
        }
        case Ausdruck::Art::Binaer:
            return binaer(a, b);
        // A Date compared against a whole-day pattern becomes a range: e.g. Beginn Like Date() &
        // "*" gives (Beginn >= ?1 AND Beginn < (?2 + 1)). The day is translated twice, so Date()
        // gets two bindings.
        case Ausdruck::Art::Like: {
            const Emission w = ausdruck(*a.kinder[0], b);
            if (w.typ == Feldtyp::Date && istTagesmuster(*a.kinder[1])) {
                // "Beginn Like Date() & "*"" selects the rows of one day; as a
                // range it gives the same rows and can use the field's index.
                const Ausdruck& tag = *a.kinder[1]->kinder[0];
                const Emission von = ausdruck(tag, b);
                const Emission bis = ausdruck(tag, b);
                const QString bereich = QLatin1Char('(') + w.sql + QStringLiteral(" >= ") + von.sql +
                                        QStringLiteral(" AND ") + w.sql + QStringLiteral(" < (") + bis.sql +
                                        QStringLiteral(" + 1))");
                return logisch(a.verneint ? QStringLiteral("(NOT ") + bereich + QLatin1Char(')') : bereich, w.aggregat);
            }
            // Otherwise both sides go to tarimon_like as text.
            const Emission m = ausdruck(*a.kinder[1], b);
            QString sql =
                QStringLiteral("tarimon_like(") + textArg(w) + QStringLiteral(", ") + textArg(m) + QLatin1Char(')');
            if (a.verneint)
                sql = QStringLiteral("(NOT ") + sql + QLatin1Char(')');
            return logisch(sql, w.aggregat || m.aggregat);
        }
        // Text literal bounds beside a Date are read as dates, then all three operands take a
        // common form.
        case Ausdruck::Art::Zwischen: {
            const Emission w = ausdruck(*a.kinder[0], b);
            Emission von = ausdruck(*a.kinder[1], b);
            Emission bis = ausdruck(*a.kinder[2], b);
            datumAngleichen(w, von);
            datumAngleichen(w, bis);
            const Angeglichen g = angleichen({&w, &von, &bis});
            return logisch(QLatin1Char('(') + g.sql[0] + (g.text ? Kollation : QString()) +
                               (a.verneint ? QStringLiteral(" NOT") : QString()) + QStringLiteral(" BETWEEN ") +
                               g.sql[1] + QStringLiteral(" AND ") + g.sql[2] + QLatin1Char(')'),
                           w.aggregat || von.aggregat || bis.aggregat);
        }
        // The value is tested as it is, without conversion.
        case Ausdruck::Art::IstNull: {
            const Emission w = ausdruck(*a.kinder[0], b);
            return logisch(QLatin1Char('(') + wertArg(w) +
                               (a.verneint ? QStringLiteral(" IS NOT NULL)") : QStringLiteral(" IS NULL)")),
                           w.aggregat);
        }
        // With a subquery it is translated with this scope as outer and must yield one column.
        case Ausdruck::Art::In: {
            Emission w = ausdruck(*a.kinder[0], b);
            const QString nicht = a.verneint ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN (");
            if (a.auswahl) {
                const AuswahlSql u = auswahl(*a.auswahl, &b, false);
                if (u.spalten.size() != 1)
                    scheitern(fehlernr::Syntaxfehler, QStringLiteral("IN (SELECT ...)"));
                // A scaled left value stays in ten-thousandths only if the subquery column is
                // scaled too; otherwise it goes as REAL.
                const bool beideRoh = w.skaliert && u.spalten[0].skaliert;
                const QString links = beideRoh || !w.skaliert ? wertArg(w) : alsDouble(w);
                return logisch(QLatin1Char('(') + links + (feldtyp::istText(w.typ) ? Kollation : QString()) + nicht +
                                   u.sql + QStringLiteral("))"),
                               w.aggregat);
            }
            // Each list item is read as a date if the tested value is a Date, then value and items
            // take one common form; g.sql[0] is the tested value.
            std::vector<Emission> liste;
            for (size_t i = 1; i < a.kinder.size(); ++i) {
                liste.push_back(ausdruck(*a.kinder[i], b));
                datumAngleichen(w, liste.back());
            }
            std::vector<const Emission*> alle{&w};
            for (const auto& x : liste)
                alle.push_back(&x);
            const Angeglichen g = angleichen(alle);
            QStringList werte;
            for (size_t i = 1; i < g.sql.size(); ++i)
                werte << g.sql[i];
            return logisch(QLatin1Char('(') + g.sql[0] + (g.text ? Kollation : QString()) + nicht +
                               werte.join(QStringLiteral(", ")) + QStringLiteral("))"),
                           w.aggregat);
        }
        // A scalar subquery must have one column, whose type and scale it takes.
        case Ausdruck::Art::Unterabfrage: {
            const AuswahlSql u = auswahl(*a.auswahl, &b, false);
            if (u.spalten.size() != 1)
                scheitern(fehlernr::Syntaxfehler, QStringLiteral("(SELECT ...)"));
            e.sql = QLatin1Char('(') + u.sql + QLatin1Char(')');
            e.typ = u.spalten[0].typ;
            e.skaliert = u.spalten[0].skaliert;
            return e;
        }
        // EXISTS is never an aggregate of this query, even if the subquery aggregates.
        case Ausdruck::Art::Existiert: {
            const AuswahlSql u = auswahl(*a.auswahl, &b, false);
            return logisch(QStringLiteral("EXISTS (") + u.sql + QLatin1Char(')'), false);
        }
        }
        // Any other node kind fails with its text.
        scheitern(fehlernr::Syntaxfehler, a.text);
    }

    Emission spalte(const Ausdruck& a, const Bereich& b)
    {
        // Scopes are searched from the innermost outward.
        for (const Bereich* x = &b; x; x = x->aussen) {
            // A qualifier matches a source's name or its base table; the first matching column
            // wins, and when none matches here the search continues in the outer scope.
            if (!a.tabelle.isEmpty()) {
                for (const auto& q : x->quellen) {
                    if (!textvergleich::gleicherName(q.name, a.tabelle) &&
                        !textvergleich::gleicherName(q.tabelle, a.tabelle))
                        continue;
                    for (const auto& s : q.spalten)
                        if (textvergleich::gleicherName(s.name, a.text))
                            return ausSpalte(s);
                }
                continue;
            }
            // Unqualified names search all sources of the scope; a second match is an ambiguity
            // error.
            const BSpalte* treffer = nullptr;
            for (const auto& q : x->quellen) {
                for (const auto& s : q.spalten) {
                    if (!textvergleich::gleicherName(s.name, a.text))
                        continue;
                    if (treffer)
                        scheiternMit(fehlernr::Syntaxfehler,
                                     QStringLiteral("The specified field '%1' could refer to more than one table "
                                                    "listed in the FROM clause of your SQL statement.")
                                         .arg(a.text));
                    treffer = &s;
                }
            }
            if (treffer)
                return ausSpalte(*treffer);
            // Output aliases are tried only after the real columns of the same scope.
            if (x->aliase) {
                for (const auto& [name, e] : *x->aliase)
                    if (textvergleich::gleicherName(name, a.text))
                        return e;
            }
        }
        // The engine takes an unknown name for a parameter nobody supplied.
        scheitern(fehlernr::ZuWenigeParameter, QStringLiteral("1"));
    }

    static Emission ausSpalte(const BSpalte& s)
    {
        Emission e;
        e.sql = s.sql;
        e.typ = s.typ;
        e.skaliert = s.skaliert;
        e.spalte = &s;
        return e;
    }

    Emission parameter(const Ausdruck& a)
    {
        // An unnamed placeholder takes the positional value at its number.
        const auto& positionell = m_parameter.positionell();
        const Wert* wert = nullptr;
        if (a.text.isEmpty()) {
            if (a.nummer >= 0 && static_cast<size_t>(a.nummer) < positionell.size())
                wert = &positionell[static_cast<size_t>(a.nummer)];
        } else {
            wert = m_parameter.benannt(a.text);
            // Named placeholders without named values take positional values by first appearance;
            // e.g. :a, :b, :a map to 0, 1, 0. Each occurrence still gets its own binding.
            if (!wert && !m_parameter.hatBenannte()) {
                // Named placeholders without names supplied: in order of first appearance.
                qsizetype i = 0;
                for (; i < m_namen.size(); ++i)
                    if (textvergleich::gleicherName(m_namen[i], a.text))
                        break;
                if (i == m_namen.size())
                    m_namen << a.text;
                if (static_cast<size_t>(i) < positionell.size())
                    wert = &positionell[static_cast<size_t>(i)];
            }
        }
        // A placeholder without a value fails as a missing parameter.
        if (!wert)
            scheitern(fehlernr::ZuWenigeParameter, QStringLiteral("1"));
        Emission e;
        // The type comes from the bound value; a Currency value is treated as ten-thousandths like
        // a Currency field.
        e.sql = platz({Bindung::Art::Wert, *wert});
        e.typ = wert->typ();
        e.skaliert = e.typ == Feldtyp::Currency;
        return e;
    }

    Emission binaer(const Ausdruck& a, const Bereich& b)
    {
        const QString& op = a.text;
        // The left side is translated first, so its placeholders get lower numbers.
        Emission l = ausdruck(*a.kinder[0], b);
        Emission r = ausdruck(*a.kinder[1], b);
        const bool aggregat = l.aggregat || r.aggregat;
        // AND and OR take either form directly, since SQLite treats any nonzero value as true.
        if (op == QLatin1String("AND") || op == QLatin1String("OR"))
            return logisch(QLatin1Char('(') + l.sql + QLatin1Char(' ') + op + QLatin1Char(' ') + r.sql +
                               QLatin1Char(')'),
                           aggregat);
        // XOR compares whether each side is nonzero, which works for -1/0 values and 1/0 truths
        // alike.
        if (op == QLatin1String("XOR"))
            return logisch(QStringLiteral("(((") + l.sql + QStringLiteral(") <> 0) <> ((") + r.sql +
                               QStringLiteral(") <> 0))"),
                           aggregat);
        static const QStringList vergleiche = {QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("<"),
                                               QStringLiteral(">"), QStringLiteral("<="), QStringLiteral(">=")};
        // A text literal on either side of a Date is read as a date before the operands are
        // aligned.
        if (vergleiche.contains(op)) {
            datumAngleichen(l, r);
            datumAngleichen(r, l);
            const Angeglichen g = angleichen({&l, &r});
            return logisch(QLatin1Char('(') + g.sql[0] + QLatin1Char(' ') + op + QLatin1Char(' ') + g.sql[1] +
                               (g.text ? Kollation : QString()) + QLatin1Char(')'),
                           aggregat);
        }
        Emission e;
        e.aggregat = aggregat;
        // tarimon_verketten receives both values with their type numbers so each is rendered as
        // text by its own type.
        if (op == QLatin1String("&")) {
            e.sql = QStringLiteral("tarimon_verketten(") + wertArg(l) + QStringLiteral(", ") +
                    QString::number(code(l)) + QStringLiteral(", ") + wertArg(r) + QStringLiteral(", ") +
                    QString::number(code(r)) + QLatin1Char(')');
            e.typ = Feldtyp::Text;
            return e;
        }
        // Whole numbers and truth values count as whole for the result type.
        const bool ganzL = feldtyp::istGanzzahl(l.typ) || l.logisch;
        const bool ganzR = feldtyp::istGanzzahl(r.typ) || r.logisch;
        if (op == QLatin1String("+") || op == QLatin1String("-")) {
            // Two texts joined by + are concatenated with ||.
            if (op == QLatin1String("+") && feldtyp::istText(l.typ) && feldtyp::istText(r.typ)) {
                e.sql = QLatin1Char('(') + l.sql + QStringLiteral(" || ") + r.sql + QLatin1Char(')');
                e.typ = Feldtyp::Text;
                return e;
            }
            // Date arithmetic runs in REAL: Date minus Date gives a Double count of days, any
            // other mix a Date, e.g. Date() + 1 is the next day.
            if (l.typ == Feldtyp::Date || r.typ == Feldtyp::Date) {
                e.sql = QLatin1Char('(') + alsDouble(l) + op + alsDouble(r) + QLatin1Char(')');
                e.typ = op == QLatin1String("-") && l.typ == Feldtyp::Date && r.typ == Feldtyp::Date ? Feldtyp::Double
                                                                                                     : Feldtyp::Date;
                return e;
            }
            // Currency sums are exact when both sides have an exact form, e.g. Currency c plus
            // Long n gives (c+(n*10000)); c plus a Double gives ((c/10000.0)+d) as Double.
            if (l.skaliert || r.skaliert) {
                const auto lr = alsRoh(l);
                const auto rr = alsRoh(r);
                if (lr && rr) {
                    e.sql = QLatin1Char('(') + *lr + op + *rr + QLatin1Char(')');
                    e.typ = Feldtyp::Currency;
                    e.skaliert = true;
                } else {
                    e.sql = QLatin1Char('(') + alsDouble(l) + op + alsDouble(r) + QLatin1Char(')');
                    e.typ = Feldtyp::Double;
                }
                return e;
            }
            // Without Currency the result is Long only when both sides are whole.
            e.sql = QLatin1Char('(') + alsWert(l) + op + alsWert(r) + QLatin1Char(')');
            e.typ = ganzL && ganzR ? Feldtyp::Long : Feldtyp::Double;
            return e;
        }
        if (op == QLatin1String("*")) {
            // Two scaled factors give a product in units of 10^-8, and /10000.0 brings it back;
            // e.g. 20000*30000/10000.0 = 60000, that is 2 × 3 = 6.
            if (l.skaliert && r.skaliert) {
                e.sql = QLatin1Char('(') + l.sql + QLatin1Char('*') + r.sql + QStringLiteral("/10000.0)");
                e.typ = Feldtyp::Currency;
                e.skaliert = true;
            } else if ((l.skaliert && ganzR) || (r.skaliert && ganzL)) {
                e.sql = QLatin1Char('(') + wertArg(l) + QLatin1Char('*') + wertArg(r) + QLatin1Char(')');
                e.typ = Feldtyp::Currency;
                e.skaliert = true;
            } else if (l.skaliert || r.skaliert) {
                e.sql = QLatin1Char('(') + alsDouble(l) + QLatin1Char('*') + alsDouble(r) + QLatin1Char(')');
                e.typ = Feldtyp::Double;
            } else {
                e.sql = QLatin1Char('(') + alsWert(l) + QLatin1Char('*') + alsWert(r) + QLatin1Char(')');
                e.typ = ganzL && ganzR ? Feldtyp::Long : Feldtyp::Double;
            }
            return e;
        }
        // Division is always REAL; "* 1.0" keeps SQLite from dividing integers.
        if (op == QLatin1String("/")) {
            e.sql = QLatin1Char('(') + alsDouble(l) + QStringLiteral(" * 1.0 / ") + alsDouble(r) + QLatin1Char(')');
            e.typ = Feldtyp::Double;
            return e;
        }
        const QString funktion = op == QLatin1String("\\")    ? QStringLiteral("tarimon_ganzdiv(")
                                 : op == QLatin1String("MOD") ? QStringLiteral("tarimon_mod(")
                                                              : QStringLiteral("tarimon_potenz(");
        e.sql = funktion + alsDouble(l) + QStringLiteral(", ") + alsDouble(r) + QLatin1Char(')');
        e.typ = op == QLatin1String("^") ? Feldtyp::Double : Feldtyp::Long;
        return e;
    }

    Emission funktion(const Ausdruck& a, const Bereich& b)
    {
        // Function names are matched without regard to case.
        const QString n = a.text.toUpper();
        // Checks the argument count and that * appears only with COUNT, then translates every
        // argument in order.
        auto argumente = [&](size_t min, size_t max) {
            if (a.kinder.size() < min || a.kinder.size() > max || (a.stern && n != QLatin1String("COUNT")))
                scheiternMit(fehlernr::Syntaxfehler,
                             QStringLiteral("Wrong number of arguments used with function in query expression '%1'.")
                                 .arg(a.text));
            std::vector<Emission> es;
            for (const auto& k : a.kinder)
                es.push_back(ausdruck(*k, b));
            return es;
        };
        // The result is an aggregate when any argument is one.
        auto einfach = [](QString sql, Feldtyp typ, const std::vector<Emission>& args) {
            Emission e;
            e.sql = std::move(sql);
            e.typ = typ;
            for (const auto& x : args)
                e.aggregat = e.aggregat || x.aggregat;
            return e;
        };
        // Date parts accept text directly and any other value as a REAL date number.
        auto datumArg = [](const Emission& e) { return feldtyp::istText(e.typ) ? e.sql : alsDouble(e); };

        if (n == QLatin1String("COUNT")) {
            // COUNT(*) counts rows; COUNT(x) counts non-null values of x.
            if (a.stern) {
                Emission e = einfach(QStringLiteral("count(*)"), Feldtyp::Long, {});
                e.aggregat = true;
                return e;
            }
            const auto x = argumente(1, 1);
            Emission e = einfach(QStringLiteral("count(") + wertArg(x[0]) + QLatin1Char(')'), Feldtyp::Long, {});
            e.aggregat = true;
            return e;
        }
        if (n == QLatin1String("SUM") || n == QLatin1String("AVG") || n == QLatin1String("MIN") ||
            n == QLatin1String("MAX")) {
            const auto x = argumente(1, 1);
            // An aggregate inside an aggregate is rejected.
            if (x[0].aggregat)
                scheiternMit(fehlernr::Syntaxfehler,
                             QStringLiteral("Cannot have aggregate function in expression (%1).").arg(a.text));
            const QString f = n.toLower() + QLatin1Char('(');
            Emission e;
            e.aggregat = true;
            // A scaled argument stays scaled, e.g. SUM over 10000 and 25000 gives 35000, that is
            // 3.5.
            if (x[0].skaliert) {
                e.sql = f + x[0].sql + QLatin1Char(')');
                e.typ = Feldtyp::Currency;
                e.skaliert = true;
            } else if (n == QLatin1String("MIN") || n == QLatin1String("MAX")) {
                e.sql = f + alsWert(x[0]) + (feldtyp::istText(x[0].typ) ? Kollation : QString()) + QLatin1Char(')');
                e.typ = x[0].logisch ? Feldtyp::Boolean : x[0].typ;
            } else if (n == QLatin1String("AVG")) {
                e.sql = f + alsWert(x[0]) + QLatin1Char(')');
                e.typ = Feldtyp::Double;
            } else {
                e.sql = f + alsWert(x[0]) + QLatin1Char(')');
                e.typ = feldtyp::istGanzzahl(x[0].typ) || x[0].logisch ? Feldtyp::Long
                        : x[0].typ == Feldtyp::Date                    ? Feldtyp::Date
                                                                       : Feldtyp::Double;
            }
            return e;
        }
        // Date(), Now() and Time() take no arguments and are bound at execution through a binding
        // of their own kind.
        if (n == QLatin1String("DATE") || n == QLatin1String("NOW") || n == QLatin1String("TIME")) {
            argumente(0, 0);
            Emission e;
            e.sql = platz({n == QLatin1String("DATE")  ? Bindung::Art::Heute
                           : n == QLatin1String("NOW") ? Bindung::Art::Jetzt
                                                       : Bindung::Art::Zeit,
                           Wert()});
            e.typ = Feldtyp::Date;
            return e;
        }
        // Each part function passes its interval code to tarimon_datumsteil and reports Integer.
        static const QList<std::pair<QString, QString>> teile = {
            {QStringLiteral("YEAR"), QStringLiteral("yyyy")}, {QStringLiteral("MONTH"), QStringLiteral("m")},
            {QStringLiteral("DAY"), QStringLiteral("d")},     {QStringLiteral("HOUR"), QStringLiteral("h")},
            {QStringLiteral("MINUTE"), QStringLiteral("n")},  {QStringLiteral("SECOND"), QStringLiteral("s")},
        };
        for (const auto& [name, teil] : teile) {
            if (n == name) {
                const auto x = argumente(1, 1);
                return einfach(QStringLiteral("tarimon_datumsteil(") + datumArg(x[0]) + QStringLiteral(", '") + teil +
                                   QStringLiteral("')"),
                               Feldtyp::Integer, x);
            }
        }
        // An optional second argument goes through as the first day of the week.
        if (n == QLatin1String("WEEKDAY")) {
            const auto x = argumente(1, 2);
            return einfach(QStringLiteral("tarimon_datumsteil(") + datumArg(x[0]) + QStringLiteral(", 'w'") +
                               (x.size() > 1 ? QStringLiteral(", ") + alsWert(x[1]) : QString()) + QLatin1Char(')'),
                           Feldtyp::Integer, x);
        }
        // The interval must be a text literal from this list, in any case; it is passed
        // lowercased.
        if (n == QLatin1String("DATEPART")) {
            const auto x = argumente(2, 3);
            static const QStringList erlaubt = {QStringLiteral("yyyy"), QStringLiteral("m"), QStringLiteral("d"),
                                                QStringLiteral("h"),    QStringLiteral("n"), QStringLiteral("s"),
                                                QStringLiteral("w")};
            if (!x[0].textLiteral || !erlaubt.contains(x[0].literal.toLower()))
                scheitern(fehlernr::Syntaxfehler, a.text);
            return einfach(QStringLiteral("tarimon_datumsteil(") + datumArg(x[1]) + QStringLiteral(", ") +
                               textliteral(x[0].literal.toLower()) +
                               (x.size() > 2 ? QStringLiteral(", ") + alsWert(x[2]) : QString()) + QLatin1Char(')'),
                           Feldtyp::Integer, x);
        }
        // Year, month and day go as REAL to tarimon_datumserie, giving a Date.
        if (n == QLatin1String("DATESERIAL")) {
            const auto x = argumente(3, 3);
            return einfach(QStringLiteral("tarimon_datumserie(") + alsDouble(x[0]) + QStringLiteral(", ") +
                               alsDouble(x[1]) + QStringLiteral(", ") + alsDouble(x[2]) + QLatin1Char(')'),
                           Feldtyp::Date, x);
        }
        // Conversion functions convert as an assignment does, through tarimon_feldwert with the
        // target type.
        static const QList<std::pair<QString, Feldtyp>> umwandlungen = {
            {QStringLiteral("CBOOL"), Feldtyp::Boolean}, {QStringLiteral("CBYTE"), Feldtyp::Byte},
            {QStringLiteral("CINT"), Feldtyp::Integer},  {QStringLiteral("CLNG"), Feldtyp::Long},
            {QStringLiteral("CCUR"), Feldtyp::Currency}, {QStringLiteral("CSNG"), Feldtyp::Single},
            {QStringLiteral("CDBL"), Feldtyp::Double},   {QStringLiteral("CDATE"), Feldtyp::Date},
            {QStringLiteral("CVDATE"), Feldtyp::Date},   {QStringLiteral("DATEVALUE"), Feldtyp::Date},
            {QStringLiteral("CSTR"), Feldtyp::Text},
        };
        for (const auto& [name, ziel] : umwandlungen) {
            if (n == name) {
                const auto x = argumente(1, 1);
                Emission e = einfach(QStringLiteral("tarimon_feldwert(") + wertArg(x[0]) + QStringLiteral(", ") +
                                         QString::number(code(x[0])) + QStringLiteral(", ") +
                                         QString::number(static_cast<int>(ziel)) + QLatin1Char(')'),
                                     ziel, x);
                // CCur yields ten-thousandths.
                e.skaliert = ziel == Feldtyp::Currency;
                return e;
            }
        }
        if (n == QLatin1String("LEN")) {
            const auto x = argumente(1, 1);
            // The length is taken of the value rendered as text.
            return einfach(QStringLiteral("length(") + textArg(x[0]) + QLatin1Char(')'), Feldtyp::Long, x);
        }
        if (n == QLatin1String("LEFT")) {
            const auto x = argumente(2, 2);
            // Left(s, n) is substr from position 1.
            return einfach(QStringLiteral("substr(") + textArg(x[0]) + QStringLiteral(", 1, ") + alsWert(x[1]) +
                               QLatin1Char(')'),
                           Feldtyp::Text, x);
        }
        if (n == QLatin1String("RIGHT")) {
            const auto x = argumente(2, 2);
            return einfach(QStringLiteral("tarimon_rechts(") + textArg(x[0]) + QStringLiteral(", ") + alsWert(x[1]) +
                               QLatin1Char(')'),
                           Feldtyp::Text, x);
        }
        if (n == QLatin1String("MID")) {
            const auto x = argumente(2, 3);
            // Mid's start is 1-based like substr's; without a length it runs to the end.
            return einfach(QStringLiteral("substr(") + textArg(x[0]) + QStringLiteral(", ") + alsWert(x[1]) +
                               (x.size() > 2 ? QStringLiteral(", ") + alsWert(x[2]) : QString()) + QLatin1Char(')'),
                           Feldtyp::Text, x);
        }
        if (n == QLatin1String("LCASE") || n == QLatin1String("UCASE")) {
            const auto x = argumente(1, 1);
            return einfach(
                (n == QLatin1String("LCASE") ? QStringLiteral("tarimon_klein(") : QStringLiteral("tarimon_gross(")) +
                    textArg(x[0]) + QLatin1Char(')'),
                Feldtyp::Text, x);
        }
        if (n == QLatin1String("TRIM") || n == QLatin1String("LTRIM") || n == QLatin1String("RTRIM")) {
            const auto x = argumente(1, 1);
            // Only spaces are removed.
            return einfach(n.toLower() + QLatin1Char('(') + textArg(x[0]) + QStringLiteral(", ' ')"), Feldtyp::Text, x);
        }
        if (n == QLatin1String("INSTR")) {
            const auto x = argumente(2, 3);
            // With three arguments the first is the start position, otherwise the search starts at
            // 1; e.g. InStr(3, a, b) gives tarimon_instr(3, a, b).
            const QString start = x.size() == 3 ? alsWert(x[0]) : QStringLiteral("1");
            const size_t i = x.size() == 3 ? 1 : 0;
            return einfach(QStringLiteral("tarimon_instr(") + start + QStringLiteral(", ") + textArg(x[i]) +
                               QStringLiteral(", ") + textArg(x[i + 1]) + QLatin1Char(')'),
                           Feldtyp::Long, x);
        }
        if (n == QLatin1String("ABS")) {
            const auto x = argumente(1, 1);
            // Abs keeps the argument's type and scale; a truth value gives Long.
            Emission e = einfach(QStringLiteral("abs(") + wertArg(x[0]) + QLatin1Char(')'), x[0].typ, x);
            e.skaliert = x[0].skaliert;
            if (x[0].logisch)
                e.typ = Feldtyp::Long;
            return e;
        }
        if (n == QLatin1String("INT") || n == QLatin1String("FIX")) {
            const auto x = argumente(1, 1);
            // Int and Fix work on the REAL value and report Long.
            return einfach(
                (n == QLatin1String("INT") ? QStringLiteral("tarimon_int(") : QStringLiteral("tarimon_fix(")) +
                    alsDouble(x[0]) + QLatin1Char(')'),
                Feldtyp::Long, x);
        }
        if (n == QLatin1String("SGN")) {
            const auto x = argumente(1, 1);
            // Sgn works on the REAL value and reports Integer.
            return einfach(QStringLiteral("tarimon_sgn(") + alsDouble(x[0]) + QLatin1Char(')'), Feldtyp::Integer, x);
        }
        if (n == QLatin1String("SQR")) {
            const auto x = argumente(1, 1);
            // Sqr works on the REAL value and reports Double.
            return einfach(QStringLiteral("tarimon_wurzel(") + alsDouble(x[0]) + QLatin1Char(')'), Feldtyp::Double, x);
        }
        if (n == QLatin1String("ROUND")) {
            const auto x = argumente(1, 2);
            // The optional digit count goes to tarimon_runden as a plain value.
            return einfach(QStringLiteral("tarimon_runden(") + alsDouble(x[0]) +
                               (x.size() > 1 ? QStringLiteral(", ") + alsWert(x[1]) : QString()) + QLatin1Char(')'),
                           Feldtyp::Double, x);
        }
        if (n == QLatin1String("IIF")) {
            const auto x = argumente(3, 3);
            // The condition is used as an SQLite truth; both branches take a common form, so exact
            // Currency stays scaled and a mix falls to REAL. Unequal branch types report Null.
            const Angeglichen g = angleichen({&x[1], &x[2]});
            Emission e = einfach(QStringLiteral("(CASE WHEN ") + x[0].sql + QStringLiteral(" THEN ") + g.sql[0] +
                                     QStringLiteral(" ELSE ") + g.sql[1] + QStringLiteral(" END)"),
                                 x[1].typ == x[2].typ ? x[1].typ : Feldtyp::Null, x);
            e.skaliert = g.roh;
            if (g.roh)
                e.typ = Feldtyp::Currency;
            else if (g.doppelt)
                e.typ = Feldtyp::Double;
            return e;
        }
        if (n == QLatin1String("NZ")) {
            const auto x = argumente(1, 2);
            // Without a replacement, text gets '' and other values get 0, marked as a number
            // literal so alsRoh can give an exact 0 against Currency.
            Emission ersatz;
            if (x.size() > 1) {
                ersatz = x[1];
            } else {
                ersatz.sql = feldtyp::istText(x[0].typ) ? QStringLiteral("''") : QStringLiteral("0");
                ersatz.typ = feldtyp::istText(x[0].typ) ? Feldtyp::Text : Feldtyp::Long;
                ersatz.zahlLiteral = !feldtyp::istText(x[0].typ);
                ersatz.literal = QStringLiteral("0");
            }
            const Angeglichen g = angleichen({&x[0], &ersatz});
            Emission e =
                einfach(QStringLiteral("coalesce(") + g.sql[0] + QStringLiteral(", ") + g.sql[1] + QLatin1Char(')'),
                        x[0].typ, x);
            e.skaliert = g.roh;
            if (g.doppelt)
                e.typ = Feldtyp::Double;
            return e;
        }
        if (n == QLatin1String("ISNULL")) {
            const auto x = argumente(1, 1);
            // IsNull tests the value as it is.
            return logisch(QLatin1Char('(') + wertArg(x[0]) + QStringLiteral(" IS NULL)"), x[0].aggregat);
        }
        // Any other name is an undefined function.
        scheiternMit(fehlernr::Syntaxfehler, QStringLiteral("Undefined function '%1' in expression.").arg(a.text));
    }

    const Schema& m_schema;
    const Parameter& m_parameter;
    // Points at the statement's binding list, or briefly at zeilenSql's list while that is
    // emitted.
    std::vector<Bindung>* m_bindungen;
    // Named placeholders in order of first appearance, shared by both emissions of a column list.
    QStringList m_namen;
    // FROM subqueries translated while collecting, keyed by syntax node, read by quellSql.
    std::map<const Quelle*, QString> m_unterabfragen;
};

// Only Uebersetzungsfehler becomes an error result; other exceptions pass through.
template <typename F> Ergebnis<Uebersetzung> fange(F f)
{
    try {
        return f();
    } catch (const Uebersetzungsfehler& u) {
        return u.fehler;
    }
}

// A statement that translates to its SQL and bindings alone.
template <typename Arbeit>
Ergebnis<Uebersetzung> anweisung(const Schema& schema, const Parameter& parameter, Arbeit arbeit)
{
    return fange([&] {
        Uebersetzung u;
        Arbeiter arbeiter(schema, parameter, u.bindungen);
        u.sql = arbeit(arbeiter);
        return u;
    });
}

} // namespace

SqlUebersetzer::SqlUebersetzer(const Schema& schema, const Parameter& parameter)
    : m_schema(schema), m_parameter(parameter)
{
}

Ergebnis<Uebersetzung> SqlUebersetzer::auswahl(const Auswahl& a)
{
    return fange([&] {
        Uebersetzung u;
        Arbeiter arbeiter(m_schema, m_parameter, u.bindungen);
        // The top-level SELECT asks for row access, so a plain single-table query gets the rowid
        // column and zeilenSql.
        AuswahlSql s = arbeiter.auswahl(a, nullptr, true);
        u.sql = s.sql;
        u.spalten = std::move(s.spalten);
        u.basistabelle = s.basistabelle;
        u.zeilenSql = s.zeilenSql;
        u.zeilenBindungen = std::move(s.zeilenBindungen);
        return u;
    });
}

Ergebnis<Uebersetzung> SqlUebersetzer::aktualisierung(const Aktualisierung& a)
{
    return anweisung(m_schema, m_parameter, [&](Arbeiter& arbeiter) { return arbeiter.aktualisierung(a); });
}

Ergebnis<Uebersetzung> SqlUebersetzer::loeschung(const Loeschung& l)
{
    return anweisung(m_schema, m_parameter, [&](Arbeiter& arbeiter) { return arbeiter.loeschung(l); });
}

Ergebnis<Uebersetzung> SqlUebersetzer::einfuegung(const Einfuegung& e)
{
    return anweisung(m_schema, m_parameter, [&](Arbeiter& arbeiter) { return arbeiter.einfuegung(e); });
}

Ergebnis<Uebersetzung> SqlUebersetzer::kriterium(const Ausdruck& k, const Uebersetzung& menge)
{
    return fange([&] {
        // A result set without a base table has no row number column to select.
        if (menge.basistabelle.isEmpty())
            throw Uebersetzungsfehler{datenbankfehler::fehler(fehlernr::NichtUnterstuetzt)};
        Uebersetzung u;
        // The set's bindings are copied first, so the criterion's placeholders continue its
        // numbering; e.g. a set with two bindings gives the criterion's first parameter ?3.
        u.bindungen = menge.bindungen;
        Arbeiter arbeiter(m_schema, m_parameter, u.bindungen);
        u.sql = arbeiter.kriterium(k, menge);
        return u;
    });
}

} // namespace tarimon::sql
