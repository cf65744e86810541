// Real database files for the Internet-tariff tests.
#include "Tarifdateien.h"

#include "common/datenbank/Datenbank.h"
#include "service/database/Datenbankbauer.h"
#include "service/database/Datenbanklayouts.h"

#include <QDir>
#include <QLocale>

namespace tarimon::tarife::test {

namespace {

// Creates the folder and any missing parents, then returns the path unchanged so the constructor
// can use it in its initializer list; the result of mkpath is not checked.
QString ordner(const QString& pfad)
{
    QDir().mkpath(pfad);
    return pfad;
}

// An empty optional becomes a null Wert and a filled one becomes a Wert of its contained value, so
// absent fields reach the table as NULL.
template <typename T> Wert oderNull(const std::optional<T>& wert)
{
    return wert ? Wert(*wert) : Wert();
}

// Opens the file anew for each statement and runs it with the bound parameters. It returns the
// first error, from opening or from executing; the affected-row count is discarded.
Erfolg ausfuehren(const QString& datei, const QString& sql, const Parameter& parameter)
{
    auto db = Datenbank::oeffnen(datei);
    if (!db.ok())
        return db.fehler();
    const auto n = db->ausfuehren(sql, parameter);
    if (!n.ok())
        return n.fehler();
    return {};
}

} // namespace

// Members are initialized in their declaration order in the header: profil, uhr, dialoge,
// programmordner, datenordner, speicher, einstellungen, umgebung. That order is what lets
// einstellungen use programmordner, and lets umgebung hold dialoge, uhr and einstellungen once
// they exist. Both folders are created here, before any builder runs. The connection database path
// is the data folder joined with datenbank::Verbindungsdatei.
Tarifdateien::Tarifdateien()
    : programmordner(ordner(profil.pfad(QStringLiteral("programm/")))),
      datenordner(ordner(profil.pfad(QStringLiteral("daten/")))),
      speicher(profil.pfad(QStringLiteral("einstellungen.db"))),
      einstellungen(
          speicher, QString(),
          Einstellungen::Umgebung{programmordner, QLocale(QLocale::German, QLocale::Germany), Land::Deutschland}),
      umgebung{dialoge,
               uhr,
               einstellungen,
               Land::Deutschland,
               programmordner,
               datenordner,
               datenordner + QString::fromLatin1(datenbank::Verbindungsdatei),
               QString(),
               {}}
{
}

// Builds the tariff database first and the connection database second. It stops at the first
// builder that fails and copies that error's description into fehler.
bool Tarifdateien::bauen()
{
    datenbank::Datenbankbauer bauer(umgebung);
    if (const Erfolg e = bauer.BuildProviderDB2000(); !e.ok()) {
        fehler = e.fehler().beschreibung;
        return false;
    }
    // The path goes through a local copy, so whatever BuildNewDB does with its argument leaves
    // umgebung.verbindungsdatenbank as it was.
    QString pfad = umgebung.verbindungsdatenbank;
    if (const Erfolg e = bauer.BuildNewDB(pfad, false); !e.ok()) {
        fehler = e.fehler().beschreibung;
        return false;
    }
    return true;
}

// Builds twenty parameters whose order must match the column list below one for one. Optional
// fields become NULL. Enum and flag fields are stored as bytes, Freisekunden and Übrig as int, and
// DatenvolumenBasis as a 16-bit integer.
Erfolg providerEinfuegen(const QString& tarifdatenbank, const Providerzeile& p)
{
    Parameter werte;
    werte.dazu(p.Providername)
        .dazu(p.Freisekunden ? Wert(static_cast<int>(*p.Freisekunden)) : Wert())
        .dazu(p.Übrig ? Wert(static_cast<int>(*p.Übrig)) : Wert())
        .dazu(p.FreisekundenSekundengenau)
        .dazu(p.Abschlusstag ? Wert::byte(static_cast<std::uint8_t>(*p.Abschlusstag)) : Wert())
        .dazu(oderNull(p.NächsterAbschlusstermin))
        .dazu(oderNull(p.Verbindungsentgelt))
        .dazu(oderNull(p.Maximalgebühr))
        .dazu(oderNull(p.Grundgebühr))
        .dazu(Wert::byte(static_cast<std::uint8_t>(p.EnthältTelefongebühren)))
        .dazu(p.Flatrate)
        .dazu(Wert::byte(static_cast<std::uint8_t>(p.FeiertageWieWochenenden)))
        .dazu(oderNull(p.DatenvolumenZeitraumKontingentBytes))
        .dazu(oderNull(p.DatenvolumenZeitraumAngefallenBytes))
        .dazu(oderNull(p.DatenvolumenEinheitPreis))
        .dazu(oderNull(p.DatenvolumenEinheitBytes))
        .dazu(p.DatenvolumenUmfang ? Wert::byte(static_cast<std::uint8_t>(*p.DatenvolumenUmfang)) : Wert())
        .dazu(p.DatenvolumenBasis ? Wert::integer(static_cast<std::int16_t>(*p.DatenvolumenBasis)) : Wert())
        .dazu(oderNull(p.DatenvolumenAufrunden))
        .dazu(Wert::byte(static_cast<std::uint8_t>(p.Nutzbarkeit)));
    // Twenty columns and twenty placeholders; a column added on one side only would shift every
    // later value.
    return ausfuehren(
        tarifdatenbank,
        QStringLiteral("INSERT INTO [Provider] ([Providername], [Freisekunden], [Übrig], [FreisekundenSekundengenau], "
                       "[Abschlusstag], [NächsterAbschlusstermin], [Verbindungsentgelt], [Maximalgebühr], "
                       "[Grundgebühr], [EnthältTelefongebühren], [Flatrate], [FeiertageWieWochenenden], "
                       "[DatenvolumenZeitraumKontingentBytes], [DatenvolumenZeitraumAngefallenBytes], "
                       "[DatenvolumenEinheitPreis], [DatenvolumenEinheitBytes], [DatenvolumenUmfang], "
                       "[DatenvolumenBasis], [DatenvolumenAufrunden], [Nutzbarkeit]) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);"),
        werte);
}

// Only Tariftage::Wochenenden selects the weekend table; every other value writes into the weekday
// table. Beginn and Ende are narrowed to bytes, and an absent Zeiteinheit or Abrechnungstakt is
// written as NULL.
Erfolg bandEinfuegen(const QString& tarifdatenbank, Tariftage tage, const QString& name, const Providerband& band)
{
    const QString tabelle = tage == Tariftage::Wochenenden ? QStringLiteral("[Providertarife Wochenenden]")
                                                           : QStringLiteral("[Providertarife Werktage]");
    return ausfuehren(tarifdatenbank,
                      QStringLiteral("INSERT INTO ") + tabelle +
                          QStringLiteral(" ([Providername], [Beginn], [Ende], [Gebühren], [Zeiteinheit], "
                                         "[Abrechnungstakt]) VALUES (?, ?, ?, ?, ?, ?);"),
                      {name, Wert::byte(static_cast<std::uint8_t>(band.Beginn)),
                       Wert::byte(static_cast<std::uint8_t>(band.Ende)), band.Gebühren,
                       band.Zeiteinheit ? Wert(static_cast<int>(*band.Zeiteinheit)) : Wert(),
                       oderNull(band.Abrechnungstakt)});
}

// Ende is derived as Beginn plus Dauer seconds; for example, 10:00:00 with Dauer 90 gives
// 10:01:30. DatenGesamt is DatenGesendet plus DatenEmpfangen, and an empty Tarif is stored as
// NULL.
Erfolg Tarifdateien::verbindungEinfuegen(const Verbindungszeile& v)
{
    return ausfuehren(verbindungsdatenbank(),
                      QStringLiteral("INSERT INTO [Verbindungen] ([Beginn], [Ende], [Dauer], [Gebühren], [Provider], "
                                     "[Providergebühren], [DatenGesendet], [DatenEmpfangen], [DatenGesamt], [Tarif]) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?);"),
                      {v.Beginn, v.Beginn.addSecs(v.Dauer), static_cast<int>(v.Dauer), v.Gebühren, v.Provider,
                       v.Providergebühren, v.DatenGesendet, v.DatenEmpfangen, v.DatenGesendet + v.DatenEmpfangen,
                       v.Tarif.isEmpty() ? Wert() : Wert(v.Tarif)});
}

} // namespace tarimon::tarife::test
