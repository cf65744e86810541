/*
 * Turns rows of the Carrier, Tarifzonen and tariff-time tables into Carrierzeile, Tarifzone and
 * Tarifband values, and writes such values back as single INSERT statements. The readers go
 * through small field helpers that turn an absent or null column into an empty string, 0 or 0.0f,
 * so a row with missing columns still yields a value. Tarifstand and Verbindungsgrundgebühr are
 * assigned only when their column holds a value. Each writer passes its column names and values in
 * matching order to einfuegen. einfuegen puts the carrier column in front when a name is given and
 * binds each value to a "?" placeholder.
 */
#include "carrier-tool/Carrierzeilen.h"

#include "common/datenbank/Datenbank.h"

namespace tarimon::carrier {

namespace {

// Gives an empty QString only when the field is absent. Unlike the numeric helpers it does not
// test istNull, so a null field is read through text().
QString textfeld(const Datensatzgruppe& r, const QString& name)
{
    const auto w = r.feld(name);
    return w ? w->text() : QString();
}

// An absent or null field gives 0, so a caller cannot tell a stored 0 from a missing one.
int zahlfeld(const Datensatzgruppe& r, const QString& name)
{
    const auto w = r.feld(name);
    return w && !w->istNull() ? static_cast<int>(w->ganzzahl()) : 0;
}

// Like zahlfeld: an absent or null field gives 0.0f.
float singlefeld(const Datensatzgruppe& r, const QString& name)
{
    const auto w = r.feld(name);
    return w && !w->istNull() ? w->single() : 0.0f;
}

// Blank or whitespace-only text is stored as NULL rather than as an empty string. Other text is
// stored untrimmed, so " ab " stays " ab ".
Wert leerAlsNull(const QString& s)
{
    return s.trimmed().isEmpty() ? Wert() : Wert(s);
}

// Narrows to an unsigned 8-bit value for byte columns. By the usual conversion rules 256 becomes 0
// and -1 becomes 255.
Wert byte(int n)
{
    return Wert::byte(static_cast<std::uint8_t>(n));
}

// An INSERT of the given fields, "Carriername" first when there is a carrier.
Erfolg einfuegen(Datenbank& db, const QString& tabelle, const QString& carrier, QStringList felder,
                 std::vector<Wert> werte)
{
    // felder and werte are taken by value, so this prepend leaves the caller's lists alone. Both
    // must have the same length, because the column list and the placeholders are built from
    // different lists.
    if (!carrier.isEmpty()) {
        felder.prepend(QStringLiteral("Carriername"));
        werte.insert(werte.begin(), Wert(carrier));
    }
    // One "?" per value. Values are bound by position through Parameter, so their order must match
    // felder.
    QStringList platz;
    Parameter p;
    for (const Wert& w : werte) {
        platz << QStringLiteral("?");
        p.dazu(w);
    }
    // Table and column names are pasted into the text inside brackets; only the values are
    // parameters. For example, table Carrier, carrier "X" and fields A and B give "INSERT INTO
    // [Carrier] ([Carriername], [A], [B]) VALUES (?, ?, ?);".
    auto r = db.ausfuehren(QStringLiteral("INSERT INTO [%1] ([%2]) VALUES (%3);")
                               .arg(tabelle, felder.join(QStringLiteral("], [")), platz.join(QStringLiteral(", "))),
                           p);
    // Only the error is passed on; anything else the statement returns is dropped.
    if (!r)
        return r.fehler();
    return {};
}

} // namespace

// The "E-Mail" column feeds EMail. Tarifstand keeps only the date part of datum() and is left
// untouched when the field is null or absent.
Carrierzeile carrierzeileLesen(const Datensatzgruppe& r)
{
    Carrierzeile c;
    c.Carriername = textfeld(r, QStringLiteral("Carriername"));
    c.Netzkennzahl = textfeld(r, QStringLiteral("Netzkennzahl"));
    c.Beschreibung = textfeld(r, QStringLiteral("Beschreibung"));
    c.Servicetelefon = textfeld(r, QStringLiteral("Servicetelefon"));
    c.EMail = textfeld(r, QStringLiteral("E-Mail"));
    c.Webseite = textfeld(r, QStringLiteral("Webseite"));
    if (const auto d = r.feld(QStringLiteral("Tarifstand")); d && !d->istNull())
        c.Tarifstand = d->datum().date();
    return c;
}

// The zone's name comes from the Tarifzone column, and the byte columns are read as ints through
// zahlfeld.
Tarifzone zoneLesen(const Datensatzgruppe& r)
{
    Tarifzone t;
    t.name = textfeld(r, QStringLiteral("Tarifzone"));
    t.Tariftyp = zahlfeld(r, QStringLiteral("Tariftyp"));
    t.Abrechnungsart = zahlfeld(r, QStringLiteral("Abrechnungsart"));
    t.BeginnSekundenGenau = singlefeld(r, QStringLiteral("BeginnSekundenGenau"));
    t.SchritteSekundenGenau = singlefeld(r, QStringLiteral("SchritteSekundenGenau"));
    if (const auto g = r.feld(QStringLiteral("Verbindungsgrundgebühr")); g && !g->istNull())
        t.Verbindungsgrundgebuehr = g->geld();
    t.FeiertageWieWochenenden = zahlfeld(r, QStringLiteral("FeiertageWieWochenenden"));
    t.CallByCall = zahlfeld(r, QStringLiteral("CallByCall"));
    t.Preselection = zahlfeld(r, QStringLiteral("Preselection"));
    t.DirectAccess = zahlfeld(r, QStringLiteral("DirectAccess"));
    return t;
}

// A null or absent Gebühren gives a default Geld, whereas a zone's base fee stays unset in that
// case.
Tarifband bandLesen(const Datensatzgruppe& r)
{
    Tarifband b;
    b.Tarifzeit = textfeld(r, QStringLiteral("Tarifzeit"));
    b.Tarifzone = textfeld(r, QStringLiteral("Tarifzone"));
    b.Beginn = zahlfeld(r, QStringLiteral("Beginn"));
    b.Ende = zahlfeld(r, QStringLiteral("Ende"));
    const auto g = r.feld(QStringLiteral("Gebühren"));
    b.Gebuehren = g && !g->istNull() ? g->geld() : Geld();
    b.Zeiteinheit = singlefeld(r, QStringLiteral("Zeiteinheit"));
    return b;
}

// The carrier's own name fills Carriername, so the column is written whenever that name is
// non-empty. Tarifstand is passed as it is, not through leerAlsNull.
Erfolg carrierzeileEinfuegen(Datenbank& db, const Carrierzeile& c)
{
    return einfuegen(db, QStringLiteral("Carrier"), c.Carriername,
                     {QStringLiteral("Netzkennzahl"), QStringLiteral("Beschreibung"), QStringLiteral("Servicetelefon"),
                      QStringLiteral("E-Mail"), QStringLiteral("Webseite"), QStringLiteral("Tarifstand")},
                     {leerAlsNull(c.Netzkennzahl), leerAlsNull(c.Beschreibung), leerAlsNull(c.Servicetelefon),
                      leerAlsNull(c.EMail), leerAlsNull(c.Webseite), Wert(c.Tarifstand)});
}

// An empty carrier leaves out the Carriername column, as the tariff file needs. The zone name is
// written as given, and a missing base fee becomes a null Wert.
Erfolg zoneEinfuegen(Datenbank& db, const QString& carrier, const Tarifzone& z)
{
    return einfuegen(db, QStringLiteral("Tarifzonen"), carrier,
                     {QStringLiteral("Tarifzone"), QStringLiteral("Tariftyp"), QStringLiteral("Abrechnungsart"),
                      QStringLiteral("BeginnSekundenGenau"), QStringLiteral("SchritteSekundenGenau"),
                      QStringLiteral("Verbindungsgrundgebühr"), QStringLiteral("FeiertageWieWochenenden"),
                      QStringLiteral("CallByCall"), QStringLiteral("Preselection"), QStringLiteral("DirectAccess")},
                     {z.name, byte(z.Tariftyp), byte(z.Abrechnungsart), z.BeginnSekundenGenau, z.SchritteSekundenGenau,
                      z.Verbindungsgrundgebuehr ? Wert(*z.Verbindungsgrundgebuehr) : Wert(),
                      byte(z.FeiertageWieWochenenden), byte(z.CallByCall), byte(z.Preselection), byte(z.DirectAccess)});
}

// The table is chosen from the day type through tarifzeitentabelle. A blank Tarifzeit is stored as
// NULL, Tarifzone is written as given, and Beginn and Ende go in as bytes.
Erfolg bandEinfuegen(Datenbank& db, const QString& carrier, Tagart art, const Tarifband& b)
{
    return einfuegen(db, tarifzeitentabelle(art), carrier,
                     {QStringLiteral("Tarifzeit"), QStringLiteral("Tarifzone"), QStringLiteral("Beginn"),
                      QStringLiteral("Ende"), QStringLiteral("Gebühren"), QStringLiteral("Zeiteinheit")},
                     {leerAlsNull(b.Tarifzeit), b.Tarifzone, byte(b.Beginn), byte(b.Ende), b.Gebuehren, b.Zeiteinheit});
}

} // namespace tarimon::carrier
