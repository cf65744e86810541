// SqlZerleger: splits a statement of the programs' SQL dialect into tokens;
// bracketed names, string literals and date literals ("#08/21/2003#") stay
// one token each, so nothing inside them is ever taken for syntax.
#pragma once

#include "common/Ergebnis.h"

#include <QString>

#include <vector>

namespace tarimon::sql {

enum class Tokenart {
    Name,         // bare name or keyword
    KlammerName,  // [name], text without the brackets
    Zeichenkette, // text without quotes, doubled quotes undone
    Zahl,
    Datum,     // text between the "#"
    Parameter, // "?" or ":name"/"@name" (text is the name, empty for "?")
    Symbol,    // ( ) , . ; * + - / \ & ^ = <> < > <= >=
    Ende,
};

struct Token {
    Tokenart art = Tokenart::Ende;
    QString text;
    int position = 0;

    bool istSymbol(const char* s) const { return art == Tokenart::Symbol && text == QLatin1String(s); }
    bool istWort(const char* w) const
    {
        return art == Tokenart::Name && text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }
};

class SqlZerleger {
public:
    // The tokens, ending with one of art Ende; 3075 for an unterminated
    // literal or a character outside the dialect.
    static Ergebnis<std::vector<Token>> zerlege(const QString& sql);
};

} // namespace tarimon::sql
