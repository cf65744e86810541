/*
 * Writes the connection history to a QIODevice as UTF-8 text: the CSV export and the report in
 * text, CSV or JSON form. Connection rows come page by page from Verlaufsdatenbank::seite through
 * jedeVerbindung. It follows each page's mark until none is left and hands every row to a step
 * that writes it at once. Totals come from Verlaufsdatenbank::summe and group lines from
 * Verlaufsdatenbank::summen. The first failing read or write ends the output with that error, and
 * whatever was written before it stays on the device.
 */
#include "history/Verlaufsausgabe.h"

#include "common/Fehler.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace tarimon::verlauf {

namespace {

Erfolg schreiben(QIODevice& ziel, const QString& text)
{
    const QByteArray daten = text.toUtf8();
    // A short write counts as a failure, and the device's own error text goes into the message.
    if (ziel.write(daten) != daten.size())
        return Fehler{fehlernr::EinAusgabefehler,
                      QStringLiteral("Die Ausgabe konnte nicht geschrieben werden: %1").arg(ziel.errorString())};
    return {};
}

// Every connection of the period in that order, a page at a time.
template <typename Schritt>
Ergebnis<qint64> jedeVerbindung(const Verlaufsdatenbank& db, const Zeitraum& zeitraum, const Sortierung& sortierung,
                                Schritt schritt)
{
    // Counts only the rows whose step succeeded; that number is what the CSV functions return.
    qint64 anzahl = 0;
    std::optional<Seitenmarke> marke;
    do {
        // The first call passes no mark and so gets the first page; each later call continues
        // after the mark of the page before.
        auto seite = db.seite(zeitraum, sortierung, marke);
        if (!seite)
            return seite.fehler();
        for (const Verbindungseintrag& e : seite->zeilen) {
            if (const Erfolg r = schritt(e); !r)
                return r.fehler();
            ++anzahl;
        }
        // A page without a mark is the last one, which ends the loop.
        marke = seite->marke;
    } while (marke);
    return anzahl;
}

double zahl(Geld g)
{
    // Geld holds a whole number of ten-thousandths; dividing by Geld::Skala gives a double in
    // whole currency units for JSON.
    return static_cast<double>(g.zehntausendstel()) / Geld::Skala;
}

QJsonObject summeJson(const Summe& s)
{
    // The data volume is a byte count kept in Geld; the integer division drops the fractional part
    // and leaves whole bytes.
    return {{QStringLiteral("verbindungen"), static_cast<qint64>(s.anzahl)},
            {QStringLiteral("dauer"), static_cast<qint64>(s.dauer)},
            {QStringLiteral("einheiten"), static_cast<qint64>(s.einheiten)},
            {QStringLiteral("telefongebuehren"), zahl(s.telefon)},
            {QStringLiteral("providergebuehren"), zahl(s.provider)},
            {QStringLiteral("gesamt"), zahl(s.gesamt)},
            {QStringLiteral("datenvolumen"), static_cast<qint64>(s.daten.zehntausendstel() / Geld::Skala)}};
}

QJsonObject verbindungJson(const Verbindungseintrag& e)
{
    return {{QStringLiteral("beginn"), e.Beginn.toString(Qt::ISODate)},
            {QStringLiteral("dauer"), e.Dauer},
            {QStringLiteral("verbindung"), e.Verbindung},
            {QStringLiteral("tarifzone"), e.Tarifzone},
            {QStringLiteral("tarif"), e.Tarif},
            {QStringLiteral("einheiten"), e.Einheiten},
            {QStringLiteral("telefongebuehren"), zahl(e.Telefongebühren)},
            {QStringLiteral("providergebuehren"), zahl(e.Providergebühren)},
            {QStringLiteral("gesamt"), zahl(e.Gebühren)},
            {QStringLiteral("datenvolumen"), static_cast<qint64>(e.DatenGesamt.zehntausendstel() / Geld::Skala)},
            {QStringLiteral("kategorien"), QJsonArray::fromStringList(e.kategorienliste())},
            {QStringLiteral("kommentar"), e.Kommentar}};
}

QString kompakt(const QJsonObject& o)
{
    // Compact form keeps each connection on one line of the streamed JSON array.
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

QString gruppenname(Gruppierung g)
{
    switch (g) {
    case Gruppierung::Tag:
        return QStringLiteral("Tag");
    case Gruppierung::Woche:
        return QStringLiteral("Woche");
    case Gruppierung::Monat:
        return QStringLiteral("Monat");
    case Gruppierung::Ziel:
        return QStringLiteral("Ziel");
    case Gruppierung::Tarif:
        return QStringLiteral("Tarif");
    case Gruppierung::Kategorie:
        return QStringLiteral("Kategorie");
    }
    // Reached only for a value outside the enumerators.
    return {};
}

// A line of the plain text report: fields by tabs, never a line break inside.
QString textzeile(QStringList felder)
{
    // Replacing tabs and line breaks keeps one record per line and the same number of
    // tab-separated fields on every line.
    for (QString& f : felder) {
        f.replace(u'\t', u' ');
        f.replace(u'\r', u' ');
        f.replace(u'\n', u' ');
    }
    return felder.join(u'\t') + u'\n';
}

} // namespace

Ergebnis<qint64> csvSchreiben(const Verlaufsdatenbank& db, const Zeitraum& zeitraum, const Sortierung& sortierung,
                              Zahlenformat format, QIODevice& ziel)
{
    const Csvschreiber csv(format);
    // Only the German number format gets the byte order mark. It is put in front of the header, so
    // it is the first thing written.
    const QString bom = format == Zahlenformat::Deutsch ? QStringLiteral("\uFEFF") : QString();
    if (const Erfolg e = schreiben(ziel, bom + csv.zeile(csv.kopf())); !e)
        return e.fehler();
    return jedeVerbindung(db, zeitraum, sortierung,
                          [&](const Verbindungseintrag& e) { return schreiben(ziel, csv.zeile(csv.felder(e))); });
}

Ergebnis<qint64> csvDateiSchreiben(const Verlaufsdatenbank& db, const Zeitraum& zeitraum, const Sortierung& sortierung,
                                   Zahlenformat format, const QString& pfad)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit.
    QSaveFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly))
        return Fehler{fehlernr::PfadNichtGefunden,
                      QStringLiteral("Die Datei „%1“ kann nicht angelegt werden: %2").arg(pfad, datei.errorString())};
    const auto anzahl = csvSchreiben(db, zeitraum, sortierung, format, datei);
    if (!anzahl)
        return anzahl; // the QSaveFile goes without touching the file
    // The commit can still fail, for example when the temporary file cannot replace the target;
    // the file is then left as it was.
    if (!datei.commit())
        return Fehler{
            fehlernr::EinAusgabefehler,
            QStringLiteral("Die Datei „%1“ kann nicht geschrieben werden: %2").arg(pfad, datei.errorString())};
    return anzahl;
}

Erfolg berichtSchreiben(const Verlaufsdatenbank& db, const Zeitraum& zeitraum, std::optional<Gruppierung> summen,
                        Berichtsform form, const Verlaufstexte& texte, QIODevice& ziel)
{
    // The total is read before anything is written, so a database error here leaves the output
    // empty.
    const auto gesamt = db.summe(zeitraum);
    if (!gesamt)
        return gesamt.fehler();
    // Report CSV always uses the plain number format, whatever the user's setting.
    const Csvschreiber csv(Zahlenformat::Einfach);

    if (summen) {
        const auto gruppen = db.summen(zeitraum, *summen);
        if (!gruppen)
            return gruppen.fehler();
        // Group lines are few, at most one per day, target, zone or category. So the JSON document
        // is built whole and written in one piece.
        if (form == Berichtsform::Json) {
            QJsonArray liste;
            for (const Gruppensumme& g : *gruppen) {
                QJsonObject o = summeJson(g.summe);
                o.insert(QStringLiteral("name"), g.name);
                // Only day, week and month groups carry a first day, so only they get "ab".
                if (g.tag.isValid())
                    o.insert(QStringLiteral("ab"), g.tag.toString(Qt::ISODate));
                liste.append(o);
            }
            const QJsonObject bericht{{QStringLiteral("von"), zeitraum.von.toString(Qt::ISODate)},
                                      {QStringLiteral("bis"), zeitraum.bis.toString(Qt::ISODate)},
                                      {QStringLiteral("summen"), gruppenname(*summen).toLower()},
                                      {QStringLiteral("gruppen"), liste},
                                      {QStringLiteral("summe"), summeJson(*gesamt)}};
            return schreiben(ziel, QString::fromUtf8(QJsonDocument(bericht).toJson(QJsonDocument::Indented)));
        }
        // Text and CSV group lines are collected in one string and written with a single call.
        QString text;
        if (form == Berichtsform::Csv) {
            text += csv.zeile(Csvschreiber::summenkopf(gruppenname(*summen)));
            for (const Gruppensumme& g : *gruppen)
                text += csv.zeile(csv.summenfelder(g.name, g.summe));
            text += csv.zeile(csv.summenfelder(QStringLiteral("Summe"), *gesamt));
        } else {
            // Text uses the same header as CSV, but its cells come from Verlaufstexte in the
            // user's money format.
            text += textzeile(Csvschreiber::summenkopf(gruppenname(*summen)));
            for (const Gruppensumme& g : *gruppen)
                text += textzeile(texte.summenzellen(g.name, g.summe));
            text += textzeile(texte.summenzellen(QStringLiteral("Summe"), *gesamt));
        }
        return schreiben(ziel, text);
    }

    // A default Sortierung orders by Beginn ascending, i.e. in time order.
    const Sortierung zeitfolge;
    Ergebnis<qint64> geschrieben = qint64(0);
    switch (form) {
    case Berichtsform::Csv: {
        const auto anzahl = csvSchreiben(db, zeitraum, zeitfolge, Zahlenformat::Einfach, ziel);
        // The CSV report discards the row count and reports only success or the error.
        return anzahl ? Erfolg() : Erfolg(anzahl.fehler());
    }
    case Berichtsform::Json: {
        // JSON is written by hand in pieces so connections can stream: this opens the object with
        // the period and starts the array.
        if (const Erfolg e =
                schreiben(ziel, QStringLiteral("{\"von\":\"%1\",\"bis\":\"%2\",\"verbindungen\":[")
                                    .arg(zeitraum.von.toString(Qt::ISODate), zeitraum.bis.toString(Qt::ISODate)));
            !e)
            return e;
        bool erste = true;
        geschrieben = jedeVerbindung(db, zeitraum, zeitfolge, [&](const Verbindungseintrag& e) {
            // A comma goes before every element except the first, and each element starts on a new
            // line. With no connections the array is empty.
            const QString trenner = erste ? QString() : QStringLiteral(",");
            erste = false;
            return schreiben(ziel, trenner + QStringLiteral("\n") + kompakt(verbindungJson(e)));
        });
        if (!geschrieben)
            return geschrieben.fehler();
        // Closes the array and appends the total as "summe", which completes the object.
        return schreiben(ziel, QStringLiteral("\n],\"summe\":%1}\n").arg(kompakt(summeJson(*gesamt))));
    }
    case Berichtsform::Text: {
        // Only the column titles of the German CSV writer are used here, as the header of the text
        // report.
        const Csvschreiber kopf(Zahlenformat::Deutsch);
        if (const Erfolg e = schreiben(ziel, textzeile(kopf.kopf())); !e)
            return e;
        geschrieben = jedeVerbindung(db, zeitraum, zeitfolge, [&](const Verbindungseintrag& e) {
            QStringList felder;
            // One cell per column, in the order of Spalte.
            for (int i = 0; i < Spaltenanzahl; ++i)
                felder << texte.zelle(e, static_cast<Spalte>(i));
            return schreiben(ziel, textzeile(felder));
        });
        if (!geschrieben)
            return geschrieben.fehler();
        // The last line is "Summe" followed by the total formatted by Verlaufstexte.
        return schreiben(ziel, textzeile({QStringLiteral("Summe"), texte.summenzeile(*gesamt)}));
    }
    }
    return {};
}

} // namespace tarimon::verlauf
