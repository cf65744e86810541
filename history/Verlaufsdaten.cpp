/*
 * Implements the record helpers: splitting a connection's stored category text into names, adding
 * up sums, and looking up each column's database field and title in one table indexed by Spalte.
 */
#include "history/Verlaufsdaten.h"

namespace tarimon::verlauf {

QStringList Verbindungseintrag::kategorienliste() const
{
    // The summary joins the names with ", "; a name never holds that pair.
    QStringList namen;
    // Example: "Arbeit, , Privat" gives "Arbeit" and "Privat"; the empty part is dropped by the
    // split, parts of blanks only by the check, and kept names are not trimmed.
    for (const QString& n : Kategorien.split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
        if (!n.trimmed().isEmpty())
            namen << n;
    }
    return namen;
}

Summe& Summe::operator+=(const Summe& s)
{
    anzahl += s.anzahl;
    dauer += s.dauer;
    einheiten += s.einheiten;
    telefon = telefon + s.telefon;
    provider = provider + s.provider;
    gesamt = gesamt + s.gesamt;
    daten = daten + s.daten;
    return *this;
}

namespace {

struct Spaltenangabe {
    const char* feld;
    const char* titel;
};

// In the order of Spalte.
constexpr Spaltenangabe Spalten[Spaltenanzahl] = {
    {"Beginn", "Beginn"},
    {"Dauer", "Dauer"},
    {"Verbindung", "Verbindung"},
    {"Tarifzone", "Tarifzone"},
    {"Tarif", "Tarif"},
    {"Einheiten", "Einheiten"},
    {"Telefongebühren", "Telefongebühren"},
    {"Providergebühren", "Providergebühren"},
    {"Gebühren", "Gesamt"},
    {"DatenGesamt", "Datenvolumen"},
    {"Kategorien", "Kategorien"},
    {"Kommentar", "Kommentar"},
};

} // namespace

QString feldname(Spalte spalte)
{
    // The cast indexes the table directly, so the enumerators must keep the values 0 to
    // Spaltenanzahl − 1 in the table's order.
    return QString::fromUtf8(Spalten[static_cast<int>(spalte)].feld);
}

QString spaltentitel(Spalte spalte)
{
    return QString::fromUtf8(Spalten[static_cast<int>(spalte)].titel);
}

QString ohneAngabe()
{
    return QStringLiteral("(ohne)");
}

} // namespace tarimon::verlauf
