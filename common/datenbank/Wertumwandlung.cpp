// Assignment conversions of field values, their German text forms, and the
// calendar parts of date numbers.
#include "common/datenbank/Wertumwandlung.h"

#include "common/datenbank/Datenbankfehler.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

namespace tarimon::wertumwandlung {

namespace {

// Day 0 of date numbers: 0 is 30.12.1899, 1 is 31.12.1899, -1 is 29.12.1899.
const QDate Nulltag(1899, 12, 30);
constexpr double SekundenJeTag = 86400.0;
// Dates from 1 January 100 to 31 December 9999, the engine's range.
constexpr double KleinsteDatumszahl = -657434.0;
// The fraction is 86399/86400, i.e. 23:59:59 on the last day.
constexpr double GroessteDatumszahl = 2958465.999988426;

Fehler typfehler(const QString& feld)
{
    // The field name is taken but not used; every type error gives the same error number.
    Q_UNUSED(feld);
    return datenbankfehler::fehler(fehlernr::Typumwandlungsfehler);
}

Fehler ueberlauf()
{
    return datenbankfehler::fehler(fehlernr::NumerischerUeberlauf);
}

// A number of the value, for the numeric targets; nothing for text that is no number.
std::optional<double> alsZahl(const Wert& w)
{
    switch (w.typ()) {
    case Feldtyp::Text:
        return zahlAusText(w.text());
    case Feldtyp::LongBinary:
    case Feldtyp::Null:
        // Binary and Null have no number, so the numeric conversions report a type error for them.
        return std::nullopt;
    default:
        return w.zahl();
    }
}

Ergebnis<Wert> ganzzahlFeld(const Wert& w, Feldtyp ziel, const QString& feld)
{
    std::int64_t n = 0;
    // Currency goes through Geld's own rounding, keeping its exact decimals away from a double.
    if (w.typ() == Feldtyp::Currency) {
        n = w.geld().gerundet(0).fix();
    } else if (feldtyp::istGanzzahl(w.typ())) {
        n = w.ganzzahl();
    } else {
        const auto z = alsZahl(w);
        if (!z || !std::isfinite(*z))
            return typfehler(feld);
        // Halves round to even under the default rounding mode: "2,5" for a Byte gives 2, "3,5"
        // gives 4.
        const double gerundet = std::nearbyint(*z);
        // Guard so the cast below stays inside int64; anything larger reports an overflow.
        if (std::fabs(gerundet) > 9.0e18)
            return ueberlauf();
        n = static_cast<std::int64_t>(gerundet);
    }
    switch (ziel) {
    case Feldtyp::Byte:
        // Example: "300" for a Byte field is an overflow, not a type error.
        if (n < 0 || n > 255)
            return ueberlauf();
        return Wert::byte(static_cast<std::uint8_t>(n));
    case Feldtyp::Integer:
        if (n < -32768 || n > 32767)
            return ueberlauf();
        return Wert::integer(static_cast<std::int16_t>(n));
    // Long and any other target reaching this function take the 32-bit range.
    default:
        if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max())
            return ueberlauf();
        return Wert(static_cast<int>(n));
    }
}

Ergebnis<Wert> geldFeld(const Wert& w, const QString& feld)
{
    // The largest whole amount whose scaled form fits int64; values at or beyond it overflow.
    constexpr std::int64_t grenzeGanze = std::numeric_limits<std::int64_t>::max() / Geld::Skala;
    switch (w.typ()) {
    case Feldtyp::Currency:
        return w;
    case Feldtyp::Boolean:
    case Feldtyp::Byte:
    case Feldtyp::Integer:
    case Feldtyp::Long:
        return Wert(Geld::ausGanzen(w.ganzzahl()));
    case Feldtyp::Text: {
        const QString t = w.text().trimmed();
        // Text in exponent form such as "1e3" skips Geld's parser and goes through zahlAusText,
        // giving 1000.
        if (auto g = Geld::ausText(t); g && !t.contains(QLatin1Char('e'), Qt::CaseInsensitive))
            return Wert(*g);
        const auto z = zahlAusText(t);
        if (!z)
            return typfehler(feld);
        if (std::fabs(*z) >= static_cast<double>(grenzeGanze))
            return ueberlauf();
        return Wert(Geld::ausDouble(*z));
    }
    default: {
        const auto z = alsZahl(w);
        if (!z || !std::isfinite(*z))
            return typfehler(feld);
        if (std::fabs(*z) >= static_cast<double>(grenzeGanze))
            return ueberlauf();
        return Wert(Geld::ausDouble(*z));
    }
    }
}

QString zahlText(double x, int stellen)
{
    // Also turns -0.0 into "0" instead of "-0".
    if (x == 0)
        return QStringLiteral("0");
    QString t = QString::number(x, 'g', stellen);
    const int e = t.indexOf(QLatin1Char('e'));
    if (e >= 0) {
        // "1e+20" -> "1E+20", "1e-07" -> "1E-07", as the engine writes exponents.
        QString mantisse = t.left(e);
        QString exponent = t.mid(e + 1);
        const QChar vorzeichen = exponent[0];
        exponent = exponent.mid(1);
        // Exponents are padded to at least two digits.
        while (exponent.size() < 2)
            exponent.prepend(QLatin1Char('0'));
        t = mantisse + QLatin1Char('E') + vorzeichen + exponent;
    }
    // Example: 1.5 gives "1,5", and 1e20 at 15 digits gives "1E+20".
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

QString geldText(Geld g)
{
    QString t = g.toText(4);
    // Trailing zeros are removed only after a decimal point, so "120" keeps its zero: "1.2500"
    // gives "1,25" and "3.0000" gives "3".
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

} // namespace

Ergebnis<Wert> fuerFeld(const Wert& w, Feldtyp ziel, const QString& feld)
{
    // Null stays Null for every target type.
    if (w.istNull())
        return Wert();
    switch (ziel) {
    case Feldtyp::Null:
        // Target Null keeps the value unchanged in its own type.
        return w;
    case Feldtyp::Text:
    case Feldtyp::Memo:
        if (w.typ() == Feldtyp::LongBinary)
            return typfehler(feld);
        return Wert(alsText(w));
    case Feldtyp::LongBinary:
        if (w.typ() != Feldtyp::LongBinary)
            return typfehler(feld);
        return w;
    case Feldtyp::Boolean: {
        if (w.typ() == Feldtyp::Text) {
            const QString t = w.text().trimmed();
            // Word forms are matched ignoring case and surrounding blanks; any other text must be
            // a number, and any non-zero number is true.
            for (const char* ja : {"Wahr", "True", "Ja", "Yes"})
                if (t.compare(QLatin1String(ja), Qt::CaseInsensitive) == 0)
                    return Wert(true);
            for (const char* nein : {"Falsch", "False", "Nein", "No"})
                if (t.compare(QLatin1String(nein), Qt::CaseInsensitive) == 0)
                    return Wert(false);
        }
        const auto z = alsZahl(w);
        if (!z || std::isnan(*z))
            return typfehler(feld);
        return Wert(*z != 0);
    }
    case Feldtyp::Byte:
    case Feldtyp::Integer:
    case Feldtyp::Long:
        return ganzzahlFeld(w, ziel, feld);
    case Feldtyp::Currency:
        return geldFeld(w, feld);
    case Feldtyp::Single: {
        const auto z = alsZahl(w);
        if (!z || std::isnan(*z))
            return typfehler(feld);
        // fabs of an infinity also exceeds FLT_MAX, so infinities overflow for Single while Double
        // below keeps them.
        if (std::fabs(*z) > FLT_MAX)
            return ueberlauf();
        return Wert(static_cast<float>(*z));
    }
    case Feldtyp::Double: {
        const auto z = alsZahl(w);
        if (!z || std::isnan(*z))
            return typfehler(feld);
        return Wert(*z);
    }
    case Feldtyp::Date: {
        std::optional<double> z;
        // Text is read as a date, not as a number, so "1.2.2020" is a day rather than 1.2.
        if (w.typ() == Feldtyp::Text)
            z = datumAusText(w.text());
        else
            z = alsZahl(w);
        if (!z || !std::isfinite(*z))
            return typfehler(feld);
        if (*z < KleinsteDatumszahl || *z > GroessteDatumszahl)
            return ueberlauf();
        return Wert::datumszahl(*z);
    }
    }
    // Target types without a case above, such as any added later, report a type error.
    return typfehler(feld);
}

QString datumstext(double zahl)
{
    if (!std::isfinite(zahl))
        return QString();
    // Written digit by digit: Like over a date column formats every row.
    const Datumsteile t = zerlege(zahl);
    // 19 characters fit the longest form "dd.mm.yyyy hh:mm:ss".
    char16_t text[19];
    int n = 0;
    auto zwei = [&](int x) {
        text[n++] = static_cast<char16_t>(u'0' + x / 10 % 10);
        text[n++] = static_cast<char16_t>(u'0' + x % 10);
    };
    const bool ohneZeit = t.stunde == 0 && t.minute == 0 && t.sekunde == 0;
    // A value with time and whole part 0 prints only the time: 0.5 gives "12:00:00", while 0 gives
    // "30.12.1899".
    if (ohneZeit || std::trunc(zahl) != 0) {
        zwei(t.tag);
        text[n++] = u'.';
        zwei(t.monat);
        text[n++] = u'.';
        // The year is written as two pairs, so it always has four digits: year 100 gives "0100".
        zwei(t.jahr / 100);
        zwei(t.jahr % 100);
        if (ohneZeit)
            return QString(reinterpret_cast<const QChar*>(text), n);
        text[n++] = u' ';
    }
    zwei(t.stunde);
    text[n++] = u':';
    zwei(t.minute);
    text[n++] = u':';
    zwei(t.sekunde);
    return QString(reinterpret_cast<const QChar*>(text), n);
}

QString alsText(const Wert& w)
{
    switch (w.typ()) {
    case Feldtyp::Null:
        return QString();
    case Feldtyp::Boolean:
        // True is written "-1", matching ganzzahl().
        return w.wahr() ? QStringLiteral("-1") : QStringLiteral("0");
    case Feldtyp::Byte:
    case Feldtyp::Integer:
    case Feldtyp::Long:
        return QString::number(w.ganzzahl());
    case Feldtyp::Currency:
        return geldText(w.geld());
    case Feldtyp::Single:
        // Single keeps 7 significant digits and Double 15.
        return zahlText(w.single(), 7);
    case Feldtyp::Double:
        return zahlText(w.zahl(), 15);
    case Feldtyp::Date:
        return datumstext(w.datumszahl());
    case Feldtyp::Text:
    case Feldtyp::Memo:
        return w.text();
    case Feldtyp::LongBinary:
        return QString::fromUtf8(w.binaer());
    }
    return QString();
}

std::optional<double> zahlAusText(const QString& text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    const bool komma = t.contains(QLatin1Char(','));
    const bool punkt = t.contains(QLatin1Char('.'));
    // With both signs present points group thousands, e.g. "1.234,5" gives 1234.5; with only a
    // comma it is the decimal sign, so "1,234" gives 1.234, and a point alone stays a decimal
    // point.
    if (komma && punkt) {
        // "1.234,5": points group thousands, the comma separates decimals.
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    } else if (komma) {
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    bool ok = false;
    // After the replacements the text is parsed in the C locale, so a remaining comma or any other
    // character makes it fail.
    const double z = t.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return z;
}

Datumsteile zerlege(double zahl)
{
    // Whole days and the time as a positive fraction, also before day 0.
    double ganz = std::trunc(zahl);
    // The fraction is taken as a positive amount even for negative numbers: -1.25 gives day -1
    // (29.12.1899) at 06:00.
    long long sekunden = std::llround(std::fabs(zahl - ganz) * SekundenJeTag);
    // Rounding can reach a full day, e.g. 0.9999999 gives 86400 seconds; the time becomes 00:00:00
    // and the day moves one away from zero.
    if (sekunden >= 86400) {
        sekunden -= 86400;
        ganz += zahl >= 0 ? 1 : -1;
    }
    const QDate tag = Nulltag.addDays(static_cast<qint64>(ganz));
    Datumsteile t{};
    t.jahr = tag.year();
    t.monat = tag.month();
    t.tag = tag.day();
    t.stunde = static_cast<int>(sekunden / 3600);
    t.minute = static_cast<int>(sekunden / 60 % 60);
    t.sekunde = static_cast<int>(sekunden % 60);
    // Qt counts Monday 1 to Sunday 7; the modulo makes Sunday 1, Monday 2, through Saturday 7.
    t.wochentag = tag.dayOfWeek() % 7 + 1; // Qt: Monday 1 .. Sunday 7
    return t;
}

double ausTeilen(int jahr, int monat, int tag, int stunde, int minute, int sekunde)
{
    const QDate d(jahr, monat, tag);
    const double tage = static_cast<double>(Nulltag.daysTo(d));
    const double bruch = (stunde * 3600 + minute * 60 + sekunde) / SekundenJeTag;
    // Before day 0 the time is subtracted, the inverse of zerlege: 29.12.1899 06:00 gives -1.25.
    return tage >= 0 ? tage + bruch : tage - bruch;
}

namespace {

std::optional<double> mitZeit(const QDate& tag, const QString& zeitText)
{
    if (!tag.isValid())
        return std::nullopt;
    // Empty time text means midnight.
    QTime zeit(0, 0);
    if (!zeitText.isEmpty()) {
        QString z = zeitText.trimmed();
        bool nachmittag = false, vormittag = false;
        if (z.endsWith(QLatin1String("PM"), Qt::CaseInsensitive)) {
            nachmittag = true;
            z.chop(2);
        } else if (z.endsWith(QLatin1String("AM"), Qt::CaseInsensitive)) {
            vormittag = true;
            z.chop(2);
        }
        z = z.trimmed();
        zeit = QTime::fromString(z, QStringLiteral("H:mm:ss"));
        if (!zeit.isValid())
            zeit = QTime::fromString(z, QStringLiteral("H:mm"));
        if (!zeit.isValid())
            return std::nullopt;
        // 12-hour forms: "1:15 PM" gives 13:15, "12:30 AM" gives 00:30, and "12:30 PM" stays
        // 12:30.
        if (nachmittag && zeit.hour() < 12)
            zeit = zeit.addSecs(12 * 3600);
        if (vormittag && zeit.hour() == 12)
            zeit = zeit.addSecs(-12 * 3600);
    }
    return ausTeilen(tag.year(), tag.month(), tag.day(), zeit.hour(), zeit.minute(), zeit.second());
}

// Splits "date[ time]" at the first blank.
std::pair<QString, QString> teile(const QString& text)
{
    const QString t = text.trimmed();
    const int blank = t.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return {t, QString()};
    return {t.left(blank), t.mid(blank + 1)};
}

} // namespace

std::optional<double> datumAusLiteral(const QString& text)
{
    const auto [tagText, zeitText] = teile(text);
    // A time without date passes the whole text on, so a trailing AM or PM is kept; it falls on
    // day 0.
    if (tagText.contains(QLatin1Char(':')))
        return mitZeit(Nulltag, text);
    const QStringList t = tagText.split(QLatin1Char('/'));
    if (t.size() == 3) {
        bool a = false, b = false, c = false;
        // Slash dates are month/day/year: "3/4/2020" is 4 March 2020.
        const int monat = t[0].toInt(&a), tag = t[1].toInt(&b);
        int jahr = t[2].toInt(&c);
        if (!a || !b || !c)
            return std::nullopt;
        // Years of one or two digits: below 30 are 20xx, others 19xx; "1/2/29" is 2 January 2029
        // and "1/2/45" is 2 January 1945.
        if (t[2].size() <= 2)
            jahr += jahr < 30 ? 2000 : 1900;
        return mitZeit(QDate(jahr, monat, tag), zeitText);
    }
    return datumAusText(text);
}

std::optional<double> datumAusText(const QString& text)
{
    const auto [tagText, zeitText] = teile(text);
    // A lone time such as "10:30" becomes that time on day 0.
    if (tagText.contains(QLatin1Char(':')) && zeitText.isEmpty())
        return mitZeit(Nulltag, tagText);
    if (tagText.contains(QLatin1Char('/')))
        return datumAusLiteral(text);
    for (const char* format : {"d.M.yyyy", "yyyy-M-d", "d.M.yy"}) {
        QDate tag = QDate::fromString(tagText, QLatin1String(format));
        if (tag.isValid()) {
            // Qt reads "yy" as 1900 to 1999; years below 1930 move up a century, e.g. "1.2.29"
            // becomes 2029, matching the slash form's rule.
            if (tag.year() < 1930 && QLatin1String(format) == QLatin1String("d.M.yy"))
                tag = tag.addYears(100);
            return mitZeit(tag, zeitText);
        }
    }
    return std::nullopt;
}

} // namespace tarimon::wertumwandlung
