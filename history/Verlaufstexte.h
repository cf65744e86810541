// How the history writes its values: in the window and the plain report in
// the user's money format, in files either German (";" between fields,
// decimal comma, "dd.MM.yyyy HH:mm:ss") or plain ("," between fields,
// decimal point, ISO dates). Money in files keeps all four stored decimals,
// so sums read back from a file add up exactly.
#pragma once

#include "common/hilfen/Waehrungsformat.h"
#include "history/Verlaufsdaten.h"

#include <QString>
#include <QStringList>

namespace tarimon::verlauf {

enum class Zahlenformat { Deutsch, Einfach };

// "1:02:03" (hours are not limited to 24).
QString dauertext(std::int64_t sekunden);
// "1.234.567" (German) or "1234567" (plain).
QString ganzzahltext(std::int64_t zahl, Zahlenformat format);
// "12,3456" or "12.3456".
QString betragstext(Geld betrag, Zahlenformat format);
QString zeittext(const QDateTime& zeit, Zahlenformat format);

class Verlaufstexte {
public:
    Verlaufstexte(Waehrungsformat waehrung, int nachkommastellen);

    QString geld(Geld betrag) const;
    // One cell of the list.
    QString zelle(const Verbindungseintrag& e, Spalte spalte) const;
    // A line of sums as the window and the plain report show it, in the
    // columns of Csvschreiber::summenkopf.
    QStringList summenzellen(const QString& name, const Summe& s) const;
    // "12 Verbindungen, 3:04:05, 12,34 €" for a status line.
    QString summenzeile(const Summe& s) const;

private:
    Waehrungsformat m_waehrung;
    int m_stellen;
};

// Writes delimited text, quoting a field when it holds the separator, a
// quote, a line break or leading or trailing blanks (quotes doubled inside).
class Csvschreiber {
public:
    explicit Csvschreiber(Zahlenformat format);

    QChar trenner() const { return m_trenner; }
    QString zeile(const QStringList& felder) const; // ends with "\r\n"
    QString feld(const QString& wert) const;

    QStringList kopf() const; // the column titles
    QStringList felder(const Verbindungseintrag& e) const;
    QStringList summenfelder(const QString& name, const Summe& s) const;
    static QStringList summenkopf(const QString& gruppe);

private:
    Zahlenformat m_format;
    QChar m_trenner;
};

} // namespace tarimon::verlauf
