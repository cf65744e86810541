// Typed access to one user's settings; the rule for defaults and for the
// invalid-settings error is in leseMit and nowhere else.
#include "common/einstellungen/Einstellungen.h"

#include "common/einstellungen/Wertkodierung.h"

namespace tarimon {

namespace {

// Builds a QString from the UTF-8 text of the key table; the length is passed explicitly, so the
// view need not end in a null byte.
QString alsText(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

// The user prefix is computed once here, so every later section lookup reuses it instead of
// rebuilding it from the key.
Einstellungen::Einstellungen(Einstellungsspeicher speicher, const QString& benutzerschluessel, Umgebung umgebung)
    : m_speicher(std::move(speicher)), m_praefix(benutzerpraefix(benutzerschluessel)), m_umgebung(std::move(umgebung))
{
    // A trailing slash is added so that a Programmordner default can be appended directly:
    // "C:/App" and "x.ini" give "C:/App/x.ini". An empty folder stays empty, and the default is
    // then just the bare text.
    if (!m_umgebung.programmordner.isEmpty() && !m_umgebung.programmordner.endsWith(u'/'))
        m_umgebung.programmordner += u'/';
}

// An empty key gives no prefix, so per-user sections then share the plain section name; a key "u1"
// gives "u1_".
QString Einstellungen::benutzerpraefix(const QString& benutzerschluessel)
{
    return benutzerschluessel.isEmpty() ? QString() : benutzerschluessel + u'_';
}

QString Einstellungen::abschnitt(Abschnitt abschnitt) const
{
    const QString name = abschnittsname(abschnitt);
    return proBenutzer(abschnitt) ? m_praefix + name : name;
}

QString Einstellungen::schluesselname(const Angabe& angabe) const
{
    // The caller's suffix is appended to the table name, so one table entry serves a family of
    // keys: name "X" with suffix "2" gives "X2".
    return alsText(eintrag(angabe.schluessel).name) + angabe.zusatz;
}

QString Einstellungen::vorgabe(Schluessel schluessel) const
{
    const Lesevorgabe& v = eintrag(schluessel).vorgabe;
    // Only the text-like sources give a default here. NachLand indexes the texts by the
    // environment's country value, so the table must hold a text for every such value.
    switch (v.quelle) {
    case Lesevorgabe::Quelle::Text:
        return alsText(v.texte[0]);
    case Lesevorgabe::Quelle::Programmordner:
        return m_umgebung.programmordner + alsText(v.texte[0]);
    case Lesevorgabe::Quelle::NachLand:
        return alsText(v.texte[static_cast<std::size_t>(m_umgebung.land)]);
    case Lesevorgabe::Quelle::Keine:
    case Lesevorgabe::Quelle::WieSchluessel:
    case Lesevorgabe::Quelle::VomAufrufer:
        break;
    }
    return {};
}

std::optional<QString> Einstellungen::gespeichert(const Angabe& angabe) const
{
    // A store error and a missing value both become nullopt here, which is why the text readers
    // below never fail.
    const auto w = m_speicher.wert(abschnitt(eintrag(angabe.schluessel).abschnitt), schluesselname(angabe));
    return w.ok() ? *w : std::nullopt;
}

// Resolves in this order: the stored text, then the other key for WieSchluessel (recursively, so
// chains are followed), then vorgabe, which is empty for Keine and VomAufrufer.
QString Einstellungen::leseText(const Angabe& angabe) const
{
    if (auto text = gespeichert(angabe))
        return *text;
    const Lesevorgabe& v = eintrag(angabe.schluessel).vorgabe;
    if (v.quelle == Lesevorgabe::Quelle::WieSchluessel)
        return leseText(v.anderer);
    return vorgabe(angabe.schluessel);
}

QStringList Einstellungen::leseListe(const Angabe& angabe) const
{
    // Because leseText never fails, a missing key gives the decoding of its default text.
    return wertkodierung::listeAusText(leseText(angabe));
}

// The one place that decides what a reader gets:
//  - a readable stored value;
//  - else, for a key with a read default, that default. This holds for an
//    unreadable value too: the first-start defaults do not rewrite such a key,
//    so an error here would come back after every reset;
//  - else the store's own error when it could not be read, or the
//    invalid-settings error (13) for a key that the first start writes.
template <typename T, typename Leser> Ergebnis<T> Einstellungen::leseMit(const Angabe& angabe, Leser leser) const
{
    const Schluesseleintrag& e = eintrag(angabe.schluessel);
    const QString sektion = abschnitt(e.abschnitt);
    const QString name = schluesselname(angabe);
    const auto gelesen = m_speicher.wert(sektion, name);
    // A stored value only wins if the reader can parse it. A value that cannot be parsed falls
    // through to the default, just as a missing one does.
    if (gelesen.ok() && gelesen->has_value()) {
        if (std::optional<T> wert = leser(**gelesen))
            return *wert;
    }
    switch (e.vorgabe.quelle) {
    case Lesevorgabe::Quelle::WieSchluessel:
        // The other key is read without this request's suffix.
        return leseMit<T>(Angabe(e.vorgabe.anderer), leser);
    case Lesevorgabe::Quelle::Text:
    case Lesevorgabe::Quelle::Programmordner:
    case Lesevorgabe::Quelle::NachLand:
        // The default text goes through the same reader, so it must be written in the stored
        // format.
        if (std::optional<T> wert = leser(vorgabe(angabe.schluessel)))
            return *wert;
        break; // a table default of the wrong kind; the table test rules it out
    case Lesevorgabe::Quelle::VomAufrufer:
        // For VomAufrufer, a store error is passed on unchanged. A missing or unparsable value
        // gives ElementFehlt, which lets the caller supply its own value.
        if (!gelesen.ok())
            return gelesen.fehler();
        return Fehler{fehlernr::ElementFehlt,
                      QStringLiteral("Für „%1“ im Abschnitt „%2“ ist kein Wert gespeichert.").arg(name, sektion)};
    case Lesevorgabe::Quelle::Keine:
        break;
    }
    // Reached for Keine and for a table default that does not parse.
    if (!gelesen.ok())
        return gelesen.fehler();
    if (gelesen->has_value())
        return Fehler{fehlernr::TypUnvertraeglich,
                      QStringLiteral("Die Einstellung „%1“ im Abschnitt „%2“ hat den ungültigen Wert „%3“.")
                          .arg(name, sektion, **gelesen)};
    return Fehler{fehlernr::TypUnvertraeglich,
                  QStringLiteral("Die Einstellung „%1“ im Abschnitt „%2“ fehlt.").arg(name, sektion)};
}

Ergebnis<bool> Einstellungen::leseSchalter(const Angabe& angabe) const
{
    return leseMit<bool>(angabe, wertkodierung::schalterAusText);
}

Ergebnis<std::int64_t> Einstellungen::leseZahl(const Angabe& angabe) const
{
    return leseMit<std::int64_t>(angabe, wertkodierung::zahlAusText);
}

Ergebnis<Geld> Einstellungen::leseBruch(const Angabe& angabe) const
{
    return leseMit<Geld>(angabe, wertkodierung::bruchAusText);
}

Ergebnis<std::optional<QDate>> Einstellungen::leseDatum(const Angabe& angabe) const
{
    const Schluesseleintrag& e = eintrag(angabe.schluessel);
    // An empty value is a missing one where the key must exist.
    const bool leerIstKeinDatum = e.vorgabe.quelle != Lesevorgabe::Quelle::Keine;
    // The short form depends on the locale and the full form does not. schreibeDatum makes the
    // same choice from the same entry, so written text reads back.
    const bool kurz = e.art == Art::Kurzdatum;
    const QLocale& gebietsschema = m_umgebung.gebietsschema;
    return leseMit<std::optional<QDate>>(angabe, [&](const QString& text) -> std::optional<std::optional<QDate>> {
        const QString t = text.trimmed();
        // Returns an engaged outer optional holding an empty date. leseMit then treats "no date"
        // as a successful read and does not fall back to the default.
        if (t == u'0' || (t.isEmpty() && leerIstKeinDatum))
            return std::optional<std::optional<QDate>>(std::in_place);
        const auto tag = kurz ? wertkodierung::kurzdatumAusText(t, gebietsschema) : wertkodierung::datumAusText(t);
        if (!tag)
            return std::nullopt;
        return std::optional<std::optional<QDate>>(std::in_place, *tag);
    });
}

namespace {

constexpr int MaxWaehrungsstellen = 4; // Geld keeps four decimals

// "(Standard)", trimmed and in any case, reads as an empty count. Counts 0 to 4 read as
// themselves. Anything else, such as "5" or "-1", fails, so leseMit falls back to the key's
// default.
std::optional<std::optional<int>> waehrungsstellenAusText(const QString& text)
{
    if (text.trimmed().compare(QLatin1String("(Standard)"), Qt::CaseInsensitive) == 0)
        return std::optional<std::optional<int>>(std::in_place);
    const auto zahl = wertkodierung::zahlAusText(text);
    if (!zahl || *zahl < 0 || *zahl > MaxWaehrungsstellen)
        return std::nullopt;
    return std::optional<std::optional<int>>(std::in_place, static_cast<int>(*zahl));
}

} // namespace

std::optional<int> Einstellungen::leseWaehrungsstellen() const
{
    // The key has a read default, so this cannot fail.
    return leseMit<std::optional<int>>(Schluessel::CurrencyDecimals, waehrungsstellenAusText).wertOder({});
}

Erfolg Einstellungen::schreibeText(const Angabe& angabe, const QString& wert)
{
    // Writes are not checked against the read rules. Text a reader cannot parse is replaced by the
    // default on the next read.
    return m_speicher.schreiben(abschnitt(eintrag(angabe.schluessel).abschnitt), schluesselname(angabe), wert);
}

Erfolg Einstellungen::schreibeSchalter(const Angabe& angabe, bool an)
{
    return schreibeText(angabe, wertkodierung::schalterText(an));
}

Erfolg Einstellungen::schreibeZahl(const Angabe& angabe, std::int64_t zahl)
{
    return schreibeText(angabe, wertkodierung::zahlText(zahl));
}

Erfolg Einstellungen::schreibeBruch(const Angabe& angabe, Geld betrag)
{
    return schreibeText(angabe, wertkodierung::bruchText(betrag));
}

Erfolg Einstellungen::schreibeDatum(const Angabe& angabe, const std::optional<QDate>& tag)
{
    const bool kurz = eintrag(angabe.schluessel).art == Art::Kurzdatum;
    if (!tag)
        return schreibeText(angabe, kurz ? QStringLiteral("0") : QString());
    return schreibeText(angabe, kurz ? wertkodierung::kurzdatumText(*tag, m_umgebung.gebietsschema)
                                     : wertkodierung::datumText(*tag));
}

Erfolg Einstellungen::schreibeListe(const Angabe& angabe, const QStringList& namen)
{
    const auto text = wertkodierung::listeText(namen);
    // If the list cannot be encoded, nothing is written.
    if (!text)
        return text.fehler();
    return schreibeText(angabe, *text);
}

Erfolg Einstellungen::schreibeWaehrungsstellen(std::optional<int> stellen)
{
    // "(Standard)" is the text waehrungsstellenAusText reads back as the empty count.
    return schreibeText(Schluessel::CurrencyDecimals,
                        stellen ? wertkodierung::zahlText(*stellen) : QStringLiteral("(Standard)"));
}

Erfolg Einstellungen::loesche(const Angabe& angabe)
{
    return m_speicher.loeschen(abschnitt(eintrag(angabe.schluessel).abschnitt), schluesselname(angabe));
}

Erfolg Einstellungen::loescheAbschnitt(Abschnitt abschnitt)
{
    // For a per-user section this deletes only the prefixed section, leaving the sections of other
    // users in place.
    return m_speicher.loescheAbschnitt(this->abschnitt(abschnitt));
}

Ergebnis<QList<Einstellungsspeicher::Wertpaar>> Einstellungen::liste(Abschnitt abschnitt) const
{
    return m_speicher.liste(this->abschnitt(abschnitt));
}

} // namespace tarimon
