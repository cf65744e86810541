// Answers for dialogs from a file.
#include "common/hilfen/Antwortdatei.h"

#include <QFile>
#include <QStringList>

namespace tarimon {

// Only a file that cannot be opened fails here; its bytes are read as UTF-8, and all line checks
// happen in ausText.
std::optional<Antwortdatei> Antwortdatei::lesen(const QString& pfad, QString* fehler)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) {
        if (fehler)
            *fehler =
                QStringLiteral("Die Antwortdatei „%1“ kann nicht gelesen werden: %2").arg(pfad, datei.errorString());
        return std::nullopt;
    }
    return ausText(QString::fromUtf8(datei.readAll()), fehler);
}

std::optional<Antwortdatei> Antwortdatei::ausText(const QString& text, QString* fehler)
{
    Antwortdatei a;
    const QStringList zeilen = text.split(u'\n');
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        // Trimming also removes the carriage return that CRLF line ends leave on each piece after
        // the split at '\n'.
        const QString zeile = zeilen[i].trimmed();
        if (zeile.isEmpty() || zeile.startsWith(u'#'))
            continue;
        // The value is everything after the first '=', so it may itself contain '='; the reported
        // line number counts blank and comment lines too.
        const qsizetype gleich = zeile.indexOf(u'=');
        const QString schluessel = zeile.left(gleich).trimmed();
        if (gleich < 0 || !schluessel.contains(u'.')) {
            if (fehler)
                *fehler = QStringLiteral("Antwortdatei, Zeile %1: „Dialog.Feld=Wert“ erwartet.").arg(i + 1);
            return std::nullopt;
        }
        // Case-folded keys let antwort find "login.name" when asked for "Login.Name"; a repeated
        // key replaces the earlier one, so the last line wins.
        a.m_antworten.insert(schluessel.toCaseFolded(), zeile.mid(gleich + 1).trimmed());
    }
    return a;
}

std::optional<QString> Antwortdatei::antwort(const QString& schluessel) const
{
    const auto it = m_antworten.constFind(schluessel.toCaseFolded());
    if (it == m_antworten.constEnd())
        return std::nullopt;
    return *it;
}

bool Antwortdatei::hatAntwortenFuer(const QString& dialog) const
{
    // The dot is appended so that "Druck" does not match the keys of a dialog named "Drucker".
    const QString anfang = dialog.toCaseFolded() + u'.';
    for (auto it = m_antworten.constBegin(); it != m_antworten.constEnd(); ++it) {
        if (it.key().startsWith(anfang))
            return true;
    }
    return false;
}

} // namespace tarimon
