/*
 * Reads and changes the connection database of the history. Each call opens its own connection
 * through oeffnen, read-only for queries and writable for changes, and runs parameterised SQL with
 * the period bound as two date values. seite pages through the connections by key: it returns up
 * to anzahl rows and a Seitenmarke of the last row's sort key and Beginn, and the next call
 * continues after it. Sums are taken in SQL; weeks, months and categories are then combined in
 * C++. Every change goes through einzelnAendern, which commits only if exactly one row was
 * affected.
 */
#include "history/Verlaufsdatenbank.h"

#include "common/Datum.h"
#include "common/Fehler.h"
#include "common/datenbank/Datenbank.h"

#include <QHash>

#include <algorithm>

namespace tarimon::verlauf {

namespace {

// The money field names contain umlauts and are bracketed in the SQL.
const QString Felder =
    QStringLiteral("Beginn, Dauer, Verbindung, Tarifzone, Tarif, Einheiten, [Telefongebühren], [Providergebühren], "
                   "[Gebühren], DatenGesamt, Kategorien, Kommentar");

// summeLesen reads the sums back by these aliases.
const QString Summenfelder =
    QStringLiteral("Count(Beginn) AS Anzahl, Sum(Dauer) AS Sekunden, Sum(Einheiten) AS Tarifeinheiten, "
                   "Sum([Telefongebühren]) AS Telefon, Sum([Providergebühren]) AS Internet, Sum([Gebühren]) AS Gesamt, "
                   "Sum(DatenGesamt) AS Bytes");

// The period as bound values; both bounds are dates, so the comparison is
// one of date numbers and uses the index of Beginn.
const QString ImZeitraum = QStringLiteral("(Beginn >= ?) AND (Beginn < ?)");

Parameter zeitraumParameter(const Zeitraum& z)
{
    // Bound to the two placeholders of ImZeitraum: from the beginning inclusive to the end
    // exclusive.
    return {Wert(z.beginn()), Wert(z.ende())};
}

QString text(const Datensatzgruppe& zeilen, const char* feld)
{
    const auto w = zeilen.feld(QString::fromUtf8(feld));
    // A missing or Null field reads as an empty text. The two helpers below give 0 and an empty
    // Geld the same way.
    return w.ok() && !w->istNull() ? w->text() : QString();
}

std::int64_t ganzzahl(const Datensatzgruppe& zeilen, const char* feld)
{
    const auto w = zeilen.feld(QString::fromUtf8(feld));
    return w.ok() && !w->istNull() ? w->ganzzahl() : 0;
}

Geld geld(const Datensatzgruppe& zeilen, const char* feld)
{
    const auto w = zeilen.feld(QString::fromUtf8(feld));
    return w.ok() && !w->istNull() ? w->geld() : Geld();
}

Summe summeLesen(const Datensatzgruppe& zeilen)
{
    Summe s;
    // Over no rows the SQL sums are Null and read as zero, so an empty period gives an all-zero
    // Summe.
    s.anzahl = ganzzahl(zeilen, "Anzahl");
    s.dauer = ganzzahl(zeilen, "Sekunden");
    s.einheiten = ganzzahl(zeilen, "Tarifeinheiten");
    s.telefon = geld(zeilen, "Telefon");
    s.provider = geld(zeilen, "Internet");
    s.gesamt = geld(zeilen, "Gesamt");
    s.daten = geld(zeilen, "Bytes");
    return s;
}

Verbindungseintrag eintragLesen(const Datensatzgruppe& zeilen)
{
    Verbindungseintrag e;
    // beginnzahl keeps the stored number unchanged: page marks and the updates by Beginn compare
    // against it exactly. A Null start leaves both fields at their defaults.
    if (const auto b = zeilen.feld(QStringLiteral("Beginn")); b.ok() && !b->istNull()) {
        e.beginnzahl = b->datumszahl();
        e.Beginn = b->datum();
    }
    e.Dauer = static_cast<std::int32_t>(ganzzahl(zeilen, "Dauer"));
    e.Verbindung = text(zeilen, "Verbindung");
    e.Tarifzone = text(zeilen, "Tarifzone");
    e.Tarif = text(zeilen, "Tarif");
    e.Einheiten = static_cast<int>(ganzzahl(zeilen, "Einheiten"));
    e.Telefongebühren = geld(zeilen, "Telefongebühren");
    e.Providergebühren = geld(zeilen, "Providergebühren");
    e.Gebühren = geld(zeilen, "Gebühren");
    e.DatenGesamt = geld(zeilen, "DatenGesamt");
    e.Kategorien = text(zeilen, "Kategorien");
    e.Kommentar = text(zeilen, "Kommentar");
    return e;
}

QString wochenname(const QDate& montag)
{
    int jahr = 0;
    // Uses the ISO week and the year it belongs to. Example: Monday 2007-12-31 gives "KW 01/2008".
    const int woche = montag.weekNumber(&jahr);
    return QStringLiteral("KW %1/%2").arg(woche, 2, 10, QLatin1Char('0')).arg(jahr);
}

// Days, as the database sums them, rolled up into weeks or months.
QList<Gruppensumme> zusammenfassen(const QList<Gruppensumme>& tage, Gruppierung gruppierung)
{
    QList<Gruppensumme> ergebnis;
    for (const Gruppensumme& t : tage) {
        QDate erster;
        QString name;
        if (gruppierung == Gruppierung::Woche) {
            // dayOfWeek runs from 1 for Monday to 7 for Sunday. Example: Sunday 2004-03-07 moves
            // back 6 days to Monday 2004-03-01.
            erster = t.tag.addDays(1 - t.tag.dayOfWeek());
            name = wochenname(erster);
        } else {
            erster = QDate(t.tag.year(), t.tag.month(), 1);
            name = erster.toString(QStringLiteral("MM/yyyy"));
        }
        // The days arrive in ascending order, so the days of one week or month are adjacent. A new
        // line starts whenever the first day changes.
        if (ergebnis.isEmpty() || ergebnis.last().tag != erster)
            ergebnis.append({name, erster, {}});
        ergebnis.last().summe += t.summe;
    }
    return ergebnis;
}

} // namespace

Verlaufsdatenbank::Verlaufsdatenbank(QString pfad, QString verbindung, Datenbankoptionen optionen)
    : m_pfad(std::move(pfad)), m_verbindung(std::move(verbindung)), m_optionen(std::move(optionen))
{
}

Ergebnis<Datenbank> Verlaufsdatenbank::oeffnen(bool schreiben) const
{
    return Datenbank::oeffnen(m_pfad, schreiben ? Oeffnungsart::Schreiben : Oeffnungsart::NurLesen, m_verbindung,
                              m_optionen);
}

Ergebnis<Seite> Verlaufsdatenbank::seite(const Zeitraum& zeitraum, const Sortierung& sortierung,
                                         const std::optional<Seitenmarke>& nach, int anzahl) const
{
    auto db = oeffnen(false);
    if (!db)
        return db.fehler();
    // The field is bracketed for SQL; the key is read back below by its plain name.
    const QString feld = QLatin1Char('[') + feldname(sortierung.spalte) + QLatin1Char(']');
    const bool nachBeginn = sortierung.spalte == Spalte::Beginn;
    const QString richtung = sortierung.absteigend ? QStringLiteral(" DESC") : QString();
    // In descending order "after the mark" means smaller, so the comparison flips with the
    // direction.
    const QString groesser = sortierung.absteigend ? QStringLiteral("<") : QStringLiteral(">");
    Parameter parameter = zeitraumParameter(zeitraum);
    QString bedingung = ImZeitraum;
    if (nach) {
        const Wert beginn = Wert::datumszahl(nach->beginnzahl);
        // Rows behind the mark in the order (key, Beginn). Null keys come
        // first in ascending order and last in descending order.
        if (nachBeginn) {
            // Beginn is the row's key, so continuing strictly after the mark's Beginn skips and
            // repeats no row.
            bedingung += QStringLiteral(" AND (Beginn %1 ?)").arg(groesser);
            parameter.dazu(beginn);
        } else if (nach->schluessel.istNull()) {
            bedingung += sortierung.absteigend
                             ? QStringLiteral(" AND (%1 Is Null AND Beginn < ?)").arg(feld)
                             : QStringLiteral(" AND ((%1 Is Null AND Beginn > ?) OR %1 Is Not Null)").arg(feld);
            parameter.dazu(beginn);
        } else {
            // Example, ascending by Tarif with mark ("B", 100): rows with Tarif > "B", or Tarif =
            // "B" and Beginn > 100. Descending also keeps every Null row, since those sort last.
            bedingung += QStringLiteral(" AND ((%1 %2 ?) OR (%1 = ? AND Beginn %2 ?)%3)")
                             .arg(feld, groesser,
                                  sortierung.absteigend ? QStringLiteral(" OR %1 Is Null").arg(feld) : QString());
            // The bound values follow the placeholders: the two period bounds, then key, key,
            // Beginn.
            parameter.dazu(nach->schluessel).dazu(nach->schluessel).dazu(beginn);
        }
    }
    // Beginn as second key, in the same direction, makes the order total and matches the
    // conditions of the mark above.
    const QString reihenfolge =
        nachBeginn ? QStringLiteral("Beginn") + richtung : feld + richtung + QStringLiteral(", Beginn") + richtung;
    // One row more than asked tells whether another page follows.
    const QString sql = QStringLiteral("SELECT TOP %1 %2 FROM Verbindungen WHERE %3 ORDER BY %4;")
                            .arg(anzahl + 1)
                            .arg(Felder, bedingung, reihenfolge);
    auto zeilen = db->abfrage(sql, parameter);
    if (!zeilen)
        return zeilen.fehler();
    Seite s;
    // The rows are read already: a move fails only past the last one, where
    // eof() ends the loop.
    for (; !zeilen->eof() && s.zeilen.size() < anzahl; (void)zeilen->naechsterDatensatz()) {
        s.zeilen.append(eintragLesen(*zeilen));
        if (s.zeilen.size() == anzahl) {
            // The key is read while the current record is still the page's last row.
            const auto schluessel = zeilen->feld(feldname(sortierung.spalte));
            // A key that cannot be read becomes a Null value, and the next page then follows the
            // Null case.
            s.marke = Seitenmarke{schluessel.ok() ? *schluessel : Wert(), s.zeilen.last().beginnzahl};
        }
    }
    if (zeilen->eof())
        s.marke.reset();
    return s;
}

Ergebnis<Summe> Verlaufsdatenbank::summe(const Zeitraum& zeitraum) const
{
    auto db = oeffnen(false);
    if (!db)
        return db.fehler();
    auto zeilen = db->abfrage(QStringLiteral("SELECT %1 FROM Verbindungen WHERE %2;").arg(Summenfelder, ImZeitraum),
                              zeitraumParameter(zeitraum));
    if (!zeilen)
        return zeilen.fehler();
    // The aggregate query gives one row. The eof check still yields a zero sum if there is none.
    return zeilen->eof() ? Summe{} : summeLesen(*zeilen);
}

Ergebnis<QList<Gruppensumme>> Verlaufsdatenbank::summen(const Zeitraum& zeitraum, Gruppierung gruppierung) const
{
    auto db = oeffnen(false);
    if (!db)
        return db.fehler();
    QString gruppe;
    switch (gruppierung) {
    case Gruppierung::Tag:
    case Gruppierung::Woche:
    case Gruppierung::Monat:
        // The whole part of the date number is the day; weeks and months are
        // added up from at most one line per day.
        gruppe = QStringLiteral("Int(Beginn)");
        break;
    case Gruppierung::Ziel:
        gruppe = QStringLiteral("Verbindung");
        break;
    case Gruppierung::Tarif:
        gruppe = QStringLiteral("Tarifzone");
        break;
    case Gruppierung::Kategorie:
        gruppe = QStringLiteral("Kategorien");
        break;
    }
    // Grouping and ordering by the same expression sorts days in time order, which zusammenfassen
    // relies on.
    auto zeilen = db->abfrage(QStringLiteral("SELECT %1 AS Gruppe, %2 FROM Verbindungen WHERE %3 GROUP BY %1 "
                                             "ORDER BY %1;")
                                  .arg(gruppe, Summenfelder, ImZeitraum),
                              zeitraumParameter(zeitraum));
    if (!zeilen)
        return zeilen.fehler();
    QList<Gruppensumme> liste;
    for (; !zeilen->eof(); (void)zeilen->naechsterDatensatz()) {
        const auto wert = zeilen->feld(QStringLiteral("Gruppe"));
        const bool leer = !wert.ok() || wert->istNull();
        Gruppensumme g;
        g.summe = summeLesen(*zeilen);
        if (gruppierung == Gruppierung::Tag || gruppierung == Gruppierung::Woche || gruppierung == Gruppierung::Monat) {
            if (leer)
                continue; // every stored connection has a start
            // The group value is the day's whole date number and becomes that day's date.
            g.tag = datum::ausDatumszahl(wert->zahl()).date();
            g.name = g.tag.toString(QStringLiteral("dd.MM.yyyy"));
        } else {
            // A Null or empty target, zone or category combination is named "(ohne)".
            g.name = leer || wert->text().isEmpty() ? ohneAngabe() : wert->text();
        }
        liste.append(g);
    }
    if (gruppierung == Gruppierung::Woche || gruppierung == Gruppierung::Monat)
        return zusammenfassen(liste, gruppierung);
    // Days, targets and zones are returned as SQL grouped and ordered them.
    if (gruppierung != Gruppierung::Kategorie)
        return liste;

    // Each stored combination of names adds to every name in it; names that
    // differ only in case are one category, as in the table Kategorien.
    QList<Gruppensumme> kategorien;
    QHash<QString, qsizetype> stelle;
    for (const Gruppensumme& g : liste) {
        Verbindungseintrag e;
        // The group name is the stored ", "-joined combination; "(ohne)" turns back into an empty
        // text so that it counts as no category.
        e.Kategorien = g.name == ohneAngabe() ? QString() : g.name;
        QStringList namen = e.kategorienliste();
        if (namen.isEmpty())
            namen << ohneAngabe();
        // A name repeated within one combination adds that combination's sums only once.
        namen.removeDuplicates();
        for (const QString& n : namen) {
            // The case-folded name is the key, and the first spelling met becomes the shown name.
            // Example: "Arbeit" and "arbeit" sum into one line.
            const QString schluessel = n.toCaseFolded();
            if (!stelle.contains(schluessel)) {
                stelle.insert(schluessel, kategorien.size());
                kategorien.append({n, {}, {}});
            }
            kategorien[stelle.value(schluessel)].summe += g.summe;
        }
    }
    // SQL ordered the combinations, not the single names, so the names are sorted here, by the
    // locale.
    std::sort(kategorien.begin(), kategorien.end(), [](const Gruppensumme& a, const Gruppensumme& b) {
        return QString::localeAwareCompare(a.name, b.name) < 0;
    });
    return kategorien;
}

Ergebnis<QList<Kategoriezeile>> Verlaufsdatenbank::kategorien() const
{
    auto db = oeffnen(false);
    if (!db)
        return db.fehler();
    auto zeilen = db->abfrage(QStringLiteral("SELECT * FROM Kategorien ORDER BY Kategorie;"));
    if (!zeilen)
        return zeilen.fehler();
    QList<Kategoriezeile> liste;
    for (; !zeilen->eof(); (void)zeilen->naechsterDatensatz())
        liste.append({text(*zeilen, "Kategorie"), text(*zeilen, "Beschreibung")});
    return liste;
}

Erfolg Verlaufsdatenbank::kategorienamePruefen(const QString& name)
{
    // The comma is refused because names are stored joined with ", ". The length counts the
    // untrimmed name in QString characters, although the name is stored trimmed.
    if (name.trimmed().isEmpty())
        return Fehler{fehlernr::UngueltigesArgument,
                      QStringLiteral("Bitte geben Sie einen Namen für die Kategorie an.")};
    if (name.contains(u','))
        return Fehler{fehlernr::UngueltigesArgument,
                      QStringLiteral("Der Name einer Kategorie darf kein Komma enthalten.")};
    if (name.size() > 50)
        return Fehler{fehlernr::FeldZuKlein,
                      QStringLiteral("Der Name einer Kategorie darf höchstens 50 Zeichen lang sein.")};
    return {};
}

Erfolg Verlaufsdatenbank::einzelnAendern(const QString& sql, const Parameter& parameter,
                                         const QString& ohneTreffer) const
{
    // Changes open the database for writing and run inside a transaction.
    auto db = oeffnen(true);
    if (!db)
        return db.fehler();
    if (const Erfolg e = db->transaktionBeginnen(); !e)
        return e;
    const auto geaendert = db->ausfuehren(sql, parameter);
    // Any number of changed rows other than one rolls the change back. Zero rows, e.g. a category
    // deleted meanwhile, gives the ohneTreffer message.
    if (!geaendert || *geaendert != 1) {
        (void)db->transaktionVerwerfen();
        if (!geaendert)
            return geaendert.fehler();
        return Fehler{fehlernr::KeinAktuellerDatensatz, ohneTreffer};
    }
    return db->transaktionBestaetigen();
}

Erfolg Verlaufsdatenbank::kategorieAnlegen(const QString& name, const QString& beschreibung) const
{
    if (const Erfolg e = kategorienamePruefen(name); !e)
        return e;
    // An empty description is stored as Null. The insert passes no message for zero rows.
    const Erfolg e = einzelnAendern(QStringLiteral("INSERT INTO Kategorien (Kategorie, Beschreibung) VALUES (?, ?);"),
                                    {name.trimmed(), beschreibung.isEmpty() ? Wert() : Wert(beschreibung)}, {});
    // Only the duplicate-key error gets a German text naming the category; other errors pass
    // unchanged.
    if (!e && e.fehler().nummer == fehlernr::DoppelterSchluessel)
        return Fehler{e.fehler().nummer, QStringLiteral("Die Kategorie „%1“ gibt es schon.").arg(name.trimmed())};
    return e;
}

Erfolg Verlaufsdatenbank::kategorieBeschreiben(const QString& name, const QString& beschreibung) const
{
    return einzelnAendern(QStringLiteral("UPDATE Kategorien SET Beschreibung = ? WHERE Kategorie = ?;"),
                          {beschreibung.isEmpty() ? Wert() : Wert(beschreibung), name},
                          QStringLiteral("Die Kategorie „%1“ gibt es nicht mehr.").arg(name));
}

Erfolg Verlaufsdatenbank::kategorieLoeschen(const QString& name) const
{
    return einzelnAendern(QStringLiteral("DELETE * FROM Kategorien WHERE Kategorie = ?;"), {name},
                          QStringLiteral("Die Kategorie „%1“ gibt es nicht mehr.").arg(name));
}

Erfolg Verlaufsdatenbank::kommentarSetzen(double beginnzahl, const QString& kommentar) const
{
    // Beginn is matched against the exact stored date number, so beginnzahl must be the value read
    // from the row, not one recomputed from a QDateTime.
    return einzelnAendern(QStringLiteral("UPDATE Verbindungen SET Kommentar = ? WHERE Beginn = ?;"),
                          {kommentar.isEmpty() ? Wert() : Wert(kommentar), Wert::datumszahl(beginnzahl)},
                          QStringLiteral("Die Verbindung vom %1 ist nicht mehr gespeichert.")
                              .arg(datum::ausDatumszahl(beginnzahl).toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"))));
}

Erfolg Verlaufsdatenbank::kategorienSetzen(double beginnzahl, const QStringList& namen) const
{
    // Joining with ", " is the form kategorienliste splits again. An empty list stores Null.
    const QString verbunden = namen.join(QStringLiteral(", "));
    const Erfolg e =
        einzelnAendern(QStringLiteral("UPDATE Verbindungen SET Kategorien = ? WHERE Beginn = ?;"),
                       {verbunden.isEmpty() ? Wert() : Wert(verbunden), Wert::datumszahl(beginnzahl)},
                       QStringLiteral("Die Verbindung vom %1 ist nicht mehr gespeichert.")
                           .arg(datum::ausDatumszahl(beginnzahl).toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"))));
    // A too-long combination surfaces as FeldZuKlein and gets a message naming the 255-character
    // limit.
    if (!e && e.fehler().nummer == fehlernr::FeldZuKlein)
        return Fehler{e.fehler().nummer,
                      QStringLiteral("Die gewählten Kategorien sind zusammen länger als 255 Zeichen.")};
    return e;
}

} // namespace tarimon::verlauf
