// Turns the First-start column of the master table into store entries for one
// user and writes them in one transaction.
#include "common/einstellungen/Grundeinstellungen.h"

#include "common/einstellungen/Wertkodierung.h"

namespace tarimon {

namespace {

// Uses the view's explicit length, so the table texts need no terminating null and an empty view
// gives an empty text.
QString alsText(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// "7.00": the minor version always with at least two digits.
QString versionstext(int haupt, int neben)
{
    // For 7 and 5 this gives "7" + "." + "05" = "7.05"; rightJustified pads but never cuts, so a
    // minor version of 123 gives "7.123".
    return QString::number(haupt) + u'.' + QString::number(neben).rightJustified(2, u'0');
}

} // namespace

// Yields at most one entry per table row, in table order. Section names come from
// Einstellungen::abschnitt, so every per-user section carries the user prefix.
QList<Einstellungsspeicher::Eintrag> grundeinstellungen(const Einstellungen& einstellungen,
                                                        const Erststartangaben& angaben)
{
    using Q = Erststartwert::Quelle;
    QList<Einstellungsspeicher::Eintrag> eintraege;
    for (const Schluesseleintrag& e : schluesseltabelle()) {
        QString wert;
        switch (e.erststart.quelle) {
        case Q::Keiner:
            continue;
        case Q::Text:
            wert = alsText(e.erststart.text);
            break;
        case Q::Programmordner:
            // No separator is put between the folder and the file name here.
            wert = einstellungen.umgebung().programmordner + alsText(e.erststart.text);
            break;
        case Q::HeuteMinusTage:
            // For tage 10 this is the day ten days before heute, written in the short-date form of
            // the environment's locale.
            wert = wertkodierung::kurzdatumText(angaben.heute.addDays(-e.erststart.tage),
                                                einstellungen.umgebung().gebietsschema);
            break;
        case Q::Programmversion:
            wert = versionstext(angaben.hauptversion, angaben.nebenversion);
            break;
        case Q::Waehlnetz:
            wert = wertkodierung::schalterText(angaben.waehlnetzVorhanden);
            break;
        case Q::IsdnAntwort:
            // Without an answer the row is skipped, so the key keeps reading its read default.
            if (!angaben.hatIsdn)
                continue;
            wert = wertkodierung::schalterText(*angaben.hatIsdn);
            break;
        }
        eintraege.append({einstellungen.abschnitt(e.abschnitt), alsText(e.name), wert});
    }
    return eintraege;
}

Erfolg schreibeGrundeinstellungen(Einstellungen& einstellungen, const Erststartangaben& angaben)
{
    // An empty list writes nothing and succeeds.
    return einstellungen.speicher().schreiben(grundeinstellungen(einstellungen, angaben));
}

} // namespace tarimon
