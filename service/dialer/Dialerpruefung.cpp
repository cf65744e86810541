/*
 * Finds premium-rate numbers in the ISDN monitor status text and checks them against the user's
 * exclusion patterns. teureNummern splits the text into lines and keeps the remote number of each
 * dialling or connected line that starts with a premium prefix. zuWarnendeNummer returns the first
 * of these that no pattern matches, using ausnahmen to split the whitelist and passtAb to match.
 * No state is kept between calls.
 */
#include "service/dialer/Dialerpruefung.h"

#include <QRegularExpression>

#include <algorithm>

namespace tarimon::dialer {

namespace {

constexpr const char* Vorwahlen[] = {"0190", "010330190", "0900", "010330900"};

// Plain prefix test; for example "010330190123" is caught by the second entry, because it does not
// start with "0190" itself.
bool teuer(const QString& nummer)
{
    for (const char* v : Vorwahlen) {
        if (nummer.startsWith(QLatin1String(v)))
            return true;
    }
    return false;
}

// Matches muster[i..] against nummer[j..]; patterns are short, the
// backtracking on "*" stays small.
bool passtAb(const QString& muster, qsizetype i, const QString& nummer, qsizetype j)
{
    // For example, "0190#*" against "01901234": the four literals match, '#' takes the digit '1',
    // and '*' then tries each remaining split until one consumes the whole number.
    while (i < muster.size()) {
        const QChar m = muster[i];
        if (m == QLatin1Char('*')) {
            // k runs up to and including nummer.size() so that '*' can also match an empty rest.
            for (qsizetype k = j; k <= nummer.size(); ++k) {
                if (passtAb(muster, i + 1, nummer, k))
                    return true;
            }
            return false;
        }
        if (j >= nummer.size())
            return false;
        const QChar n = nummer[j];
        const bool gleich = m == QLatin1Char('?') || (m == QLatin1Char('#') ? n.isDigit() : m == n);
        if (!gleich)
            return false;
        ++i;
        ++j;
    }
    // The whole number must be used up, so the pattern "0190" does not match "01901".
    return j == nummer.size();
}

} // namespace

QStringList teureNummern(const QString& statustext)
{
    QStringList nummern;
    // Splitting at runs of CR and LF and dropping empty parts leaves one entry per line, whatever
    // the line endings.
    for (const QString& zeile : statustext.split(QRegularExpression(QStringLiteral("[\\r\\n]+")), Qt::SkipEmptyParts)) {
        const qsizetype doppelpunkt = zeile.indexOf(QLatin1Char(':'));
        const QStringList felder = zeile.mid(doppelpunkt + 1).split(QLatin1Char(','));
        // A line needs a colon and at least state, local and remote fields; any other line is
        // ignored.
        if (doppelpunkt < 0 || felder.size() < 3)
            continue;
        const QString zustand = felder[0].trimmed();
        if (zustand != QStringLiteral("ruft") && zustand != QStringLiteral("> besetzt"))
            continue;
        // A redirecting number follows after ">".
        const QString nummer = felder[2].section(QLatin1Char('>'), 0, 0).trimmed();
        if (teuer(nummer))
            nummern << nummer;
    }
    return nummern;
}

bool musterPasst(const QString& muster, const QString& nummer)
{
    return passtAb(muster, 0, nummer, 0);
}

QStringList ausnahmen(const QString& whitelist)
{
    // For example, "0190123x0900*x" gives "0190123" and "0900*"; an empty whitelist gives no
    // patterns, so nothing is excluded.
    return whitelist.split(QLatin1Char('x'), Qt::SkipEmptyParts);
}

std::optional<QString> zuWarnendeNummer(const QString& statustext, const QString& whitelist)
{
    const QStringList muster = ausnahmen(whitelist);
    // A number that is excluded is skipped rather than ending the search, so a non-excluded number
    // on a later line is still reported.
    for (const QString& nummer : teureNummern(statustext)) {
        const bool ausgenommen =
            std::any_of(muster.begin(), muster.end(), [&](const QString& m) { return musterPasst(m, nummer); });
        if (!ausgenommen)
            return nummer;
    }
    return std::nullopt;
}

} // namespace tarimon::dialer
