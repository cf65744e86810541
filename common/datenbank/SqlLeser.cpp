// Recursive-descent parser of the SQL dialect. Operator precedence follows the
// engine's expression service: ^, unary minus, * /, \, Mod, + -, &, the
// comparisons, Not, And, Or/Xor.
#include "common/datenbank/SqlLeser.h"

#include "common/datenbank/Datenbankfehler.h"
#include "common/datenbank/Feldtyp.h"
#include "common/datenbank/SqlZerleger.h"
#include "common/datenbank/Wertumwandlung.h"

#include <QSet>

namespace tarimon::sql {

namespace {

// Thrown inside this file only; lese() turns it into a Fehler.
struct Lesefehler {
    // Carries the Fehler out of the recursive descent, at any depth, up to lese().
    Fehler fehler;
};

// Upper-case words that cannot stand as bare names, aliases or function names. The bracketed form,
// such as [Order], is still accepted. Words outside the set, such as ALL or PERCENT, are matched
// by wort() where expected but pass as names elsewhere.
const QSet<QString>& reservierteWoerter()
{
    static const QSet<QString> woerter = {
        QStringLiteral("SELECT"), QStringLiteral("FROM"),     QStringLiteral("WHERE"),       QStringLiteral("GROUP"),
        QStringLiteral("BY"),     QStringLiteral("HAVING"),   QStringLiteral("ORDER"),       QStringLiteral("UNION"),
        QStringLiteral("AND"),    QStringLiteral("OR"),       QStringLiteral("XOR"),         QStringLiteral("NOT"),
        QStringLiteral("LIKE"),   QStringLiteral("BETWEEN"),  QStringLiteral("IS"),          QStringLiteral("NULL"),
        QStringLiteral("IN"),     QStringLiteral("AS"),       QStringLiteral("ON"),          QStringLiteral("JOIN"),
        QStringLiteral("INNER"),  QStringLiteral("LEFT"),     QStringLiteral("RIGHT"),       QStringLiteral("OUTER"),
        QStringLiteral("ASC"),    QStringLiteral("DESC"),     QStringLiteral("SET"),         QStringLiteral("INTO"),
        QStringLiteral("VALUES"), QStringLiteral("DISTINCT"), QStringLiteral("DISTINCTROW"), QStringLiteral("TOP"),
        QStringLiteral("TRUE"),   QStringLiteral("FALSE"),    QStringLiteral("MOD"),         QStringLiteral("EXISTS"),
    };
    return woerter;
}

// Walks the token vector with the index m_i and has one method per level of precedence. Each
// method consumes the tokens it recognises and throws Lesefehler at the first one it cannot use.
// m_positionelle numbers the unnamed parameters in reading order, so a new Leser is needed for
// each text.
class Leser {
public:
    // Only a reference to `sql` is kept; it is used for error excerpts and must outlive the Leser.
    Leser(const QString& sql, std::vector<Token> tokens) : m_sql(sql), m_t(std::move(tokens)) {}

    Anweisung anweisung()
    {
        // The first word chooses the statement kind. fehler() does not return, so the lambda needs
        // no final return.
        Anweisung a = [&]() -> Anweisung {
            if (wort("SELECT"))
                return auswahlNach();
            if (wort("UPDATE"))
                return aktualisierung();
            if (wort("DELETE"))
                return loeschung();
            if (wort("INSERT"))
                return einfuegung();
            if (wort("ALTER"))
                return aenderung();
            if (wort("CREATE"))
                return anlage();
            if (wort("DROP"))
                return entfernung();
            fehler();
        }();
        // The whole input must be used: trailing semicolons are allowed, and any other token left
        // over is a syntax error.
        ende();
        return a;
    }

    AusdruckZeiger einzelnerAusdruck()
    {
        AusdruckZeiger a = ausdruck();
        ende();
        return a;
    }

private:
    [[noreturn]] void fehler() const
    {
        // The error text carries up to 40 characters of the source, starting at the current token.
        throw Lesefehler{datenbankfehler::fehler(fehlernr::Syntaxfehler, m_sql.mid(akt().position, 40))};
    }

    const Token& akt() const { return m_t[m_i]; }
    // Lookahead is clamped to the last token, so looking past the end keeps returning that final
    // token.
    const Token& danach(int k = 1) const { return m_t[std::min(m_i + k, m_t.size() - 1)]; }
    void weiter()
    {
        // The index never moves past the last token, so repeated calls at the end stay there.
        if (m_i + 1 < m_t.size())
            ++m_i;
    }
    bool wort(const char* w)
    {
        if (akt().istWort(w)) {
            weiter();
            return true;
        }
        return false;
    }
    bool symbol(const char* s)
    {
        if (akt().istSymbol(s)) {
            weiter();
            return true;
        }
        return false;
    }
    void erwarteWort(const char* w)
    {
        if (!wort(w))
            fehler();
    }
    void erwarteSymbol(const char* s)
    {
        if (!symbol(s))
            fehler();
    }
    void ende()
    {
        // Any number of semicolons is skipped.
        while (symbol(";")) {
        }
        if (akt().art != Tokenart::Ende)
            fehler();
    }

    bool istReserviert(const Token& t) const
    {
        // Only plain Name tokens can be reserved; a KlammerName is always a name.
        return t.art == Tokenart::Name && reservierteWoerter().contains(t.text.toUpper());
    }
    bool istName(const Token& t) const
    {
        return t.art == Tokenart::KlammerName || (t.art == Tokenart::Name && !istReserviert(t));
    }
    QString name()
    {
        if (!istName(akt()))
            fehler();
        QString n = akt().text;
        weiter();
        return n;
    }
    // "T" or "T.F" / "[T].[F]"; returns {qualifier, name}.
    std::pair<QString, QString> qualifizierterName()
    {
        QString erster = name();
        // The dot joins only when a name follows, so "T.*" leaves the dot and star for the caller.
        if (akt().istSymbol(".") && istName(danach())) {
            weiter();
            return {erster, name()};
        }
        return {QString(), erster};
    }

    // ---- statements ----

    Auswahl auswahlNach()
    {
        Auswahl a;
        // The word just consumed is read back: DISTINCTROW leaves distinct false and DISTINCT sets
        // it true.
        if (wort("DISTINCT") || wort("DISTINCTROW"))
            a.distinct = m_t[m_i - 1].istWort("DISTINCT");
        else
            wort("ALL");
        // TOP needs a whole-number token: "TOP 5" sets oben to 5, and a number that toLongLong
        // cannot read is a syntax error.
        if (wort("TOP")) {
            if (akt().art != Tokenart::Zahl)
                fehler();
            bool ok = false;
            a.oben = akt().text.toLongLong(&ok);
            if (!ok)
                fehler();
            weiter();
            if (akt().istWort("PERCENT"))
                throw Lesefehler{datenbankfehler::fehler(fehlernr::NichtUnterstuetzt)};
        }
        // At least one column is required.
        do {
            a.spalten.push_back(auswahlspalte());
        } while (symbol(","));
        // FROM is optional; each comma-separated source may carry its own joins.
        if (wort("FROM")) {
            do {
                a.quellen.push_back(quelle());
            } while (symbol(","));
        }
        if (wort("WHERE"))
            a.wo = ausdruck();
        if (wort("GROUP")) {
            erwarteWort("BY");
            do {
                a.gruppierung.push_back(ausdruck());
            } while (symbol(","));
        }
        if (wort("HAVING"))
            a.gruppenbedingung = ausdruck();
        // UNION is rejected at this point, after HAVING and before ORDER BY, wherever the UNION
        // sits in the clause order.
        if (akt().istWort("UNION"))
            throw Lesefehler{datenbankfehler::fehler(fehlernr::NichtUnterstuetzt)};
        if (wort("ORDER")) {
            erwarteWort("BY");
            do {
                Sortierung s;
                s.ausdruck = ausdruck();
                // A sort without a direction is ascending.
                if (wort("DESC"))
                    s.absteigend = true;
                else
                    wort("ASC");
                a.sortierung.push_back(std::move(s));
            } while (symbol(","));
        }
        return a;
    }

    Auswahlspalte auswahlspalte()
    {
        Auswahlspalte s;
        if (symbol("*")) {
            s.alle = true;
            return s;
        }
        // "T.*" is recognised two tokens ahead, before the expression parser would read T as a
        // column.
        if (istName(akt()) && danach().istSymbol(".") && danach(2).istSymbol("*")) {
            s.alle = true;
            s.alleVon = name();
            weiter();
            weiter();
            return s;
        }
        s.ausdruck = ausdruck();
        // After AS, the alias may be a string literal or a name. Without AS, a following
        // non-reserved name is the alias: in "SELECT a b FROM" the alias is b, while FROM, being
        // reserved, is not taken.
        if (wort("AS")) {
            if (akt().art == Tokenart::Zeichenkette) {
                s.alias = akt().text;
                weiter();
            } else {
                s.alias = name();
            }
        } else if (istName(akt())) {
            s.alias = name();
        }
        return s;
    }

    // Joins fold to the left: "A INNER JOIN B ON x LEFT JOIN C ON y" becomes ((A join B) left join
    // C), and every join requires ON.
    std::unique_ptr<Quelle> quelle()
    {
        auto links = quellPrimaer();
        for (;;) {
            Quelle::Verbundart art;
            if (wort("INNER")) {
                art = Quelle::Verbundart::Innen;
            } else if (wort("LEFT")) {
                wort("OUTER");
                art = Quelle::Verbundart::Links;
            } else if (wort("RIGHT")) {
                wort("OUTER");
                art = Quelle::Verbundart::Rechts;
            } else {
                break;
            }
            erwarteWort("JOIN");
            auto v = std::make_unique<Quelle>();
            v->art = Quelle::Art::Verbund;
            v->verbundart = art;
            v->links = std::move(links);
            v->rechts = quellPrimaer();
            erwarteWort("ON");
            v->bedingung = ausdruck();
            links = std::move(v);
        }
        return links;
    }

    std::unique_ptr<Quelle> quellPrimaer()
    {
        auto q = std::make_unique<Quelle>();
        // After "(" comes either a subquery, which may take an alias, or a nested source, which
        // returns at once without an alias.
        if (symbol("(")) {
            if (wort("SELECT")) {
                q->art = Quelle::Art::Unterabfrage;
                q->auswahl = std::make_unique<Auswahl>(auswahlNach());
                erwarteSymbol(")");
            } else {
                q = quelle();
                erwarteSymbol(")");
                return q;
            }
        } else {
            q->name = name();
        }
        if (wort("AS"))
            q->alias = name();
        else if (istName(akt()))
            q->alias = name();
        return q;
    }

    Aktualisierung aktualisierung()
    {
        Aktualisierung a;
        wort("DISTINCTROW");
        // The DISTINCTROW word is accepted and discarded.
        a.tabelle = name();
        erwarteWort("SET");
        do {
            Zuweisung z;
            // A target may be qualified as T.F; the qualifier is kept separately from the field.
            auto [tabelle, feld] = qualifizierterName();
            z.tabelle = tabelle;
            z.feld = feld;
            erwarteSymbol("=");
            z.wert = ausdruck();
            a.zuweisungen.push_back(std::move(z));
        } while (symbol(","));
        if (wort("WHERE"))
            a.wo = ausdruck();
        return a;
    }

    Loeschung loeschung()
    {
        Loeschung l;
        wort("DISTINCTROW");
        // A leading "*" or "T.*" is skipped and not stored; the table comes only from FROM.
        if (!symbol("*")) {
            if (istName(akt()) && danach().istSymbol(".") && danach(2).istSymbol("*")) {
                weiter();
                weiter();
                weiter();
            }
        }
        erwarteWort("FROM");
        l.tabelle = name();
        if (wort("WHERE"))
            l.wo = ausdruck();
        return l;
    }

    Einfuegung einfuegung()
    {
        Einfuegung e;
        erwarteWort("INTO");
        e.tabelle = name();
        if (symbol("(")) {
            do {
                // Qualifiers in the field list are dropped and only the field name is kept.
                e.felder.push_back(qualifizierterName().second);
            } while (symbol(","));
            erwarteSymbol(")");
        }
        // Either a VALUES list or a SELECT must follow; anything else is a syntax error.
        if (wort("VALUES")) {
            erwarteSymbol("(");
            do {
                e.werte.push_back(ausdruck());
            } while (symbol(","));
            erwarteSymbol(")");
        } else if (wort("SELECT")) {
            e.auswahl = std::make_unique<Auswahl>(auswahlNach());
        } else {
            fehler();
        }
        return e;
    }

    // name TYPE[(n)] [NOT NULL] [[CONSTRAINT x] PRIMARY KEY | UNIQUE]
    std::pair<Felddefinition, std::optional<Indexart>> felddefinition()
    {
        Felddefinition f;
        f.name = name();
        if (akt().art != Tokenart::Name)
            fehler();
        // feldtyp::ausDdlName gives both the field type and whether the field is an autonumber; an
        // unknown type name is a syntax error.
        const auto typ = feldtyp::ausDdlName(akt().text);
        if (!typ)
            fehler();
        weiter();
        f.typ = typ->typ;
        f.autowert = typ->autowert;
        // The number in parentheses becomes the size only for Text, as in "TEXT(50)"; for other
        // types it is read and dropped.
        if (symbol("(")) {
            if (akt().art != Tokenart::Zahl)
                fehler();
            const int zahl = akt().text.toInt();
            weiter();
            if (f.autowert) { // COUNTER(seed, step): only the default counting is kept
                while (symbol(",")) {
                    if (akt().art != Tokenart::Zahl)
                        fehler();
                    weiter();
                }
            } else if (f.typ == Feldtyp::Text) {
                f.groesse = zahl;
            }
            erwarteSymbol(")");
        }
        // Text without a size gets 255.
        if (f.typ == Feldtyp::Text && f.groesse == 0)
            f.groesse = 255;
        std::optional<Indexart> index;
        // Clauses may come in any order and repeat. NULL does nothing, a CONSTRAINT name is read
        // and discarded, and the last PRIMARY KEY or UNIQUE wins.
        for (;;) {
            if (wort("NOT")) {
                erwarteWort("NULL");
                f.erforderlich = true;
            } else if (wort("NULL")) {
            } else if (wort("CONSTRAINT")) {
                name();
            } else if (wort("PRIMARY")) {
                erwarteWort("KEY");
                index = Indexart::Primaer;
            } else if (wort("UNIQUE")) {
                index = Indexart::Eindeutig;
            } else {
                break;
            }
        }
        return {f, index};
    }

    Anweisung aenderung()
    {
        erwarteWort("TABLE");
        const QString tabelle = name();
        // Only ADD and DROP, each with an optional COLUMN, are read; any other ALTER TABLE form is
        // not supported.
        if (wort("ADD")) {
            wort("COLUMN");
            auto [feld, index] = felddefinition();
            return Feldanfuegung{tabelle, feld, index};
        }
        if (wort("DROP")) {
            wort("COLUMN");
            return Feldloeschung{tabelle, name()};
        }
        throw Lesefehler{datenbankfehler::fehler(fehlernr::NichtUnterstuetzt)};
    }

    Anweisung anlage()
    {
        if (wort("TABLE")) {
            Tabellenanlage a;
            a.definition.name = name();
            erwarteSymbol("(");
            do {
                // A table-level constraint needs a name and exactly one field in parentheses; a
                // second field fails at the closing parenthesis.
                if (wort("CONSTRAINT")) {
                    name();
                    Indexart art = Indexart::Einfach;
                    if (wort("PRIMARY")) {
                        erwarteWort("KEY");
                        art = Indexart::Primaer;
                    } else {
                        erwarteWort("UNIQUE");
                        art = Indexart::Eindeutig;
                    }
                    erwarteSymbol("(");
                    const QString feld = name();
                    erwarteSymbol(")");
                    a.definition.indizes.push_back(Indexdefinition::fuer(feld, art));
                    continue;
                }
                auto [feld, index] = felddefinition();
                // A PRIMARY KEY or UNIQUE in a field's definition becomes an index on that field
                // alone.
                if (index)
                    a.definition.indizes.push_back(Indexdefinition::fuer(feld.name, *index));
                a.definition.felder.push_back(feld);
            } while (symbol(","));
            erwarteSymbol(")");
            return a;
        }
        // CREATE [UNIQUE] INDEX name ON table (field [ASC|DESC]) [WITH PRIMARY]. The sort
        // direction is read and not kept.
        Indexanlage a;
        if (wort("UNIQUE"))
            a.index.art = Indexart::Eindeutig;
        erwarteWort("INDEX");
        a.index.name = name();
        erwarteWort("ON");
        a.tabelle = name();
        erwarteSymbol("(");
        a.index.feld = name();
        if (!wort("ASC"))
            wort("DESC");
        if (symbol(","))
            throw Lesefehler{datenbankfehler::fehler(fehlernr::NichtUnterstuetzt)};
        erwarteSymbol(")");
        if (wort("WITH")) {
            // WITH PRIMARY is the only option accepted; any other WITH is a syntax error.
            if (wort("PRIMARY"))
                a.index.art = Indexart::Primaer;
            else
                fehler();
        }
        return a;
    }

    Anweisung entfernung()
    {
        if (wort("TABLE"))
            return Tabellenloeschung{name()};
        // DROP INDEX needs ON and the table name.
        erwarteWort("INDEX");
        Indexloeschung l;
        l.name = name();
        erwarteWort("ON");
        l.tabelle = name();
        return l;
    }

    // ---- expressions ----

    AusdruckZeiger knoten(Ausdruck::Art art, QString text, int position)
    {
        // Every node records the source position of its token, or of its operator for binary and
        // unary nodes.
        auto a = std::make_unique<Ausdruck>();
        a->art = art;
        a->text = std::move(text);
        a->position = position;
        return a;
    }
    AusdruckZeiger binaer(QString op, AusdruckZeiger l, AusdruckZeiger r, int position)
    {
        auto a = knoten(Ausdruck::Art::Binaer, std::move(op), position);
        a->kinder.push_back(std::move(l));
        a->kinder.push_back(std::move(r));
        return a;
    }

    // Every binary level loops, so operators of one level group to the left: 8 - 3 - 2 reads as (8
    // - 3) - 2 = 3.
    AusdruckZeiger ausdruck() { return oder(); }

    AusdruckZeiger oder()
    {
        auto l = und();
        for (;;) {
            // The position is taken before the operator is consumed, so the node points at the
            // operator.
            const int p = akt().position;
            if (wort("OR"))
                l = binaer(QStringLiteral("OR"), std::move(l), und(), p);
            else if (wort("XOR"))
                l = binaer(QStringLiteral("XOR"), std::move(l), und(), p);
            else
                return l;
        }
    }

    AusdruckZeiger und()
    {
        auto l = nicht();
        while (akt().istWort("AND")) {
            const int p = akt().position;
            weiter();
            l = binaer(QStringLiteral("AND"), std::move(l), nicht(), p);
        }
        return l;
    }

    AusdruckZeiger nicht()
    {
        const int p = akt().position;
        // NOT recurses into itself and binds more loosely than comparisons, so "NOT a = b" reads
        // as NOT (a = b).
        if (wort("NOT")) {
            auto a = knoten(Ausdruck::Art::Unaer, QStringLiteral("NOT"), p);
            a->kinder.push_back(nicht());
            return a;
        }
        return vergleich();
    }

    AusdruckZeiger vergleich()
    {
        auto l = verkettung();
        const int p = akt().position;
        // At most one comparison is read. A second operator, as in a = b = c, is left unread and
        // fails at the next token check.
        for (const char* op : {"=", "<>", "<=", ">=", "<", ">"}) {
            if (symbol(op))
                return binaer(QLatin1String(op), std::move(l), verkettung(), p);
        }
        bool verneint = false;
        // NOT is taken here only when LIKE, BETWEEN or IN follows; otherwise it is left for the
        // caller.
        if (akt().istWort("NOT") &&
            (danach().istWort("LIKE") || danach().istWort("BETWEEN") || danach().istWort("IN"))) {
            weiter();
            verneint = true;
        }
        if (wort("LIKE")) {
            auto a = knoten(Ausdruck::Art::Like, QString(), p);
            a->verneint = verneint;
            a->kinder.push_back(std::move(l));
            a->kinder.push_back(verkettung());
            return a;
        }
        // The bounds are read at the concatenation level, so the AND between them is not a logical
        // And: "x BETWEEN 1 AND 5 AND y" reads as (x BETWEEN 1 AND 5) AND y.
        if (wort("BETWEEN")) {
            auto a = knoten(Ausdruck::Art::Zwischen, QString(), p);
            a->verneint = verneint;
            a->kinder.push_back(std::move(l));
            a->kinder.push_back(verkettung());
            erwarteWort("AND");
            a->kinder.push_back(verkettung());
            return a;
        }
        // IN takes either a subquery or a list of full expressions, which follow the tested value
        // in kinder.
        if (wort("IN")) {
            auto a = knoten(Ausdruck::Art::In, QString(), p);
            a->verneint = verneint;
            a->kinder.push_back(std::move(l));
            erwarteSymbol("(");
            if (wort("SELECT")) {
                a->auswahl = std::make_unique<Auswahl>(auswahlNach());
            } else {
                do {
                    a->kinder.push_back(ausdruck());
                } while (symbol(","));
            }
            erwarteSymbol(")");
            return a;
        }
        // Only IS NULL and IS NOT NULL are accepted; IS followed by anything else is a syntax
        // error.
        if (wort("IS")) {
            auto a = knoten(Ausdruck::Art::IstNull, QString(), p);
            a->verneint = wort("NOT");
            erwarteWort("NULL");
            a->kinder.push_back(std::move(l));
            return a;
        }
        return l;
    }

    AusdruckZeiger verkettung()
    {
        auto l = summe();
        while (akt().istSymbol("&")) {
            const int p = akt().position;
            weiter();
            l = binaer(QStringLiteral("&"), std::move(l), summe(), p);
        }
        return l;
    }

    AusdruckZeiger summe()
    {
        auto l = rest();
        for (;;) {
            const int p = akt().position;
            if (symbol("+"))
                l = binaer(QStringLiteral("+"), std::move(l), rest(), p);
            else if (symbol("-"))
                l = binaer(QStringLiteral("-"), std::move(l), rest(), p);
            else
                return l;
        }
    }

    AusdruckZeiger rest()
    {
        auto l = ganzteilung();
        while (akt().istWort("MOD")) {
            const int p = akt().position;
            weiter();
            l = binaer(QStringLiteral("MOD"), std::move(l), ganzteilung(), p);
        }
        return l;
    }

    AusdruckZeiger ganzteilung()
    {
        auto l = produkt();
        while (akt().istSymbol("\\")) {
            const int p = akt().position;
            weiter();
            l = binaer(QStringLiteral("\\"), std::move(l), produkt(), p);
        }
        return l;
    }

    AusdruckZeiger produkt()
    {
        auto l = vorzeichen();
        for (;;) {
            const int p = akt().position;
            if (symbol("*"))
                l = binaer(QStringLiteral("*"), std::move(l), vorzeichen(), p);
            else if (symbol("/"))
                l = binaer(QStringLiteral("/"), std::move(l), vorzeichen(), p);
            else
                return l;
        }
    }

    // A unary minus binds more loosely than ^, so -2 ^ 2 reads as -(2 ^ 2) = -4. A unary plus is
    // dropped.
    AusdruckZeiger vorzeichen()
    {
        const int p = akt().position;
        if (symbol("-")) {
            auto a = knoten(Ausdruck::Art::Unaer, QStringLiteral("-"), p);
            a->kinder.push_back(vorzeichen());
            return a;
        }
        if (symbol("+"))
            return vorzeichen();
        return potenz();
    }

    // Both operands of ^ are primaries, grouping to the left: 2 ^ 3 ^ 2 gives (2 ^ 3) ^ 2 = 64. A
    // sign after ^ needs parentheses, as in 2 ^ (-1).
    AusdruckZeiger potenz()
    {
        auto l = primaer();
        while (akt().istSymbol("^")) {
            const int p = akt().position;
            weiter();
            l = binaer(QStringLiteral("^"), std::move(l), primaer(), p);
        }
        return l;
    }

    AusdruckZeiger primaer()
    {
        // The token is copied because weiter() moves the index before the node is built.
        const Token t = akt();
        switch (t.art) {
        case Tokenart::Zahl:
            weiter();
            return knoten(Ausdruck::Art::Zahl, t.text, t.position);
        case Tokenart::Zeichenkette:
            weiter();
            return knoten(Ausdruck::Art::Zeichenkette, t.text, t.position);
        case Tokenart::Datum: {
            // A date literal is converted to its date number here, and one that cannot be
            // converted is a syntax error; the original text is kept as well.
            const auto zahl = wertumwandlung::datumAusLiteral(t.text);
            if (!zahl)
                fehler();
            weiter();
            auto a = knoten(Ausdruck::Art::Datum, t.text, t.position);
            a->zahl = *zahl;
            return a;
        }
        case Tokenart::Parameter: {
            weiter();
            auto a = knoten(Ausdruck::Art::Parameter, t.text, t.position);
            // An unnamed "?" is numbered 0, 1, 2 and so on in reading order; a named parameter
            // keeps only its text. In "a = ? AND b = :x AND c = ?" the two "?" get 0 and 1.
            if (t.text.isEmpty())
                a->nummer = m_positionelle++;
            return a;
        }
        case Tokenart::Symbol:
            if (t.istSymbol("(")) {
                weiter();
                if (wort("SELECT")) {
                    auto a = knoten(Ausdruck::Art::Unterabfrage, QString(), t.position);
                    a->auswahl = std::make_unique<Auswahl>(auswahlNach());
                    erwarteSymbol(")");
                    return a;
                }
                auto a = ausdruck();
                erwarteSymbol(")");
                return a;
            }
            // Any other symbol is a syntax error; fehler() does not return, so nothing falls
            // through.
            fehler();
        case Tokenart::Name:
            if (t.istWort("TRUE") || t.istWort("FALSE") || t.istWort("NULL")) {
                weiter();
                return knoten(t.istWort("NULL")   ? Ausdruck::Art::Null
                              : t.istWort("TRUE") ? Ausdruck::Art::Wahr
                                                  : Ausdruck::Art::Falsch,
                              QString(), t.position);
            }
            if (t.istWort("EXISTS")) {
                weiter();
                erwarteSymbol("(");
                erwarteWort("SELECT");
                auto a = knoten(Ausdruck::Art::Existiert, QString(), t.position);
                a->auswahl = std::make_unique<Auswahl>(auswahlNach());
                erwarteSymbol(")");
                return a;
            }
            // A non-reserved name directly followed by "(" is a function call. "Count(*)" sets
            // stern, and an empty argument list is allowed.
            if (danach().istSymbol("(") && !istReserviert(t)) {
                weiter();
                weiter();
                auto a = knoten(Ausdruck::Art::Funktion, t.text, t.position);
                if (symbol("*")) {
                    a->stern = true;
                } else if (!akt().istSymbol(")")) {
                    do {
                        a->kinder.push_back(ausdruck());
                    } while (symbol(","));
                }
                erwarteSymbol(")");
                return a;
            }
            [[fallthrough]];
        case Tokenart::KlammerName: {
            // A reserved word that reaches this point, such as FROM, is a syntax error; any other
            // name becomes a column with an optional qualifier.
            if (!istName(t))
                fehler();
            auto [tabelle, feld] = qualifizierterName();
            auto a = knoten(Ausdruck::Art::Spalte, feld, t.position);
            a->tabelle = tabelle;
            return a;
        }
        case Tokenart::Ende:
            break;
        }
        // Reached for the end token, where an operand was expected.
        fehler();
    }

    // m_sql refers to the caller's text, and m_t owns the tokens. m_i is the current token, and
    // m_positionelle is the next number for an unnamed parameter.
    const QString& m_sql;
    std::vector<Token> m_t;
    size_t m_i = 0;
    int m_positionelle = 0;
};

} // namespace

Ergebnis<Anweisung> SqlLeser::lese(const QString& sql)
{
    auto tokens = SqlZerleger::zerlege(sql);
    // A tokenizer error is returned unchanged, before any parsing starts.
    if (!tokens)
        return tokens.fehler();
    try {
        // Each call builds a new Leser, so parameter numbering restarts at 0.
        Leser leser(sql, std::move(tokens).wert());
        return leser.anweisung();
    } catch (const Lesefehler& f) {
        return f.fehler;
    }
}

Ergebnis<AusdruckZeiger> SqlLeser::leseAusdruck(const QString& text)
{
    auto tokens = SqlZerleger::zerlege(text);
    if (!tokens)
        return tokens.fehler();
    try {
        Leser leser(text, std::move(tokens).wert());
        // Reads one expression and requires that nothing but semicolons follows it.
        return leser.einzelnerAusdruck();
    } catch (const Lesefehler& f) {
        return f.fehler;
    }
}

} // namespace tarimon::sql
