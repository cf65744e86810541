// Tokenizer of the SQL dialect: names, [bracketed names], string and date
// literals, numbers, placeholders and operators.
#include "common/datenbank/SqlZerleger.h"

#include "common/datenbank/Datenbankfehler.h"

namespace tarimon::sql {

namespace {

// A name starts with a letter or underscore only, so a leading digit sends the text to the number
// branch instead.
bool namensanfang(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

bool namenszeichen(QChar c)
{
    // Combining marks are accepted inside a name, so a letter written in decomposed form (base
    // letter plus accent) stays within one Name token.
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c.isMark();
}

// The error carries up to 40 characters of the statement from the token's start, which shows where
// reading stopped.
Fehler fehlerBei(const QString& sql, int position)
{
    return datenbankfehler::fehler(fehlernr::Syntaxfehler, sql.mid(position, 40));
}

} // namespace

// Reads in a single pass. Whitespace only separates tokens, and each token records the offset
// where it starts. Empty or blank input yields just the Ende token.
Ergebnis<std::vector<Token>> SqlZerleger::zerlege(const QString& sql)
{
    std::vector<Token> tokens;
    const int n = static_cast<int>(sql.size());
    int i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        const int anfang = i;
        if (namensanfang(c)) {
            while (i < n && namenszeichen(sql[i]))
                ++i;
            tokens.push_back({Tokenart::Name, sql.mid(anfang, i - anfang), anfang});
        } else if (c == QLatin1Char('[')) {
            // The first "]" closes the name and there is no escape, so a bracketed name cannot
            // contain "]". Spaces and symbols inside are kept exactly as written.
            const int ende = static_cast<int>(sql.indexOf(QLatin1Char(']'), i + 1));
            if (ende < 0)
                return fehlerBei(sql, anfang);
            tokens.push_back({Tokenart::KlammerName, sql.mid(i + 1, ende - i - 1), anfang});
            i = ende + 1;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            QString text;
            ++i;
            bool geschlossen = false;
            while (i < n) {
                if (sql[i] == c) {
                    if (i + 1 < n && sql[i + 1] == c) {
                        text += c;
                        i += 2;
                        continue;
                    }
                    ++i;
                    geschlossen = true;
                    break;
                }
                text += sql[i++];
            }
            if (!geschlossen)
                return fehlerBei(sql, anfang);
            tokens.push_back({Tokenart::Zeichenkette, text, anfang});
        } else if (c == QLatin1Char('#')) {
            // The date text is kept as written between the two "#" and is not checked here.
            const int ende = static_cast<int>(sql.indexOf(QLatin1Char('#'), i + 1));
            if (ende < 0)
                return fehlerBei(sql, anfang);
            tokens.push_back({Tokenart::Datum, sql.mid(i + 1, ende - i - 1), anfang});
            i = ende + 1;
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && sql[i + 1].isDigit())) {
            while (i < n && sql[i].isDigit())
                ++i;
            if (i < n && sql[i] == QLatin1Char('.')) {
                ++i;
                while (i < n && sql[i].isDigit())
                    ++i;
            }
            // The exponent is taken only when digits follow the optional sign. In "1e" the 'e' is
            // left unread and then rejected by the check below.
            if (i < n && (sql[i] == QLatin1Char('e') || sql[i] == QLatin1Char('E'))) {
                int k = i + 1;
                if (k < n && (sql[k] == QLatin1Char('+') || sql[k] == QLatin1Char('-')))
                    ++k;
                if (k < n && sql[k].isDigit()) {
                    i = k;
                    while (i < n && sql[i].isDigit())
                        ++i;
                }
            }
            // A letter directly after the number is an error, so "12abc" and "1e" fail instead of
            // splitting into a number and a name.
            if (i < n && namensanfang(sql[i]))
                return fehlerBei(sql, anfang);
            tokens.push_back({Tokenart::Zahl, sql.mid(anfang, i - anfang), anfang});
        } else if (c == QLatin1Char('?')) {
            ++i;
            tokens.push_back({Tokenart::Parameter, QString(), anfang});
        } else if ((c == QLatin1Char(':') || c == QLatin1Char('@')) && i + 1 < n && namensanfang(sql[i + 1])) {
            ++i;
            while (i < n && namenszeichen(sql[i]))
                ++i;
            tokens.push_back({Tokenart::Parameter, sql.mid(anfang + 1, i - anfang - 1), anfang});
        } else {
            // Two-character operators are tried first, so "<=" is never split into "<" and "=".
            static const char* const zweistellig[] = {"<>", "<=", ">=", "!="};
            QString symbol;
            for (const char* z : zweistellig)
                if (QStringView(sql).mid(i, 2) == QLatin1String(z))
                    symbol = QLatin1String(z);
            if (symbol.isEmpty()) {
                if (!QStringLiteral("(),.;*+-/\\&^=<>!").contains(c))
                    return fehlerBei(sql, anfang);
                symbol = c;
            }
            i += static_cast<int>(symbol.size());
            // "!" qualifies a field with its table as "." does; "!=" is "<>".
            if (symbol == QLatin1String("!"))
                symbol = QStringLiteral(".");
            if (symbol == QLatin1String("!="))
                symbol = QStringLiteral("<>");
            tokens.push_back({Tokenart::Symbol, symbol, anfang});
        }
    }
    // The list always ends with Ende at the statement's length, even after empty input.
    tokens.push_back({Tokenart::Ende, QString(), n});
    return tokens;
}

} // namespace tarimon::sql
