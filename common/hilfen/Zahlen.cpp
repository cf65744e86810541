/*
 * Number helpers: floor and truncation, rounding half to even into a 64-bit integer that saturates
 * at the ends, a strict parser that rejects any text that is not wholly a number, and a lenient
 * one that takes the leading number and ignores the rest.
 */
#include "common/hilfen/Zahlen.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace tarimon::zahl {

// Rounds toward minus infinity, so -2.5 gives -3, whereas fix truncates toward zero and gives -2.
double intTeil(double x)
{
    return std::floor(x);
}
float intTeil(float x)
{
    return std::floor(x);
}
double fix(double x)
{
    return std::trunc(x);
}
float fix(float x)
{
    return std::trunc(x);
}

std::int64_t rundeHalbGerade(double x)
{
    // NaN gives 0; values past the 64-bit range give its nearer end.
    if (std::isnan(x))
        return 0;
    // 2^63 is exactly representable; everything at or beyond it saturates.
    constexpr double grenze = 9223372036854775808.0;
    if (x >= grenze)
        return std::numeric_limits<std::int64_t>::max();
    if (x < -grenze)
        return std::numeric_limits<std::int64_t>::min();
    const double unten = std::floor(x);
    const double rest = x - unten; // exact for doubles of this magnitude
    double ergebnis = unten;
    // Ties go to the even neighbour: 2.5 keeps 2, 3.5 becomes 4, and -2.5 has floor -3, an odd
    // number, so it becomes -2.
    if (rest > 0.5 || (rest == 0.5 && std::fmod(unten, 2.0) != 0.0))
        ergebnis += 1.0;
    if (ergebnis >= grenze)
        return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(ergebnis);
}

std::optional<double> ausText(const QString& text)
{
    static const QRegularExpression muster(QStringLiteral(R"(^[+-]?(\d+([.,]\d*)?|[.,]\d+)([eE][+-]?\d+)?$)"));
    QString t = text.trimmed();
    // \d would accept other scripts' digits; the C locale below would not.
    for (QChar c : t) {
        if (c.unicode() > 0x7F)
            return std::nullopt;
    }
    // The pattern allows "1", "1.", ",5" and "-1.5E-2" but not "1.2.3", "1 000" or "e3"; since a
    // comma counts as the decimal separator, "1,000" reads as 1.
    if (!muster.match(t).hasMatch())
        return std::nullopt;
    t.replace(u',', u'.');
    bool ok = false;
    const double wert = QLocale::c().toDouble(t, &ok);
    if (!ok)
        return std::nullopt; // out of range
    return wert;
}

double val(const QString& text)
{
    QByteArray zahl;
    bool ziffernGesehen = false;
    bool punktGesehen = false;
    qsizetype i = 0;
    const auto weiter = [&]() {
        while (i < text.size() && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\n' || text[i] == u'\r'))
            ++i;
    };
    // Blanks, tabs and line breaks are skipped before the sign and between digits, so " - 1 2.5x"
    // reads as -12.5; a second point or any other character ends the number.
    weiter();
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        zahl += static_cast<char>(text[i].unicode());
        ++i;
    }
    for (weiter(); i < text.size(); ++i, weiter()) {
        const char16_t c = text[i].unicode();
        if (c >= u'0' && c <= u'9') {
            zahl += static_cast<char>(c);
            ziffernGesehen = true;
        } else if (c == u'.' && !punktGesehen) {
            zahl += '.';
            punktGesehen = true;
        } else {
            break;
        }
    }
    // Without any digit, as for "abc", "-" or ".", the result is 0.
    if (!ziffernGesehen)
        return 0.0;
    // An exponent counts only when digits follow it ("1e" is 1, "1e3" 1000).
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E' || text[i] == u'd' || text[i] == u'D')) {
        QByteArray exponent = "e";
        qsizetype j = i + 1;
        const auto weiterJ = [&]() {
            while (j < text.size() && (text[j] == u' ' || text[j] == u'\t' || text[j] == u'\n' || text[j] == u'\r'))
                ++j;
        };
        weiterJ();
        if (j < text.size() && (text[j] == u'-' || text[j] == u'+')) {
            exponent += static_cast<char>(text[j].unicode());
            ++j;
        }
        bool exponentZiffern = false;
        for (weiterJ(); j < text.size() && text[j] >= u'0' && text[j] <= u'9'; ++j, weiterJ()) {
            exponent += static_cast<char>(text[j].unicode());
            exponentZiffern = true;
        }
        if (exponentZiffern)
            zahl += exponent;
    }
    bool ok = false;
    const double wert = QLocale::c().toDouble(QString::fromLatin1(zahl), &ok);
    if (ok)
        return wert;
    // Too large for a double: the sign decides which end.
    return zahl.startsWith('-') ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
}

} // namespace tarimon::zahl
