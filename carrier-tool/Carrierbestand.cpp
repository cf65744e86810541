/*
 * Reads and writes one user's carriers in the connection database: the Carrier table, Tarifzonen
 * and the two tariff-time tables, each keyed by Carriername. Every public method opens its own
 * connection through oeffnen. Methods that change several rows hand their steps to vorgang, which
 * runs them in one transaction and commits only if every step succeeded, so an early return leaves
 * nothing committed. Values travel as "?" parameters, and only table names from tarifzeitentabelle
 * are put into the SQL text. The first failure is returned to the caller as it is.
 */
#include "carrier-tool/Carrierbestand.h"

#include "carrier-tool/Carrierzeilen.h"
#include "carrier-tool/Pruefungen.h"
#include "common/datenbank/Datenbank.h"
#include "service/database/Datenbanklayouts.h"
#include "service/database/Transaktion.h"

#include <QDir>

#include <algorithm>

namespace tarimon::carrier {

using datenbank::Transaktion;

namespace {

// Hours of beginning and the holiday flag are stored as bytes. The cast keeps only the low eight
// bits, so callers pass small values such as 0..24 or 0/1.
Wert byte(int n)
{
    return Wert::byte(static_cast<std::uint8_t>(n));
}

// A blank or whitespace-only text is written as Null. Any other text is stored untrimmed.
Wert leerAlsNull(const QString& s)
{
    return s.trimmed().isEmpty() ? Wert() : Wert(s);
}

// The zones come sorted by Tariftyp and then by name.
Ergebnis<std::vector<Tarifzone>> zonenLesen(Datenbank& db, const QString& carrier)
{
    auto r = db.abfrage(QStringLiteral("SELECT * FROM [Tarifzonen] WHERE [Carriername] = ? ORDER BY Tariftyp, "
                                       "Tarifzone;"),
                        {carrier});
    if (!r)
        return r.fehler();
    std::vector<Tarifzone> zonen;
    for (; !r->eof(); (void)r->naechsterDatensatz())
        zonen.push_back(zoneLesen(*r));
    return zonen;
}

// With a zone, only that zone's bands are read; with nullptr, every band of the carrier in that
// day type's table is read. In both cases they are ordered by hour of beginning.
Ergebnis<std::vector<Tarifband>> baenderLesen(Datenbank& db, const QString& carrier, const QString* zone, Tagart art)
{
    const QString tabelle = tarifzeitentabelle(art);
    auto r =
        zone ? db.abfrage(QStringLiteral("SELECT * FROM [%1] WHERE ([Carriername] = ?) AND ([Tarifzone] = ?) "
                                         "ORDER BY Beginn;")
                              .arg(tabelle),
                          {carrier, *zone})
             : db.abfrage(QStringLiteral("SELECT * FROM [%1] WHERE [Carriername] = ? ORDER BY Beginn;").arg(tabelle),
                          {carrier});
    if (!r)
        return r.fehler();
    std::vector<Tarifband> baender;
    for (; !r->eof(); (void)r->naechsterDatensatz())
        baender.push_back(bandLesen(*r));
    return baender;
}

// Drops the statement's result and keeps only its error, so the write helpers can return an
// Erfolg.
Erfolg ausfuehren(Datenbank& db, const QString& sql, const Parameter& p)
{
    auto r = db.ausfuehren(sql, p);
    if (!r)
        return r.fehler();
    return {};
}

// Clears a zone's bands from both day-type tables and stops at the first failing delete. Callers
// run it inside vorgang, so a partial delete is not committed.
Erfolg baenderDerZoneLoeschen(Datenbank& db, const QString& carrier, const QString& zone)
{
    for (const Tagart art : {Tagart::Werktage, Tagart::Wochenenden}) {
        if (auto e = ausfuehren(db,
                                QStringLiteral("DELETE * FROM [%1] WHERE ([Carriername] = ?) AND ([Tarifzone] = ?);")
                                    .arg(tarifzeitentabelle(art)),
                                {carrier, zone});
            !e)
            return e;
    }
    return {};
}

} // namespace

Carrierbestand::Carrierbestand(QString verbindungsdatenbank, QString verbindung, Datenbankoptionen optionen)
    : m_pfad(std::move(verbindungsdatenbank)), m_verbindung(std::move(verbindung)), m_optionen(std::move(optionen))
{
}

// Every call opens a fresh connection: read-only for the readers, for writing otherwise.
Ergebnis<Datenbank> Carrierbestand::oeffnen(bool schreiben) const
{
    return Datenbank::oeffnen(m_pfad, schreiben ? Oeffnungsart::Schreiben : Oeffnungsart::NurLesen, m_verbindung,
                              m_optionen);
}

// A failure while opening, while beginning or in the steps returns before bestaetigen, so none of
// the steps is committed. The caller gets the commit's own result.
Erfolg Carrierbestand::vorgang(const std::function<Erfolg(Datenbank&)>& schritte)
{
    auto db = oeffnen(true);
    if (!db)
        return db.fehler();
    Transaktion t(*db);
    if (auto e = t.beginnen(); !e)
        return e;
    if (auto e = schritte(*db); !e)
        return e;
    return t.bestaetigen();
}

Ergebnis<QStringList> Carrierbestand::carriernamen() const
{
    auto db = oeffnen(false);
    if (!db)
        return db.fehler();
    // The names come sorted. A missing field falls back to an empty Wert.
    auto r = db->abfrage(QStringLiteral("SELECT Carriername FROM Carrier ORDER BY Carriername;"));
    if (!r)
        return r.fehler();
    QStringList namen;
    for (; !r->eof(); (void)r->naechsterDatensatz())
        namen << r->feld(QStringLiteral("Carriername")).wertOder(Wert()).text();
    return namen;
}

Ergebnis<Carriertarife> Carrierbestand::tarife(const QString& carrier) const
{
    auto db = oeffnen(false);
    if (!db)
        return db.fehler();
    auto c = db->abfrage(QStringLiteral("SELECT * FROM Carrier WHERE [Carriername] = ?;"), {carrier});
    if (!c)
        return c.fehler();
    // A carrier with no Carrier row is an error, not an empty set of tariffs.
    if (c->eof())
        return Fehler{fehlernr::ElementNichtGefunden,
                      QStringLiteral("Die Telefongesellschaft „%1“ ist nicht eingerichtet.").arg(carrier)};
    Carriertarife t;
    t.carrier = carrierzeileLesen(*c);
    auto zonen = zonenLesen(*db, carrier);
    if (!zonen)
        return zonen.fehler();
    t.zonen = std::move(*zonen);
    // Passing nullptr reads every band of the carrier in the table, whatever its zone.
    auto werktage = baenderLesen(*db, carrier, nullptr, Tagart::Werktage);
    if (!werktage)
        return werktage.fehler();
    auto wochenenden = baenderLesen(*db, carrier, nullptr, Tagart::Wochenenden);
    if (!wochenenden)
        return wochenenden.fehler();
    t.werktage = std::move(*werktage);
    t.wochenenden = std::move(*wochenenden);
    return t;
}

Ergebnis<std::vector<Tarifband>> Carrierbestand::baender(const QString& carrier, const QString& zone, Tagart art) const
{
    auto db = oeffnen(false);
    if (!db)
        return db.fehler();
    return baenderLesen(*db, carrier, &zone, art);
}

Erfolg Carrierbestand::importieren(const Carriertarife& tarife, double divisor)
{
    // The name is trimmed once and used both for the check and for every row written, so " Foo "
    // is stored as "Foo".
    const QString name = tarife.carrier.Carriername.trimmed();
    // Every band first: a file with one bad row is refused as a whole.
    for (const Tagart art : {Tagart::Werktage, Tagart::Wochenenden}) {
        // gelesen holds the bands of this day type that were already accepted, so bandfehler can
        // judge each band against the earlier ones. It starts empty again for the second day type.
        std::vector<Tarifband> gelesen;
        for (const Tarifband& b : art == Tagart::Werktage ? tarife.werktage : tarife.wochenenden) {
            if (auto f = bandfehler(b, gelesen, art))
                return Fehler{0, *f};
            gelesen.push_back(b);
        }
    }

    // A divisor of 1 leaves amounts untouched. Any other divisor divides each zone's connection
    // fee and each band's price, so a divisor of 2 makes 0.24 into 0.12.
    const auto umrechnen = [divisor](Geld g) { return divisor == 1.0 ? g : g.geteiltDurch(divisor); };
    return vorgang([&](Datenbank& db) -> Erfolg {
        // The names are read inside the transaction: a second import of the
        // same file at the same time cannot slip in between.
        auto r = db.abfrage(QStringLiteral("SELECT Carriername FROM Carrier;"));
        if (!r)
            return r.fehler();
        QStringList vorhandene;
        for (; !r->eof(); (void)r->naechsterDatensatz())
            vorhandene << r->feld(QStringLiteral("Carriername")).wertOder(Wert()).text();
        // The new name is checked against the names read in this transaction, before anything is
        // inserted.
        if (auto f = neuerCarrierFehler(name, vorhandene))
            return Fehler{0, *f};
        // A copy, so the stored row carries the trimmed name.
        Carrierzeile c = tarife.carrier;
        c.Carriername = name;
        if (auto e = carrierzeileEinfuegen(db, c); !e)
            return e;
        // Zones are taken by value, so the fee is converted without touching the caller's data. A
        // Null fee stays Null.
        for (Tarifzone z : tarife.zonen) {
            if (z.Verbindungsgrundgebuehr)
                z.Verbindungsgrundgebuehr = umrechnen(*z.Verbindungsgrundgebuehr);
            if (auto e = zoneEinfuegen(db, name, z); !e)
                return e;
        }
        for (const Tagart art : {Tagart::Werktage, Tagart::Wochenenden}) {
            // Bands are inserted under the trimmed name, each one converted like the zone fees.
            for (Tarifband b : art == Tagart::Werktage ? tarife.werktage : tarife.wochenenden) {
                b.Gebuehren = umrechnen(b.Gebuehren);
                if (auto e = bandEinfuegen(db, name, art, b); !e)
                    return e;
            }
        }
        return {};
    });
}

// A single insert, run without vorgang. Only the name and Tarifstand are set here.
Erfolg Carrierbestand::carrierAnlegen(const QString& name, const QDate& heute)
{
    auto db = oeffnen(true);
    if (!db)
        return db.fehler();
    return ausfuehren(*db, QStringLiteral("INSERT INTO Carrier (Carriername, Tarifstand) VALUES (?, ?);"),
                      {name, Wert(heute)});
}

Erfolg Carrierbestand::carrierEntfernen(const QString& carrier)
{
    // The bands of both tables are deleted first, then the zones, then the Carrier row, all in one
    // transaction.
    return vorgang([&](Datenbank& db) -> Erfolg {
        for (const QString& tabelle : {tarifzeitentabelle(Tagart::Werktage), tarifzeitentabelle(Tagart::Wochenenden),
                                       QStringLiteral("Tarifzonen"), QStringLiteral("Carrier")}) {
            if (auto e = ausfuehren(db, QStringLiteral("DELETE * FROM [%1] WHERE [Carriername] = ?;").arg(tabelle),
                                    {carrier});
                !e)
                return e;
        }
        return {};
    });
}

Erfolg Carrierbestand::allgemeinSpeichern(const Carrierzeile& z)
{
    auto db = oeffnen(true);
    if (!db)
        return db.fehler();
    // Carriername is only the key here and is never changed. Each blank field becomes Null.
    return ausfuehren(*db,
                      QStringLiteral("UPDATE Carrier SET Netzkennzahl = ?, Beschreibung = ?, Servicetelefon = ?, "
                                     "[E-Mail] = ?, Webseite = ? WHERE [Carriername] = ?;"),
                      {leerAlsNull(z.Netzkennzahl), leerAlsNull(z.Beschreibung), leerAlsNull(z.Servicetelefon),
                       leerAlsNull(z.EMail), leerAlsNull(z.Webseite), z.Carriername});
}

Erfolg Carrierbestand::zoneSpeichern(const QString& carrier, const QString& alterName, const Tarifzone& zone,
                                     const Schluesselwechsel& wechsel)
{
    // alterTyp starts as the new type, so when the old row's type is Null the key comparison uses
    // the new type.
    int alterTyp = zone.Tariftyp;
    auto e = vorgang([&](Datenbank& db) -> Erfolg {
        // An empty alterName means a new zone. It is inserted alone, no bands move, and the key
        // check after the transaction returns early for it.
        if (alterName.isEmpty())
            return zoneEinfuegen(db, carrier, zone);
        auto typ = db.wert(QStringLiteral("SELECT Tariftyp FROM Tarifzonen WHERE ([Carriername] = ?) AND "
                                          "([Tarifzone] = ?);"),
                           {carrier, alterName});
        if (!typ)
            return typ.fehler();
        // The old type is read before the delete, because the old row is gone afterwards.
        if (!typ->istNull())
            alterTyp = static_cast<int>(typ->ganzzahl());
        // The zone is replaced by a delete and an insert, so a rename and an edit of the other
        // fields take the same path.
        if (auto e = ausfuehren(
                db, QStringLiteral("DELETE * FROM Tarifzonen WHERE ([Carriername] = ?) AND ([Tarifzone] = ?);"),
                {carrier, alterName});
            !e)
            return e;
        if (auto e = zoneEinfuegen(db, carrier, zone); !e)
            return e;
        // With the same name the bands still point at the zone, so there is nothing to move.
        if (zone.name == alterName)
            return {};
        // The bands follow their zone.
        for (const Tagart art : {Tagart::Werktage, Tagart::Wochenenden}) {
            if (auto e = ausfuehren(db,
                                    QStringLiteral("UPDATE [%1] SET Tarifzone = ? WHERE ([Carriername] = ?) AND "
                                                   "([Tarifzone] = ?);")
                                        .arg(tarifzeitentabelle(art)),
                                    {zone.name, carrier, alterName});
                !e)
                return e;
        }
        return {};
    });
    // wechsel runs only after the commit, so targets never move for a zone that was not stored. A
    // failure in wechsel is returned, but the stored zone stays.
    if (!e || alterName.isEmpty())
        return e;
    // The settings are another file: the targets follow once the zone is stored.
    const QString alt = tarifschluessel(carrier, alterTyp, alterName);
    // Carrier "A", type 1, zone "Nah" renamed to "City" gives "A\Inlandstarife\Nah" and then
    // "A\Inlandstarife\City". A change of type from 1 to 10 changes the key as well.
    const QString neu = tarifschluessel(carrier, zone.Tariftyp, zone.name);
    // An old key that is empty, because its type has no group, gives nothing to move.
    if (wechsel && !alt.isEmpty() && alt != neu)
        return wechsel(alt, neu);
    return {};
}

Erfolg Carrierbestand::zoneEntfernen(const QString& carrier, const QString& zone)
{
    // The zone row and its bands in both tables are removed together or not at all.
    return vorgang([&](Datenbank& db) -> Erfolg {
        if (auto e = ausfuehren(
                db, QStringLiteral("DELETE * FROM Tarifzonen WHERE ([Carriername] = ?) AND ([Tarifzone] = ?);"),
                {carrier, zone});
            !e)
            return e;
        if (auto e = baenderDerZoneLoeschen(db, carrier, zone); !e)
            return e;
        return {};
    });
}

Erfolg Carrierbestand::kopieren(const QString& carrier, const QString& quelle, const QString& ziel)
{
    return vorgang([&](Datenbank& db) -> Erfolg {
        // The target's bands are cleared first, so ziel ends up with only the copies.
        if (auto e = baenderDerZoneLoeschen(db, carrier, ziel); !e)
            return e;
        for (const Tagart art : {Tagart::Werktage, Tagart::Wochenenden}) {
            // quelle's bands are read inside the same transaction, ordered by Beginn.
            auto baender = baenderLesen(db, carrier, &quelle, art);
            if (!baender)
                return baender.fehler();
            std::vector<int> beginne;
            for (Tarifband b : *baender) {
                // One band per hour of beginning: the band is found by it.
                if (std::find(beginne.begin(), beginne.end(), b.Beginn) != beginne.end())
                    continue;
                beginne.push_back(b.Beginn);
                b.Tarifzone = ziel;
                if (auto e = bandEinfuegen(db, carrier, art, b); !e)
                    return e;
            }
        }
        // The holiday flag is written to ziel as it was read from quelle's row.
        auto regel =
            db.wert(QStringLiteral("SELECT FeiertageWieWochenenden FROM Tarifzonen WHERE ([Carriername] = ?) AND "
                                   "([Tarifzone] = ?);"),
                    {carrier, quelle});
        if (!regel)
            return regel.fehler();
        if (auto e =
                ausfuehren(db,
                           QStringLiteral("UPDATE Tarifzonen SET FeiertageWieWochenenden = ? WHERE ([Carriername] = ?) "
                                          "AND ([Tarifzone] = ?);"),
                           {*regel, carrier, ziel});
            !e)
            return e;
        return {};
    });
}

Erfolg Carrierbestand::feiertagsregelSetzen(const QString& carrier, const QString& zone, bool wieWochenenden)
{
    auto db = oeffnen(true);
    if (!db)
        return db.fehler();
    // The flag is stored as byte 1 or 0.
    return ausfuehren(*db,
                      QStringLiteral("UPDATE Tarifzonen SET FeiertageWieWochenenden = ? WHERE ([Carriername] = ?) AND "
                                     "([Tarifzone] = ?);"),
                      {byte(wieWochenenden ? 1 : 0), carrier, zone});
}

Erfolg Carrierbestand::bandSpeichern(const QString& carrier, Tagart art, std::optional<int> alterBeginn,
                                     const Tarifband& band)
{
    return vorgang([&](Datenbank& db) -> Erfolg {
        // An edited band is first deleted at its old hour in the band's own zone, then inserted
        // again, so moving its beginning from 8 to 9 leaves no row at 8.
        if (alterBeginn) {
            if (auto e =
                    ausfuehren(db,
                               QStringLiteral("DELETE * FROM [%1] WHERE ([Carriername] = ?) AND ([Tarifzone] = ?) AND "
                                              "(Beginn = ?);")
                                   .arg(tarifzeitentabelle(art)),
                               {carrier, band.Tarifzone, byte(*alterBeginn)});
                !e)
                return e;
        }
        if (auto e = bandEinfuegen(db, carrier, art, band); !e)
            return e;
        return {};
    });
}

// A single delete, run without a transaction. The band is found by carrier, zone and hour of
// beginning.
Erfolg Carrierbestand::bandEntfernen(const QString& carrier, const QString& zone, Tagart art, int beginn)
{
    auto db = oeffnen(true);
    if (!db)
        return db.fehler();
    return ausfuehren(*db,
                      QStringLiteral("DELETE * FROM [%1] WHERE ([Carriername] = ?) AND ([Tarifzone] = ?) AND "
                                     "(Beginn = ?);")
                          .arg(tarifzeitentabelle(art)),
                      {carrier, zone, byte(beginn)});
}

// Lists the files with the tariff extension, sorted by name without regard to case. The extension
// is cut off to give the carrier name, so a file "Foo" plus the extension offers "Foo" unless
// "foo" is already a carrier.
QStringList angeboteneTarifdateien(const QString& ordner, const QStringList& vorhandene)
{
    QStringList namen;
    const QString endung = QString::fromLatin1(datenbank::TarifdateiEndung);
    const auto dateien = QDir(ordner).entryInfoList({u'*' + endung}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const auto& info : dateien) {
        const QString name = info.fileName().chopped(endung.size());
        if (!vorhandene.contains(name, Qt::CaseInsensitive))
            namen << name;
    }
    return namen;
}

} // namespace tarimon::carrier
