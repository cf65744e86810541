// The Internet tariffs in the database files.
#include "service/tariffs/InternettarifdatenDatenbank.h"

#include "common/datenbank/Datenbank.h"
#include "common/datenbank/Datenbankfehler.h"

#include <QStringList>

namespace tarimon::tarife {

namespace {

// The column list shared by provider() and providerMitAbrechnungszeitraum(), so both queries
// return every column providerLesen reads. A name read there but missing from this list makes the
// read fail with the record set's error rather than yield a default.
const QString ProviderFelder = QStringLiteral(
    "[Providername], [Freisekunden], [Übrig], [FreisekundenSekundengenau], [Abschlusstag], "
    "[NächsterAbschlusstermin], [Verbindungsentgelt], [Maximalgebühr], [Grundgebühr], [EnthältTelefongebühren], "
    "[Flatrate], [FeiertageWieWochenenden], [DatenvolumenZeitraumKontingentBytes], "
    "[DatenvolumenZeitraumAngefallenBytes], [DatenvolumenEinheitPreis], [DatenvolumenEinheitBytes], "
    "[DatenvolumenUmfang], [DatenvolumenBasis], [DatenvolumenAufrunden], [Nutzbarkeit]");

// Reads the fields of the current row; Null stays Null where it has a meaning.
class Zeilenleser {
public:
    // Holds a reference to the record set and reads only its current row, so it must not outlive
    // the set or be kept across a move to the next row.
    explicit Zeilenleser(const Datensatzgruppe& satz) : m_satz(satz) {}

    // On a read error, only the first error is kept and an empty Wert is returned. Reading
    // continues through the remaining fields, and the caller checks fehler() once at the end
    // instead of after each field.
    Wert wert(const char* feld)
    {
        auto w = m_satz.feld(QString::fromUtf8(feld));
        if (!w.ok()) {
            if (!m_fehler)
                m_fehler = w.fehler();
            return {};
        }
        return *w;
    }
    std::optional<std::int32_t> ganzzahl(const char* feld)
    {
        const Wert w = wert(feld);
        // A Null column becomes nullopt so "not set" stays distinct from 0; any other value is
        // narrowed to 32 bits by the cast.
        return w.istNull() ? std::nullopt : std::optional<std::int32_t>(static_cast<std::int32_t>(w.ganzzahl()));
    }
    std::optional<Geld> geld(const char* feld)
    {
        const Wert w = wert(feld);
        return w.istNull() ? std::nullopt : std::optional<Geld>(w.geld());
    }
    std::optional<float> single(const char* feld)
    {
        const Wert w = wert(feld);
        return w.istNull() ? std::nullopt : std::optional<float>(w.single());
    }
    std::optional<QDate> datum(const char* feld)
    {
        const Wert w = wert(feld);
        // The column is read as a date-time and only its date part is kept, so any time of day
        // stored with it is dropped.
        return w.istNull() ? std::nullopt : std::optional<QDate>(w.datum().date());
    }
    // Unlike the other readers this returns a plain bool, so Null cannot be told apart here.
    bool wahr(const char* feld) { return wert(feld).wahr(); }
    const std::optional<Fehler>& fehler() const { return m_fehler; }

private:
    const Datensatzgruppe& m_satz;
    std::optional<Fehler> m_fehler;
};

// Fills one Providerzeile from the current row, then checks the collected error once. If any field
// failed, the partly filled row is discarded and only the first error is returned.
Ergebnis<Providerzeile> providerLesen(const Datensatzgruppe& satz)
{
    Zeilenleser l(satz);
    Providerzeile p;
    p.Providername = l.wert("Providername").text();
    p.Freisekunden = l.ganzzahl("Freisekunden");
    p.Übrig = l.ganzzahl("Übrig");
    p.FreisekundenSekundengenau = l.wahr("FreisekundenSekundengenau");
    p.Abschlusstag = l.ganzzahl("Abschlusstag");
    p.NächsterAbschlusstermin = l.datum("NächsterAbschlusstermin");
    p.Verbindungsentgelt = l.geld("Verbindungsentgelt");
    p.Maximalgebühr = l.geld("Maximalgebühr");
    p.Grundgebühr = l.geld("Grundgebühr");
    // Here, and for FeiertageWieWochenenden and Nutzbarkeit, Null has no meaning of its own and
    // reads as 0.
    p.EnthältTelefongebühren = l.ganzzahl("EnthältTelefongebühren").value_or(0);
    p.Flatrate = l.wahr("Flatrate");
    p.FeiertageWieWochenenden = l.ganzzahl("FeiertageWieWochenenden").value_or(0);
    p.DatenvolumenZeitraumKontingentBytes = l.geld("DatenvolumenZeitraumKontingentBytes");
    p.DatenvolumenZeitraumAngefallenBytes = l.geld("DatenvolumenZeitraumAngefallenBytes");
    p.DatenvolumenEinheitPreis = l.single("DatenvolumenEinheitPreis");
    p.DatenvolumenEinheitBytes = l.geld("DatenvolumenEinheitBytes");
    p.DatenvolumenUmfang = l.ganzzahl("DatenvolumenUmfang");
    p.DatenvolumenBasis = l.ganzzahl("DatenvolumenBasis");
    p.DatenvolumenAufrunden = l.geld("DatenvolumenAufrunden");
    p.Nutzbarkeit = l.ganzzahl("Nutzbarkeit").value_or(0);
    if (l.fehler())
        return *l.fehler();
    return p;
}

} // namespace

// Only the paths, password and options are stored; each method opens its own database for the
// call, so no connection is held between calls.
InternettarifdatenDatenbank::InternettarifdatenDatenbank(QString tarifdatenbank, QString verbindungsdatenbank,
                                                         QString verbindungsKennwort, Datenbankoptionen optionen)
    : m_tarifdatenbank(std::move(tarifdatenbank)), m_verbindungsdatenbank(std::move(verbindungsdatenbank)),
      m_verbindungsKennwort(std::move(verbindungsKennwort)), m_optionen(std::move(optionen))
{
}

// An unknown name gives an empty optional, not an error, so the caller can tell a missing Provider
// row from a failed query. Only the first matching row is read.
Ergebnis<std::optional<Providerzeile>> InternettarifdatenDatenbank::provider(const QString& name)
{
    auto db = Datenbank::oeffnen(m_tarifdatenbank, Oeffnungsart::NurLesen, {}, m_optionen);
    if (!db.ok())
        return db.fehler();
    auto satz = db->abfrage(QStringLiteral("SELECT ") + ProviderFelder +
                                QStringLiteral(" FROM [Provider] WHERE [Providername]=?;"),
                            {name});
    if (!satz.ok())
        return satz.fehler();
    if (satz->eof())
        return std::optional<Providerzeile>();
    auto zeile = providerLesen(*satz);
    if (!zeile.ok())
        return zeile.fehler();
    return std::optional<Providerzeile>(std::move(*zeile));
}

// Tariftage::Wochenenden selects the weekend table; any other value selects the working-day table.
// The band must satisfy Beginn <= stunde < Ende: for stunde 18, a band 18–24 matches and a band
// 8–18 does not. Only the first matching row is read; none gives an empty optional.
Ergebnis<std::optional<Providerband>> InternettarifdatenDatenbank::providerband(Tariftage tage, const QString& name,
                                                                                int stunde)
{
    auto db = Datenbank::oeffnen(m_tarifdatenbank, Oeffnungsart::NurLesen, {}, m_optionen);
    if (!db.ok())
        return db.fehler();
    const QString tabelle = tage == Tariftage::Wochenenden ? QStringLiteral("[Providertarife Wochenenden]")
                                                           : QStringLiteral("[Providertarife Werktage]");
    auto satz = db->abfrage(QStringLiteral("SELECT [Beginn], [Ende], [Gebühren], [Abrechnungstakt], [Zeiteinheit] "
                                           "FROM ") +
                                tabelle + QStringLiteral(" WHERE ([Providername]=?) AND ([Beginn]<=? AND [Ende]>?);"),
                            {name, stunde, stunde});
    if (!satz.ok())
        return satz.fehler();
    if (satz->eof())
        return std::optional<Providerband>();
    Zeilenleser l(*satz);
    Providerband b;
    // Beginn, Ende and Gebühren fall back to 0 when Null, while Zeiteinheit and Abrechnungstakt
    // keep Null as nullopt.
    b.Beginn = l.ganzzahl("Beginn").value_or(0);
    b.Ende = l.ganzzahl("Ende").value_or(0);
    b.Gebühren = l.geld("Gebühren").value_or(Geld());
    b.Zeiteinheit = l.ganzzahl("Zeiteinheit");
    b.Abrechnungstakt = l.single("Abrechnungstakt");
    if (l.fehler())
        return *l.fehler();
    return std::optional<Providerband>(b);
}

// Returns, sorted by name, each provider with free seconds or a next billing date set. The first
// read or advance error returns that error and drops the rows already collected.
Ergebnis<QList<Providerzeile>> InternettarifdatenDatenbank::providerMitAbrechnungszeitraum()
{
    auto db = Datenbank::oeffnen(m_tarifdatenbank, Oeffnungsart::NurLesen, {}, m_optionen);
    if (!db.ok())
        return db.fehler();
    auto satz = db->abfrage(QStringLiteral("SELECT ") + ProviderFelder +
                            QStringLiteral(" FROM [Provider] WHERE ([Freisekunden] Is Not Null) OR "
                                           "([NächsterAbschlusstermin] Is Not Null) ORDER BY [Providername];"));
    if (!satz.ok())
        return satz.fehler();
    QList<Providerzeile> liste;
    while (!satz->eof()) {
        auto zeile = providerLesen(*satz);
        if (!zeile.ok())
            return zeile.fehler();
        liste.append(std::move(*zeile));
        // The row is taken before advancing, because providerLesen reads the current row only.
        const Erfolg weiter = satz->naechsterDatensatz();
        if (!weiter.ok())
            return weiter.fehler();
    }
    return liste;
}

// Builds the SET clause only from the fields the change carries. Each placeholder's value is
// appended in the same order, and the name goes last for the WHERE placeholder, so the two
// sequences must stay aligned when fields are added.
Erfolg InternettarifdatenDatenbank::providerFortschreiben(const QString& name, const Providerfortschreibung& aenderung)
{
    QStringList setzen;
    Parameter werte;
    if (aenderung.Abschlusstag) {
        setzen << QStringLiteral("[Abschlusstag]=?");
        // The day is written as a single byte.
        werte.dazu(Wert::byte(static_cast<std::uint8_t>(*aenderung.Abschlusstag)));
    }
    if (aenderung.NächsterAbschlusstermin) {
        setzen << QStringLiteral("[NächsterAbschlusstermin]=?");
        werte.dazu(*aenderung.NächsterAbschlusstermin);
    }
    if (aenderung.Übrig) {
        setzen << QStringLiteral("[Übrig]=?");
        werte.dazu(static_cast<int>(*aenderung.Übrig));
    }
    if (aenderung.DatenvolumenZeitraumAngefallenBytes) {
        setzen << QStringLiteral("[DatenvolumenZeitraumAngefallenBytes]=?");
        werte.dazu(*aenderung.DatenvolumenZeitraumAngefallenBytes);
    }
    // With nothing to change, success is returned without opening the database for writing.
    if (setzen.isEmpty())
        return {};
    werte.dazu(name);

    auto db = Datenbank::oeffnen(m_tarifdatenbank, Oeffnungsart::Schreiben, {}, m_optionen);
    if (!db.ok())
        return db.fehler();
    const auto geaendert = db->ausfuehren(QStringLiteral("UPDATE [Provider] SET ") + setzen.join(QStringLiteral(", ")) +
                                              QStringLiteral(" WHERE [Providername]=?;"),
                                          werte);
    if (!geaendert.ok())
        return geaendert.fehler();
    // An update that matched no row, for example when no Provider row has this name, is reported
    // as KeinAktuellerDatensatz instead of success.
    if (*geaendert == 0)
        return datenbankfehler::fehler(fehlernr::KeinAktuellerDatensatz);
    return {};
}

// Sums the provider fees of the provider's connections that began on or after `ab`. Without a
// connection database the sum is 0, and no error is returned.
Ergebnis<Geld> InternettarifdatenDatenbank::providergebuehrenSeit(const QString& name, const QDate& ab)
{
    if (m_verbindungsdatenbank.isEmpty())
        return Geld();
    auto db = Datenbank::oeffnen(m_verbindungsdatenbank, Oeffnungsart::NurLesen, m_verbindungsKennwort, m_optionen);
    if (!db.ok())
        return db.fehler();
    const auto summe = db->wert(QStringLiteral("SELECT Sum([Providergebühren]) AS Geldsumme FROM [Verbindungen] "
                                               "WHERE ([Provider]=?) AND ([Beginn]>=?);"),
                                {name, ab});
    if (!summe.ok())
        return summe.fehler();
    return summe->geld(); // Null reads as 0
}

// Volumenumfang::Empfangen sums received bytes and Gesendet sums sent bytes; any other value sums
// the total column. The byte sum is returned as Geld. Without a connection database it is 0.
Ergebnis<Geld> InternettarifdatenDatenbank::datenvolumenSeit(const QString& name, const QDate& ab, Volumenumfang umfang)
{
    if (m_verbindungsdatenbank.isEmpty())
        return Geld();
    auto db = Datenbank::oeffnen(m_verbindungsdatenbank, Oeffnungsart::NurLesen, m_verbindungsKennwort, m_optionen);
    if (!db.ok())
        return db.fehler();
    const QString feld = umfang == Volumenumfang::Empfangen  ? QStringLiteral("[DatenEmpfangen]")
                         : umfang == Volumenumfang::Gesendet ? QStringLiteral("[DatenGesendet]")
                                                             : QStringLiteral("[DatenGesamt]");
    const auto summe = db->wert(QStringLiteral("SELECT Sum(") + feld +
                                    QStringLiteral(") AS Volumensumme FROM [Verbindungen] WHERE ([Provider]=?) AND "
                                                   "([Beginn]>=?);"),
                                {name, ab});
    if (!summe.ok())
        return summe.fehler();
    return summe->geld();
}

// Sums the duration of all of the provider's connections, with no date limit. Unlike the other
// sums, both a missing connection database and a Null sum (no connections) give an empty optional
// rather than 0.
Ergebnis<std::optional<std::int64_t>> InternettarifdatenDatenbank::dauersumme(const QString& name)
{
    if (m_verbindungsdatenbank.isEmpty())
        return std::optional<std::int64_t>();
    auto db = Datenbank::oeffnen(m_verbindungsdatenbank, Oeffnungsart::NurLesen, m_verbindungsKennwort, m_optionen);
    if (!db.ok())
        return db.fehler();
    const auto summe =
        db->wert(QStringLiteral("SELECT Sum(Dauer) AS [Dauersumme] FROM Verbindungen WHERE (Provider=?);"), {name});
    if (!summe.ok())
        return summe.fehler();
    // Null is checked before reading, so "no connections" is not reported as a duration of 0.
    if (summe->istNull())
        return std::optional<std::int64_t>();
    return std::optional<std::int64_t>(summe->ganzzahl());
}

// Unlike the readers, a missing connection database is an error here (DatenbankNichtGefunden), so
// a write is never silently skipped.
Erfolg InternettarifdatenDatenbank::grundgebuehrEintragen(const Grundgebuehrzeile& zeile)
{
    if (m_verbindungsdatenbank.isEmpty())
        return datenbankfehler::fehler(fehlernr::DatenbankNichtGefunden);
    auto db = Datenbank::oeffnen(m_verbindungsdatenbank, Oeffnungsart::Schreiben, m_verbindungsKennwort, m_optionen);
    if (!db.ok())
        return db.fehler();
    // Only these five columns are filled; every other column of the new Verbindungen row is left
    // to the table's defaults.
    const auto eingefuegt =
        db->ausfuehren(QStringLiteral("INSERT INTO [Verbindungen] ([Beginn], [Provider], [Providergebühren], "
                                      "[Gebühren], [Tarif]) VALUES (?, ?, ?, ?, ?);"),
                       {zeile.Beginn, zeile.Provider, zeile.Providergebühren, zeile.Gebühren, zeile.Tarif});
    if (!eingefuegt.ok())
        return eingefuegt.fehler();
    return {};
}

// Looks up a connection by its exact Beginn time and reads the first match into a
// Grundgebuehrzeile. A missing connection database or no match both give an empty optional.
Ergebnis<std::optional<Grundgebuehrzeile>> InternettarifdatenDatenbank::verbindungMitBeginn(const QDateTime& beginn)
{
    if (m_verbindungsdatenbank.isEmpty())
        return std::optional<Grundgebuehrzeile>();
    auto db = Datenbank::oeffnen(m_verbindungsdatenbank, Oeffnungsart::NurLesen, m_verbindungsKennwort, m_optionen);
    if (!db.ok())
        return db.fehler();
    auto satz = db->abfrage(QStringLiteral("SELECT [Beginn], [Provider], [Providergebühren], [Gebühren], [Tarif] "
                                           "FROM [Verbindungen] WHERE [Beginn]=?;"),
                            {beginn});
    if (!satz.ok())
        return satz.fehler();
    if (satz->eof())
        return std::optional<Grundgebuehrzeile>();
    Zeilenleser l(*satz);
    Grundgebuehrzeile g;
    // Beginn is read as the full value, not cut to its date as in the datum() reader, so the exact
    // time is kept.
    g.Beginn = l.wert("Beginn").datum();
    g.Provider = l.wert("Provider").text();
    // Null fees read as 0 here, while Provider and Tarif are taken as text.
    g.Providergebühren = l.geld("Providergebühren").value_or(Geld());
    g.Gebühren = l.geld("Gebühren").value_or(Geld());
    g.Tarif = l.wert("Tarif").text();
    if (l.fehler())
        return *l.fehler();
    return std::optional<Grundgebuehrzeile>(std::move(g));
}

} // namespace tarimon::tarife
