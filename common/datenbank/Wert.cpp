// Wert: typed values and their lenient reading conversions (Null reads as 0,
// the empty text or an invalid date).
#include "common/datenbank/Wert.h"

#include "common/Datum.h"
#include "common/datenbank/Wertumwandlung.h"

#include <cmath>
#include <limits>
#include <ostream>

namespace tarimon {

namespace {

std::int64_t halbGerade(double x)
{
    if (!std::isfinite(x))
        return 0;
    // Just below the largest int64 (about 9.22e18), so the cast below never sees a value outside
    // its range; beyond it the result is clamped to the int64 limits.
    constexpr double grenze = 9.2e18;
    if (x >= grenze)
        return std::numeric_limits<std::int64_t>::max();
    if (x <= -grenze)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(std::nearbyint(x));
}

} // namespace

Wert::Wert(const QDateTime& lokal)
{
    // An invalid QDateTime leaves m_wert at monostate, so the value is Null and not day 0.
    if (lokal.isValid())
        m_wert = Datumszahl{datum::zuDatumszahl(lokal)};
}

Wert::Wert(const QDate& tag)
{
    if (tag.isValid())
        m_wert = Datumszahl{datum::zuDatumszahl(tag)};
}

Wert Wert::byte(std::uint8_t n)
{
    // A factory instead of a constructor, since a uint8_t argument would otherwise convert to int
    // and pick the Long constructor.
    Wert w;
    w.m_wert = n;
    return w;
}

Wert Wert::integer(std::int16_t n)
{
    // Same reason as byte(): an int16_t would otherwise become a Long.
    Wert w;
    w.m_wert = n;
    return w;
}

Wert Wert::datumszahl(double zahl)
{
    Wert w;
    // No range check: values outside the engine's date range are kept as given.
    w.m_wert = Datumszahl{zahl};
    return w;
}

Wert Wert::ganzzahlOderDouble(std::int64_t n)
{
    // Example: 2147483647 stays Long; 3000000000 becomes the Double 3e9.
    if (n >= std::numeric_limits<std::int32_t>::min() && n <= std::numeric_limits<std::int32_t>::max())
        return Wert(static_cast<int>(n));
    return Wert(static_cast<double>(n));
}

Feldtyp Wert::typ() const
{
    // The case numbers follow the order of the alternatives in m_wert's variant, so reordering the
    // variant means renumbering these cases.
    switch (m_wert.index()) {
    case 1:
        return Feldtyp::Boolean;
    case 2:
        return Feldtyp::Byte;
    case 3:
        return Feldtyp::Integer;
    case 4:
        return Feldtyp::Long;
    case 5:
        return Feldtyp::Currency;
    case 6:
        return Feldtyp::Single;
    case 7:
        return Feldtyp::Double;
    case 8:
        return Feldtyp::Date;
    case 9:
        return Feldtyp::Text;
    case 10:
        return Feldtyp::LongBinary;
    default:
        return Feldtyp::Null;
    }
}

bool Wert::wahr() const
{
    // Text goes through the strict Boolean conversion, so "Ja" or "-1" read as true; text that
    // does not convert reads as false rather than failing.
    if (std::holds_alternative<QString>(m_wert)) {
        const auto w = wertumwandlung::fuerFeld(*this, Feldtyp::Boolean);
        return w.ok() && std::get<bool>(w->m_wert);
    }
    return zahl() != 0;
}

std::int64_t Wert::ganzzahl() const
{
    return std::visit(
        [](const auto& v) -> std::int64_t {
            using T = std::decay_t<decltype(v)>;
            // True reads as -1, the engine's value for it.
            if constexpr (std::is_same_v<T, bool>)
                return v ? -1 : 0;
            else if constexpr (std::is_same_v<T, std::uint8_t> || std::is_same_v<T, std::int16_t> ||
                               std::is_same_v<T, std::int32_t>)
                return v;
            else if constexpr (std::is_same_v<T, Geld>)
                return v.gerundet(0).fix();
            else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>)
                return halbGerade(v);
            else if constexpr (std::is_same_v<T, Datumszahl>)
                return halbGerade(v.zahl);
            else if constexpr (std::is_same_v<T, QString>)
                return halbGerade(wertumwandlung::zahlAusText(v).value_or(0));
            else
                return 0;
        },
        m_wert);
}

// The exact value for Currency; text parses as currency text and reads as zero if it does not
// parse.
Geld Wert::geld() const
{
    if (const auto* g = std::get_if<Geld>(&m_wert))
        return *g;
    if (const auto* t = std::get_if<QString>(&m_wert))
        return Geld::ausText(*t).value_or(Geld());
    // Indices 1 to 4 are bool and the three whole-number types; they go through ganzzahl, so True
    // becomes -1.
    if (m_wert.index() >= 1 && m_wert.index() <= 4)
        return Geld::ausGanzen(ganzzahl());
    return Geld::ausDouble(zahl());
}

double Wert::zahl() const
{
    return std::visit(
        [](const auto& v) -> double {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>)
                return v ? -1.0 : 0.0;
            else if constexpr (std::is_same_v<T, std::uint8_t> || std::is_same_v<T, std::int16_t> ||
                               std::is_same_v<T, std::int32_t> || std::is_same_v<T, float> || std::is_same_v<T, double>)
                return static_cast<double>(v);
            else if constexpr (std::is_same_v<T, Geld>)
                return v.toDouble();
            else if constexpr (std::is_same_v<T, Datumszahl>)
                return v.zahl;
            else if constexpr (std::is_same_v<T, QString>)
                return wertumwandlung::zahlAusText(v).value_or(0);
            else
                return 0.0;
        },
        m_wert);
}

double Wert::datumszahl() const
{
    // Text is parsed as a date and reads as 0 when it does not parse; other types use their number
    // as the date number.
    if (const auto* d = std::get_if<Datumszahl>(&m_wert))
        return d->zahl;
    if (const auto* t = std::get_if<QString>(&m_wert))
        return wertumwandlung::datumAusText(*t).value_or(0);
    return zahl();
}

QDateTime Wert::datum() const
{
    // Null gives an invalid QDateTime, whereas datumszahl() on Null would give 0, i.e. day 0.
    if (istNull())
        return QDateTime();
    return datum::ausDatumszahl(datumszahl());
}

QString Wert::text() const
{
    if (const auto* t = std::get_if<QString>(&m_wert))
        return *t;
    return wertumwandlung::alsText(*this);
}

QByteArray Wert::binaer() const
{
    if (const auto* b = std::get_if<QByteArray>(&m_wert))
        return *b;
    // Text gives its UTF-8 bytes; any type other than binary or text gives an empty array.
    if (const auto* t = std::get_if<QString>(&m_wert))
        return t->toUtf8();
    return QByteArray();
}

QString Wert::beschreibung() const
{
    if (istNull())
        return QStringLiteral("Null");
    QString inhalt;
    if (const auto* g = std::get_if<Geld>(&m_wert))
        inhalt = g->toText(4);
    else if (const auto* d = std::get_if<Datumszahl>(&m_wert))
        inhalt = QString::number(d->zahl, 'g', 17) + QStringLiteral(" (") + text() + QStringLiteral(")");
    else if (const auto* f = std::get_if<float>(&m_wert))
        inhalt = QString::number(*f, 'g', 9);
    else if (const auto* x = std::get_if<double>(&m_wert))
        inhalt = QString::number(*x, 'g', 17);
    else if (typ() == Feldtyp::Text)
        inhalt = QLatin1Char('"') + text() + QLatin1Char('"');
    else
        inhalt = text();
    // The type name comes first, e.g. "Text \"abc\"" or "Currency 1.2500".
    return feldtyp::name(typ()) + QLatin1Char(' ') + inhalt;
}

void PrintTo(const Wert& wert, std::ostream* os)
{
    *os << wert.beschreibung().toStdString();
}

} // namespace tarimon
