/*
 * Implements the out-of-line parts of Geld: parsing and printing text, rounding to fewer decimals,
 * and scaling by a double. Every result is built with ausZehntausendsteln. Each rounding step is
 * half-to-even, done either by nearbyint on the scaled value or by the integer helper
 * geteiltHalbGerade.
 */
#include "common/Geld.h"

#include <cmath>

namespace tarimon {

namespace {

// Divides and rounds half to even; the divisor is positive.
std::int64_t geteiltHalbGerade(std::int64_t zaehler, std::int64_t nenner)
{
    // Example: -15 / 10 gives q=-1, r=-5, corrected to q=-2, r=5. That tie keeps the even -2,
    // while 35 / 10 is a tie with odd q=3 and becomes 4.
    std::int64_t q = zaehler / nenner;
    std::int64_t r = zaehler % nenner;
    if (r < 0) { // make the remainder non-negative, q toward minus infinity
        r += nenner;
        --q;
    }
    if (2 * r > nenner || (2 * r == nenner && (q & 1) != 0))
        ++q;
    return q;
}

// Callers pass n from 0 to 11, so the power always fits in int64.
constexpr std::int64_t zehnHoch(int n)
{
    std::int64_t p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

} // namespace

Geld Geld::ausDouble(double betrag)
{
    // nearbyint rounds in the current mode, which is to-nearest-even unless a
    // caller changed it; the multiplication is exact for every amount with at
    // most four decimals below 2^53 / 10^4.
    return ausZehntausendsteln(static_cast<std::int64_t>(std::nearbyint(betrag * Skala)));
}

Geld Geld::mal(double faktor) const
{
    // The raw ten-thousandths are multiplied, so 3 (0.0003) times 0.5 is 1.5 and rounds to 2
    // (0.0002).
    return ausZehntausendsteln(static_cast<std::int64_t>(std::nearbyint(static_cast<double>(m_z) * faktor)));
}

Geld Geld::geteiltDurch(double divisor) const
{
    return ausZehntausendsteln(static_cast<std::int64_t>(std::nearbyint(static_cast<double>(m_z) / divisor)));
}

std::optional<Geld> Geld::ausText(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    int i = 0;
    bool negativ = false;
    if (t[0] == u'-' || t[0] == u'+') {
        negativ = t[0] == u'-';
        ++i;
    }
    std::int64_t ganz = 0;
    int ganzeZiffern = 0;
    for (; i < t.size() && t[i].isDigit(); ++i, ++ganzeZiffern) {
        // Keeps ganz at most 9e14 plus one digit, so ganz * Skala below stays under the int64
        // limit of about 9.22e18. Longer whole parts give nothing.
        if (ganz > 900'000'000'000'000LL / 10)
            return std::nullopt;
        ganz = ganz * 10 + t[i].digitValue();
    }
    // Up to 18 decimals are read; more would overflow the scaled value.
    std::int64_t bruch = 0;
    int bruchZiffern = 0;
    if (i < t.size() && (t[i] == u'.' || t[i] == u',')) {
        ++i;
        for (; i < t.size() && t[i].isDigit(); ++i) {
            // Fraction digits after the fifteenth are consumed but leave bruch unchanged, which
            // keeps bruch within int64.
            if (bruchZiffern < 15) {
                bruch = bruch * 10 + t[i].digitValue();
                ++bruchZiffern;
            }
        }
    }
    // Rejects trailing text and also a bare sign or separator such as "-" or ",".
    if (i != t.size() || (ganzeZiffern == 0 && bruchZiffern == 0))
        return std::nullopt;
    // Example "-3,25": ganz 3, bruch 25 with two digits, so z = 30000 + 25 * 100 = 32500, returned
    // as -32500. With five or more decimals, bruch is divided down half-to-even instead.
    std::int64_t z = ganz * Skala;
    if (bruchZiffern <= 4)
        z += bruch * zehnHoch(4 - bruchZiffern);
    else
        z += geteiltHalbGerade(bruch, zehnHoch(bruchZiffern - 4));
    return ausZehntausendsteln(negativ ? -z : z);
}

std::int64_t Geld::intTeil() const
{
    std::int64_t q = m_z / Skala;
    // Example -1.5 (m_z -15000): division toward zero gives -1, and the negative remainder moves
    // it to -2. fix() stays -1.
    if (m_z % Skala < 0)
        --q;
    return q;
}

Geld Geld::gerundet(int stellen) const
{
    if (stellen >= 4)
        return *this;
    if (stellen < 0)
        stellen = 0;
    // Example stellen 2 on 1.2345: schritt is 100, 12345 / 100 rounds to 123, and scaling back
    // gives 12300 (1.23).
    const std::int64_t schritt = zehnHoch(4 - stellen);
    return ausZehntausendsteln(geteiltHalbGerade(m_z, schritt) * schritt);
}

QString Geld::toText(int nachkommastellen) const
{
    if (nachkommastellen < 0)
        nachkommastellen = 0;
    if (nachkommastellen > 4)
        nachkommastellen = 4;
    const std::int64_t z = gerundet(nachkommastellen).m_z;
    const std::int64_t betrag = z < 0 ? -z : z;
    QString s = QString::number(betrag / Skala);
    if (nachkommastellen > 0) {
        // The sign is taken after rounding, so -0.00004 at two decimals prints "0.00". For -0.05,
        // rest is 5, padded to "05", giving "-0.05".
        const std::int64_t rest = (betrag % Skala) / zehnHoch(4 - nachkommastellen);
        s += u'.' + QString::number(rest).rightJustified(nachkommastellen, u'0');
    }
    return z < 0 ? u'-' + s : s;
}

} // namespace tarimon
