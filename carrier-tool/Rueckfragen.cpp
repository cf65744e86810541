/*
 * Answers questions from an answer file when it holds a fitting entry, and otherwise falls back on
 * the Dialoge port. Each answer taken from the file is logged to stderr. frage and ordner both
 * consult antwort first, which gives nothing when no file was given; hinweis goes straight to the
 * port.
 */
#include "carrier-tool/Rueckfragen.h"

#include <cstdio>

namespace tarimon::carrier {

namespace {

// Matches the four button words without regard to case, so "ja" and "ok" count; any other text
// gives nothing.
std::optional<Antwort> alsAntwort(const QString& text)
{
    for (const auto& [wort, a] : {std::pair{u"Ja", Antwort::Ja}, std::pair{u"Nein", Antwort::Nein},
                                  std::pair{u"OK", Antwort::Ok}, std::pair{u"Abbrechen", Antwort::Abbrechen}}) {
        if (text.compare(QStringView(wort), Qt::CaseInsensitive) == 0)
            return a;
    }
    return std::nullopt;
}

void protokollieren(const QString& titel, const QString& text, const QString& antwort)
{
    const QString zeile = titel + QStringLiteral(": ") + text + QStringLiteral("\n-> ") + antwort + u'\n';
    std::fputs(zeile.toUtf8().constData(), stderr);
}

} // namespace

std::optional<QString> Rueckfragen::antwort(const QString& schluessel) const
{
    return m_antworten ? m_antworten->antwort(schluessel) : std::nullopt;
}

Antwort Rueckfragen::frage(const QString& schluessel, const Meldung& meldung)
{
    if (const auto text = antwort(schluessel)) {
        const auto a = alsAntwort(*text);
        // A known word that is not one of this box's buttons, such as "OK" for a Ja/Nein box, is
        // reported, and the box is shown instead.
        if (a && gehoertZu(*a, meldung.knoepfe)) {
            protokollieren(meldung.titel, meldung.text, *text);
            return *a;
        }
        const QString zeile = QStringLiteral("Carrierwerk: Die Antwortdatei gibt für %1 keine passende Antwort "
                                             "(„%2“).\n")
                                  .arg(schluessel, *text);
        std::fputs(zeile.toUtf8().constData(), stderr);
    }
    return m_dialoge.zeige(meldung);
}

std::optional<QString> Rueckfragen::ordner(const QString& schluessel, const QString& titel, const QString& start)
{
    if (auto text = antwort(schluessel)) {
        // A trailing slash is added so that callers can append a file name directly.
        if (!text->endsWith(u'/'))
            *text += u'/';
        protokollieren(titel, QString(), *text);
        return text;
    }
    // Nobody could pick a folder; the chooser would wait for good.
    if (m_dialoge.unbeaufsichtigt()) {
        protokollieren(titel, QString(), QStringLiteral("Abbrechen"));
        return std::nullopt;
    }
    return m_dialoge.ordnerWaehlen(titel, start);
}

// The box's result is discarded.
void Rueckfragen::hinweis(const QString& text, Meldungssymbol symbol, const QString& titel)
{
    Meldung m;
    m.text = text;
    m.titel = titel;
    m.symbol = symbol;
    (void)m_dialoge.hinweisZeigen(m);
}

} // namespace tarimon::carrier
