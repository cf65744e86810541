/*
 * Works out the currency format of the locale the process runs in, from the system's locale data
 * where that locale is generated and from Qt's locale tables otherwise. The constructor picks the
 * locale name (TARIMON_LAND, else the environment), asks ausLocaleconv first and falls back to
 * ausQLocale when it returns nothing. It then sets the country from the name, applies an optional
 * symbol override and replaces old national symbols. ausZeichensatz turns the system's byte
 * strings into QString in the locale's own character set.
 */
#include "platform/ports/LinuxGebietsschema.h"

#include <QLocale>

#include <climits>
#include <clocale>
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <optional>

namespace tarimon {

namespace {

// "de_CH.UTF-8@euro" -> "de_CH"
QString ohneZeichensatz(const QString& name)
{
    // Cuts at whichever of '.' or '@' comes first, so "de_DE@euro" gives "de_DE" and a name with
    // neither stays whole.
    qsizetype ende = name.size();
    for (const char16_t trenner : {u'.', u'@'}) {
        const qsizetype i = name.indexOf(trenner);
        if (i >= 0 && i < ende)
            ende = i;
    }
    return name.left(ende);
}

// Null or empty text gives an empty string. UTF-8 is decoded directly; pure ASCII, or an unknown
// character set, is read as Latin-1, which is the same for ASCII bytes.
QString ausZeichensatz(const char* text, const char* zeichensatz)
{
    if (!text || !*text)
        return {};
    const QByteArray roh(text);
    const QByteArray satz = QByteArray(zeichensatz ? zeichensatz : "").toUpper();
    if (satz == "UTF-8" || satz == "UTF8")
        return QString::fromUtf8(roh);
    bool nurAscii = true;
    for (const char c : roh)
        nurAscii = nurAscii && static_cast<unsigned char>(c) < 0x80;
    if (nurAscii || satz.isEmpty())
        return QString::fromLatin1(roh);
    // A locale in a legacy character set ("de_DE@euro" is ISO-8859-15).
    iconv_t cd = iconv_open("UTF-8", zeichensatz);
    // If iconv cannot open or convert the character set, the bytes are read as Latin-1 rather than
    // dropped.
    if (cd == reinterpret_cast<iconv_t>(-1))
        return QString::fromLatin1(roh);
    // Each input byte becomes at most 4 UTF-8 bytes, so the buffer cannot run short.
    QByteArray aus(roh.size() * 4 + 4, '\0');
    char* ein = const_cast<char*>(roh.constData());
    std::size_t einRest = static_cast<std::size_t>(roh.size());
    char* ziel = aus.data();
    std::size_t zielRest = static_cast<std::size_t>(aus.size());
    const std::size_t r = iconv(cd, &ein, &einRest, &ziel, &zielRest);
    iconv_close(cd);
    if (r == static_cast<std::size_t>(-1))
        return QString::fromLatin1(roh);
    // The converted length is the buffer minus what is left: with a 12-byte buffer and 3 bytes
    // unused, 9 bytes are decoded.
    return QString::fromUtf8(aus.constData(), aus.size() - static_cast<qsizetype>(zielRest));
}

// The monetary fields of a locale the system has generated.
std::optional<Waehrungsformat> ausLocaleconv(const QString& name)
{
    const QByteArray n = name.toLocal8Bit();
    // LC_CTYPE is included so that nl_langinfo(CODESET) reports this locale's character set. A
    // locale the system has not generated gives null here, and the caller then uses the Qt data.
    locale_t gebiet = newlocale(LC_MONETARY_MASK | LC_CTYPE_MASK, n.constData(), static_cast<locale_t>(nullptr));
    if (!gebiet)
        return std::nullopt;
    // localeconv() reads the calling thread's locale; switch it for the read.
    const locale_t vorher = uselocale(gebiet);
    // lc and satz point into the locale's data, so every field is copied before the thread's
    // locale is restored and gebiet is freed.
    const lconv* lc = localeconv();
    const char* satz = nl_langinfo(CODESET);

    Waehrungsformat f;
    // A locale without monetary data (C, POSIX) keeps the German defaults.
    if (lc->frac_digits != CHAR_MAX) {
        const QString symbol = ausZeichensatz(lc->currency_symbol, satz);
        if (!symbol.isEmpty())
            f.symbol = symbol;
        f.nachkommastellen = lc->frac_digits;
        const QString dezimal = ausZeichensatz(lc->mon_decimal_point, satz);
        if (!dezimal.isEmpty())
            f.dezimaltrenner = dezimal;
        f.tausendertrenner = ausZeichensatz(lc->mon_thousands_sep, satz);
        // mon_grouping holds the group sizes from the right, and the last size repeats; CHAR_MAX
        // stops grouping and is stored as 0. For example "\3" gives {3} and "\3\2" gives {3,2}.
        f.gruppierung.clear();
        for (const char* g = lc->mon_grouping; g && *g; ++g) {
            if (*g == CHAR_MAX) {
                f.gruppierung.push_back(0); // no further grouping
                break;
            }
            f.gruppierung.push_back(*g);
        }
        // An empty negative sign becomes "-" so that negative amounts always show one; the
        // positive sign may stay empty.
        QString minus = ausZeichensatz(lc->negative_sign, satz);
        if (minus.isEmpty())
            minus = QStringLiteral("-");
        f.musterPositiv = Waehrungsformat::musterNachPosix(lc->p_cs_precedes, lc->p_sep_by_space, lc->p_sign_posn,
                                                           ausZeichensatz(lc->positive_sign, satz));
        f.musterNegativ =
            Waehrungsformat::musterNachPosix(lc->n_cs_precedes, lc->n_sep_by_space, lc->n_sign_posn, minus);
    }
    uselocale(vorher);
    freelocale(gebiet);
    return f;
}

// The toolkit's own locale data, for a locale the system has not generated.
Waehrungsformat ausQLocale(const QString& name)
{
    Waehrungsformat f;
    const QLocale q(ohneZeichensatz(name));
    // The C locale has no currency data of its own, so the Waehrungsformat defaults are kept.
    if (q.language() == QLocale::C)
        return f;
    const QString symbol = q.currencySymbol(QLocale::CurrencySymbol);
    if (!symbol.isEmpty())
        f.symbol = symbol;
    f.dezimaltrenner = q.decimalPoint();
    f.tausendertrenner = q.groupSeparator();

    // The toolkit does not name the currency digits; a formatted 1 shows them.
    const QString probe = q.toCurrencyString(1.0, QString());
    // In a German locale the probe has the form "1,00": the digits after the last ',' are counted,
    // giving 2. Without a decimal separator the loop starts at the end and counts 0.
    const qsizetype punkt = probe.lastIndexOf(f.dezimaltrenner);
    int stellen = 0;
    for (qsizetype i = punkt < 0 ? probe.size() : punkt + f.dezimaltrenner.size();
         i < probe.size() && probe[i].isDigit(); ++i)
        ++stellen;
    f.nachkommastellen = stellen;

    f.gruppierung.clear();
    if (!f.tausendertrenner.isEmpty()) {
        const QStringList gruppen = q.toString(qlonglong(1234567890)).split(f.tausendertrenner);
        if (gruppen.size() >= 2) {
            const int erste = static_cast<int>(gruppen.last().size());
            f.gruppierung.push_back(erste);
            if (gruppen.size() >= 3 && gruppen[gruppen.size() - 2].size() != erste)
                f.gruppierung.push_back(static_cast<int>(gruppen[gruppen.size() - 2].size()));
        }
    }

    const QString marke(Waehrungsformat::PlatzhalterSymbol);
    const QString eins = q.toString(1);
    const QString betrag(Waehrungsformat::PlatzhalterBetrag);
    // The integer 1 is formatted with the symbol placeholder, and the localised "1" is then
    // replaced by the amount placeholder, so the sign and symbol positions come from the toolkit.
    f.musterPositiv = q.toCurrencyString(qlonglong(1), marke).replace(eins, betrag);
    f.musterNegativ = q.toCurrencyString(qlonglong(-1), marke).replace(eins, betrag);
    return f;
}

// Returns the first variable whose value is non-empty; a variable that is set but empty counts as
// unset.
QString erstesGesetztes(const QProcessEnvironment& umgebung, std::initializer_list<const char*> namen)
{
    for (const char* name : namen) {
        const QString wert = umgebung.value(QString::fromLatin1(name));
        if (!wert.isEmpty())
            return wert;
    }
    return {};
}

} // namespace

LinuxGebietsschema::LinuxGebietsschema(const QProcessEnvironment& umgebung)
{
    std::optional<QString> symbolVorgabe;
    QString name = umgebung.value(QStringLiteral("TARIMON_LAND")).trimmed();
    if (!name.isEmpty()) {
        // "de_AT:ATS" gives the name "de_AT" and the symbol "ATS". A colon with nothing after it
        // still cuts the name, but sets no symbol.
        const qsizetype doppelpunkt = name.indexOf(u':');
        if (doppelpunkt >= 0) {
            if (const QString symbol = name.mid(doppelpunkt + 1).trimmed(); !symbol.isEmpty())
                symbolVorgabe = symbol;
            name = name.left(doppelpunkt);
        }
    } else {
        // The order in which the C library itself picks LC_MONETARY.
        name = erstesGesetztes(umgebung, {"LC_ALL", "LC_MONETARY", "LANG"});
    }
    // "C" has no underscore, so the country becomes Germany and the format keeps its defaults.
    if (name.isEmpty())
        name = QStringLiteral("C");
    m_name = name;

    const std::optional<Waehrungsformat> vomSystem = ausLocaleconv(name);
    m_format = vomSystem ? *vomSystem : ausQLocale(name);
    m_format.land = landAusGebietsname(name);
    // The override is applied before the replacement, so "de_AT:ATS" still ends with "€".
    if (symbolVorgabe)
        m_format.symbol = *symbolVorgabe;
    m_format.symbol = alteWaehrungErsetzt(m_format.land, m_format.symbol);
}

Land LinuxGebietsschema::landAusGebietsname(const QString& name)
{
    // language[_TERRITORY][.codeset][@modifier]; the language decides nothing:
    // French- or Italian-speaking Switzerland is Switzerland all the same.
    QString kern = ohneZeichensatz(name);
    // Hyphens count as underscores, so "de-CH" is read like "de_CH". A name without a territory,
    // such as "de", counts as Germany.
    kern.replace(u'-', u'_');
    const QStringList teile = kern.split(u'_');
    if (teile.size() < 2)
        return Land::Deutschland;
    const QString gebiet = teile.last().toUpper();
    if (gebiet == u"AT")
        return Land::Oesterreich;
    if (gebiet == u"CH")
        return Land::Schweiz;
    return Land::Deutschland;
}

QString LinuxGebietsschema::alteWaehrungErsetzt(Land land, const QString& symbol)
{
    // The comparison is exact and case-sensitive, so a lowercase "dm" stays as it is.
    if (land == Land::Deutschland && (symbol == u"DM" || symbol == u"DEM"))
        return QStringLiteral("€");
    if (land == Land::Oesterreich && (symbol == u"öS" || symbol == u"ÖS" || symbol == u"ATS"))
        return QStringLiteral("€");
    return symbol;
}

} // namespace tarimon
