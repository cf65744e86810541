/*
 * Reads a tariff-file database into a Tarifdateiinhalt and writes Carriertarife out as a new one.
 * lesen opens the file read-only and takes the optional TRVersion property, the first Carrier row,
 * every zone, and the bands of both day types sorted by Beginn. Query failures come back as
 * fehlernr::UnbekanntesFormat. schreiben builds the layout's tables, rows and properties in a
 * temporary file, compacts it into a second temporary file and hands that file to the replacement
 * step. Two Aufraeumen objects try to remove both temporary paths when schreiben returns.
 */
#include "carrier-tool/Tarifdatei.h"

#include "carrier-tool/Carrierzeilen.h"
#include "common/datenbank/Datenbank.h"
#include "service/database/Dateiersatz.h"
#include "service/database/Datenbanklayouts.h"

#include <QFile>

namespace tarimon::carrier {

using datenbank::Datenbanklayouts;

namespace {

// Keeps the cause's text but replaces its number, so any query failure reads as an unknown format.
Fehler ungueltig(const Fehler& ursache)
{
    return Fehler{fehlernr::UnbekanntesFormat, ursache.beschreibung};
}

Ergebnis<std::vector<Tarifband>> baenderLesen(Datenbank& db, Tagart art)
{
    // The table name comes from the day type, and the rows are sorted by Beginn.
    auto r = db.abfrage(QStringLiteral("SELECT * FROM [%1] ORDER BY Beginn;").arg(tarifzeitentabelle(art)));
    if (!r)
        return ungueltig(r.fehler());
    std::vector<Tarifband> baender;
    // The result of naechsterDatensatz is ignored; the loop ends on eof.
    for (; !r->eof(); (void)r->naechsterDatensatz())
        baender.push_back(bandLesen(*r));
    return baender;
}

// Removes a temporary file on every way out that did not hand it on.
class Aufraeumen {
public:
    explicit Aufraeumen(QString pfad) : m_pfad(std::move(pfad)) {}
    // An empty path means there is nothing to remove. Copying is deleted so that one path is not
    // removed twice.
    ~Aufraeumen()
    {
        if (!m_pfad.isEmpty())
            QFile::remove(m_pfad);
    }
    Aufraeumen(const Aufraeumen&) = delete;
    Aufraeumen& operator=(const Aufraeumen&) = delete;

private:
    QString m_pfad;
};

// Writes the Carrier row first, then the zones, then the weekday and weekend bands. The first
// insert that fails is returned, and the rows before it stay in the file. Zones and bands get an
// empty carrier, so no Carriername column is written for them.
Erfolg zeilenSchreiben(Datenbank& db, const Carriertarife& t)
{
    if (auto e = carrierzeileEinfuegen(db, t.carrier); !e)
        return e;
    for (const Tarifzone& z : t.zonen) {
        if (auto e = zoneEinfuegen(db, QString(), z); !e)
            return e;
    }
    for (const Tagart art : {Tagart::Werktage, Tagart::Wochenenden}) {
        for (const Tarifband& b : art == Tagart::Werktage ? t.werktage : t.wochenenden) {
            if (auto e = bandEinfuegen(db, QString(), art, b); !e)
                return e;
        }
    }
    return {};
}

} // namespace

bool Tarifdateiinhalt::inEuro() const
{
    // Only an exact match of the version constant counts as euro; an empty version does not.
    return trVersion == QLatin1String(datenbank::TarifdateiVersion);
}

Ergebnis<Tarifdateiinhalt> Tarifdatei::lesen(const QString& pfad, const Datenbankoptionen& optionen)
{
    auto db = Datenbank::oeffnen(pfad, Oeffnungsart::NurLesen, QString(), optionen);
    if (!db)
        return db.fehler();
    Tarifdateiinhalt inhalt;
    auto version = db->eigenschaft(QStringLiteral("TRVersion"));
    // A missing TRVersion is allowed and leaves trVersion empty; any other property error stops
    // the read.
    if (version)
        inhalt.trVersion = version->text();
    else if (version.fehlernummer() != fehlernr::EigenschaftFehlt)
        return version.fehler();

    auto c = db->abfrage(QStringLiteral("SELECT * FROM Carrier;"));
    if (!c)
        return ungueltig(c.fehler());
    // Only the first Carrier row is read; any further rows are ignored.
    if (c->eof())
        return Fehler{fehlernr::UnbekanntesFormat, QStringLiteral("Die Tarifdatei nennt keine Telefongesellschaft.")};
    inhalt.tarife.carrier = carrierzeileLesen(*c);

    auto zonen = db->abfrage(QStringLiteral("SELECT * FROM [Tarifzonen];"));
    if (!zonen)
        return ungueltig(zonen.fehler());
    for (; !zonen->eof(); (void)zonen->naechsterDatensatz())
        inhalt.tarife.zonen.push_back(zoneLesen(*zonen));
    auto werktage = baenderLesen(*db, Tagart::Werktage);
    if (!werktage)
        return werktage.fehler();
    auto wochenenden = baenderLesen(*db, Tagart::Wochenenden);
    if (!wochenenden)
        return wochenenden.fehler();
    inhalt.tarife.werktage = std::move(*werktage);
    inhalt.tarife.wochenenden = std::move(*wochenenden);
    return inhalt;
}

Erfolg Tarifdatei::schreiben(const Carriertarife& tarife, const QString& pfad, const Datenbankoptionen& optionen,
                             const Ersetzer& ersetzer)
{
    const QString roh = datenbank::Dateiersatz::zwischenpfad(pfad);
    const Aufraeumen rohWeg(roh);
    {
        // db goes out of scope at the end of this block, before the raw file is compacted.
        auto db = Datenbank::erstellen(roh, QString::fromLatin1(Datenbank::Gebietsschema), optionen);
        if (!db)
            return db.fehler();
        const auto& layout = Datenbanklayouts::tarifdatei();
        for (const auto& t : layout.tabellen) {
            if (auto e = db->tabelleAnlegen(t); !e)
                return e;
        }
        if (auto e = zeilenSchreiben(*db, tarife); !e)
            return e;
        // The properties, the version among them, are created after the rows.
        for (const auto& e : layout.eigenschaften) {
            if (auto r = db->eigenschaftAnlegen(e.name, e.typ, e.wert); !r)
                return r;
        }
    }
    // Compacted into a second temporary name: only a complete, compact file
    // ever takes the target's name.
    const QString kompakt = datenbank::Dateiersatz::zwischenpfad(pfad);
    const Aufraeumen kompaktWeg(kompakt);
    if (auto e = Datenbank::komprimieren(roh, kompakt, QString(), optionen); !e)
        return e;
    // A given Ersetzer takes the place of Dateiersatz::ersetzen.
    if (ersetzer)
        return ersetzer(kompakt, pfad);
    return datenbank::Dateiersatz::ersetzen(kompakt, pfad);
}

} // namespace tarimon::carrier
