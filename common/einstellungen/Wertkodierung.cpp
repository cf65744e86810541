// Parsers and writers of the value spellings in the settings store. Parsers
// are strict about the whole text, so a damaged value is never half-read.
#include "common/einstellungen/Wertkodierung.h"

#include <limits>

namespace tarimon::wertkodierung {

std::optional<bool> schalterAusText(const QString& text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    if (const auto ganz = zahlAusText(t))
        return *ganz != 0;
    if (const auto bruch = bruchAusText(t))
        return !bruch->istNull();
    return std::nullopt;
}

QString schalterText(bool an)
{
    return an ? QStringLiteral("1") : QStringLiteral("0");
}

std::optional<std::int64_t> zahlAusText(const QString& text)
{
    const QString t = text.trimmed();
    int i = 0;
    bool negativ = false;
    if (!t.isEmpty() && (t[0] == u'-' || t[0] == u'+')) {
        negativ = t[0] == u'-';
        ++i;
    }
    if (i == t.size())
        return std::nullopt;
    // Accumulated negatively so that the smallest 64-bit number still fits.
    std::int64_t z = 0;
    constexpr std::int64_t grenze = std::numeric_limits<std::int64_t>::min();
    for (; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const int ziffer = c - u'0';
        if (z < (grenze + ziffer) / 10)
            return std::nullopt;
        z = z * 10 - ziffer;
    }
    if (!negativ) {
        if (z == grenze)
            return std::nullopt;
        return -z;
    }
    return z;
}

QString zahlText(std::int64_t zahl)
{
    return QString::number(zahl);
}

std::optional<Geld> bruchAusText(const QString& text)
{
    // Geld reads the exact decimal; a comma from a hand-edited value is taken
    // as the separator rather than rejected.
    return Geld::ausText(text);
}

QString bruchText(Geld betrag)
{
    QString t = betrag.toText(4);
    while (t.endsWith(u'0'))
        t.chop(1);
    if (t.endsWith(u'.'))
        t.chop(1);
    return t;
}

std::optional<QDate> datumAusText(const QString& text)
{
    const QDate tag = QDate::fromString(text.trimmed(), QStringLiteral("MM-dd-yyyy"));
    if (!tag.isValid())
        return std::nullopt;
    return tag;
}

QString datumText(const QDate& tag)
{
    return tag.toString(QStringLiteral("MM-dd-yyyy"));
}

namespace {

// The locale's short date pattern with a four-digit year. Qt's short patterns
// often carry two ("dd.MM.yy"), which would read back as 19xx.
QString kurzformatVierstellig(const QLocale& gebietsschema)
{
    QString format = gebietsschema.dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

} // namespace

std::optional<QDate> kurzdatumAusText(const QString& text, const QLocale& gebietsschema)
{
    const QString t = text.trimmed();
    QDate tag = gebietsschema.toDate(t, kurzformatVierstellig(gebietsschema));
    if (tag.isValid())
        return tag;
    tag = gebietsschema.toDate(t, QLocale::ShortFormat);
    if (!tag.isValid())
        return std::nullopt;
    const QString format = gebietsschema.dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy")) && tag.year() < 1930)
        tag = tag.addYears(100);
    return tag;
}

QString kurzdatumText(const QDate& tag, const QLocale& gebietsschema)
{
    return gebietsschema.toString(tag, kurzformatVierstellig(gebietsschema));
}

QStringList listeAusText(const QString& text)
{
    const QString ende = QString::fromLatin1(Listenende);
    QStringList namen = text.split(ende);
    // split leaves one empty piece after the last terminator; anything else
    // there is a name whose terminator is missing.
    if (namen.last().isEmpty())
        namen.removeLast();
    return namen;
}

Ergebnis<QString> listeText(const QStringList& namen)
{
    const QString ende = QString::fromLatin1(Listenende);
    QString text;
    for (const QString& name : namen) {
        if (name.contains(ende))
            return Fehler{fehlernr::UngueltigesArgument,
                          QStringLiteral("Der Name „%1“ darf die Zeichenfolge „*#+“ nicht enthalten.").arg(name)};
        text += name + ende;
    }
    return text;
}

} // namespace tarimon::wertkodierung
