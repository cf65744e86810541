// Where the tariff graph gets its bands.
#include "tariff-graph/Tarifgrafikdaten.h"

#include "common/datenbank/Datenbank.h"
#include "service/tariffs/NationaleTarife.h"
#include "service/tariffs/Tagtypbestimmung.h"

namespace tarimon::tarifgrafik {

namespace {

// A band must lie inside one day and cover at least one hour. For example, 18-24 passes, while
// 22-6 and 8-8 do not.
bool passtInDenTag(int beginn, int ende)
{
    return beginn >= 0 && ende > beginn && ende <= 24;
}

QString stundentext(int beginn, int ende)
{
    // This is the name of a band without a name of its own, e.g. "8-18 Uhr", in the same form as
    // Tarifgrafiktexte::stunden.
    return QString::number(beginn) + u'-' + QString::number(ende) + QStringLiteral(" Uhr");
}

// A missing file holds no tariff: the user sees that the tariff is gone,
// as for a deleted row. Every other error is an error.
Bandergebnis fehlerErgebnis(const Fehler& f)
{
    Bandergebnis e;
    e.status = f.nummer == fehlernr::DatenbankNichtGefunden ? Bandstatus::NichtEnthalten : Bandstatus::Lesefehler;
    e.fehler = f;
    return e;
}

// Day type 2 always takes the weekend table. A holiday (3) takes it when the tariff treats
// holidays as weekends (value 1) or when the holiday falls on a Saturday or Sunday. Every other
// type takes the weekday table, so a Wednesday holiday with value 0 is priced as a weekday.
bool wochenendtabelle(int tagtyp, int feiertageWieWochenenden, const QDate& heute)
{
    if (tagtyp == 2)
        return true;
    if (tagtyp == 3)
        return feiertageWieWochenenden == 1 || tarife::Tagtypbestimmung::istWochenende(heute);
    return false;
}

} // namespace

Tarifgrafikdaten::Tarifgrafikdaten(tarife::Tarifdatenquelle& verbindungsdaten, QString tarifdatenbank)
    : m_verbindungsdaten(verbindungsdaten), m_tarifdatenbank(std::move(tarifdatenbank))
{
}

bool Tarifgrafikdaten::istEingebaut(const QString& carrier)
{
    // The whole name: a database carrier called "Telekom" has its own tables.
    return tarife::NationaleTarife::istEingebaut(carrier);
}

Bandergebnis Tarifgrafikdaten::baender(const Tarifwahl& wahl, int tagtyp, const QDate& heute,
                                       const Tarifoptionen& optionen)
{
    Bandergebnis e;
    // Internet tariffs never use the built-in tables, even when their name equals a built-in
    // carrier. The built-in path cannot fail: status stays Gefunden and no connection fee is set.
    if (!wahl.internettarif && istEingebaut(wahl.carrier)) {
        e.liste.tagtyp = tagtyp;
        e.liste.netzkennzahl = EingebauteTarifgrafik::netzkennzahl(wahl.carrier);
        e.liste.baender = EingebauteTarifgrafik::baender(wahl.carrier, wahl.zone, tagtyp, optionen);
        return e;
    }
    return wahl.internettarif ? internettarifLesen(wahl, tagtyp, heute) : zoneLesen(wahl, tagtyp, heute);
}

Bandergebnis Tarifgrafikdaten::zoneLesen(const Tarifwahl& wahl, int tagtyp, const QDate& heute)
{
    // The carrier list is read first, so a database that cannot be read is reported before the
    // zone is looked up. fehlerErgebnis maps every failure.
    const auto carrier = m_verbindungsdaten.carrierliste();
    if (!carrier)
        return fehlerErgebnis(carrier.fehler());
    const auto zone = m_verbindungsdaten.tarifzone(wahl.carrier, wahl.zone);
    if (!zone)
        return fehlerErgebnis(zone.fehler());
    Bandergebnis e;
    // A lookup that succeeds but finds no row means the zone was deleted: NichtEnthalten without
    // an error.
    if (!*zone) {
        e.status = Bandstatus::NichtEnthalten;
        return e;
    }
    const tarife::Tarifzonenzeile& z = **zone;
    // Names are compared case-insensitively, and if several carriers match, the last one wins.
    // Without a match, netzkennzahl keeps its default.
    for (const auto& c : *carrier)
        if (c.Carriername.compare(wahl.carrier, Qt::CaseInsensitive) == 0)
            e.liste.netzkennzahl = c.Netzkennzahl;
    e.liste.tagtyp = tagtyp;
    // A Null connection fee counts as zero.
    e.liste.grundgebuehr = z.Verbindungsgrundgebühr.value_or(Geld());
    e.liste.mitEinheitenlaengen = z.SchritteSekundenGenauNull;
    const auto tage = wochenendtabelle(tagtyp, z.FeiertageWieWochenenden, heute) ? tarife::Tariftage::Wochenenden
                                                                                 : tarife::Tariftage::Werktage;
    const auto zeilen = m_verbindungsdaten.tarifbaender(tage, wahl.carrier, wahl.zone);
    if (!zeilen)
        return fehlerErgebnis(zeilen.fehler());
    for (const tarife::Tarifband& r : *zeilen) {
        // A unit of 0 seconds (or Null) would divide by zero; the counter
        // treats such a band as missing, and so does the graph.
        if (!passtInDenTag(r.Beginn, r.Ende) || !(r.Zeiteinheit > 0))
            continue;
        Grafikband b;
        b.name = r.Tarifzeit.isEmpty() ? stundentext(r.Beginn, r.Ende) : r.Tarifzeit;
        b.beginn = r.Beginn;
        b.stunden = r.Ende - r.Beginn;
        b.einheit = r.Zeiteinheit;
        b.preis = static_cast<float>(r.Gebühren.toDouble());
        // For tariffs billed in steps of more than one second (Abrechnungsart not 0), the step
        // becomes the unit and the price is scaled to it. For example, 0.06 per 60 s with a 10 s
        // step gives unit 10 and price 0.01.
        if (z.Abrechnungsart != 0 && z.SchritteSekundenGenau > 1) {
            b.einheit = z.SchritteSekundenGenau;
            b.preis = static_cast<float>(static_cast<double>(z.SchritteSekundenGenau) * r.Gebühren.toDouble() /
                                         static_cast<double>(r.Zeiteinheit));
        }
        e.liste.baender.append(b);
    }
    return e;
}

Bandergebnis Tarifgrafikdaten::internettarifLesen(const Tarifwahl& wahl, int tagtyp, const QDate& heute)
{
    // The tariff database is opened anew, read only, on every call.
    auto db = Datenbank::oeffnen(m_tarifdatenbank, Oeffnungsart::NurLesen);
    if (!db)
        return fehlerErgebnis(db.fehler());
    auto provider = db->abfrage(QStringLiteral("SELECT [Verbindungsentgelt], [FeiertageWieWochenenden] FROM "
                                               "[Provider] WHERE [Providername]=?;"),
                                {wahl.carrier});
    if (!provider)
        return fehlerErgebnis(provider.fehler());
    Bandergebnis e;
    if (provider->eof()) {
        e.status = Bandstatus::NichtEnthalten;
        return e;
    }
    e.liste.internettarif = true;
    e.liste.tagtyp = tagtyp;
    // A missing or Null connection fee leaves grundgebuehr at its default.
    if (auto entgelt = provider->feld(QStringLiteral("Verbindungsentgelt")); entgelt && !entgelt->istNull())
        e.liste.grundgebuehr = entgelt->geld();
    const auto feiertage = provider->feld(QStringLiteral("FeiertageWieWochenenden"));
    // Without the column, holidays take the weekend table only when they fall on a weekend.
    const int wieWochenenden = feiertage ? static_cast<int>(feiertage->ganzzahl()) : 0;
    const QString tabelle = wochenendtabelle(tagtyp, wieWochenenden, heute)
                                ? QStringLiteral("[Providertarife Wochenenden]")
                                : QStringLiteral("[Providertarife Werktage]");
    // Only the table name is spliced into the statement, and it is one of two fixed literals; the
    // provider name is bound.
    auto satz = db->abfrage(QStringLiteral("SELECT [Beginn], [Ende], [Gebühren], [Abrechnungstakt], [Zeiteinheit] "
                                           "FROM ") +
                                tabelle + QStringLiteral(" WHERE [Providername]=? ORDER BY [Beginn];"),
                            {wahl.carrier});
    if (!satz)
        return fehlerErgebnis(satz.fehler());
    // A missing or Null field gives nullopt, which the callers below turn into 0.
    const auto zahl = [&](const char* feld) -> std::optional<double> {
        auto w = satz->feld(QString::fromUtf8(feld));
        if (!w || w->istNull())
            return std::nullopt;
        return w->zahl();
    };
    // The rows come in start order. The loop ends on eof, and the result of naechsterDatensatz is
    // ignored.
    for (; !satz->eof(); (void)satz->naechsterDatensatz()) {
        const int beginn = static_cast<int>(zahl("Beginn").value_or(0));
        const int ende = static_cast<int>(zahl("Ende").value_or(0));
        const double minuten = zahl("Zeiteinheit").value_or(0);
        // A price per 0 minutes has no meaning; the counter skips such a band.
        if (!passtInDenTag(beginn, ende) || !(minuten > 0))
            continue;
        // Null and 0 bill in minute steps, as in the counter.
        float takt = static_cast<float>(zahl("Abrechnungstakt").value_or(0));
        if (!(takt > 0))
            takt = 60;
        const double gebuehren = zahl("Gebühren").value_or(0);
        Grafikband b;
        b.name = stundentext(beginn, ende);
        b.beginn = beginn;
        b.stunden = ende - beginn;
        b.einheit = takt;
        // Zeiteinheit is in minutes, so the price is converted to one billing step. For example,
        // 0.90 per 60 minutes with a 60 s step gives 60 × 0.90 / 3600 = 0.015.
        b.preis = static_cast<float>(static_cast<double>(takt) * gebuehren / (minuten * 60.0));
        e.liste.baender.append(b);
    }
    return e;
}

Tagtypergebnis Tarifgrafikdaten::tagtyp(const QDate& heute)
{
    Tagtypergebnis t;
    const auto feiertag = m_verbindungsdaten.feiertag(heute);
    // A readable table that names the day gives a holiday (type 3) without any warning.
    if (feiertag && feiertag->has_value()) {
        t.tagtyp = 3;
        return t;
    }
    // Only a failed read sets the warning flag; a readable table without today's date does not.
    // The type then follows the weekday.
    t.kalenderFehlt = !feiertag.ok();
    t.tagtyp = tarife::Tagtypbestimmung::istWochenende(heute) ? 2 : 1;
    return t;
}

Ergebnis<QList<Providereintrag>> Tarifgrafikdaten::providerliste(Land land)
{
    auto db = Datenbank::oeffnen(m_tarifdatenbank, Oeffnungsart::NurLesen);
    if (!db)
        return db.fehler();
    // The country is bound as its integer value, and the list comes back ordered by provider name.
    auto satz = db->abfrage(QStringLiteral("SELECT [Providername], [KennzeichnungBenutzernamen] FROM [Provider] "
                                           "WHERE [Land]=? ORDER BY Provider.Providername;"),
                            {static_cast<int>(land)});
    if (!satz)
        return satz.fehler();
    QList<Providereintrag> liste;
    for (; !satz->eof(); (void)satz->naechsterDatensatz()) {
        Providereintrag p;
        // A missing field leaves an empty string, but the row is still added.
        if (auto n = satz->feld(QStringLiteral("Providername")))
            p.Providername = n->text();
        if (auto k = satz->feld(QStringLiteral("KennzeichnungBenutzernamen")))
            p.KennzeichnungBenutzernamen = k->text();
        liste.append(p);
    }
    return liste;
}

} // namespace tarimon::tarifgrafik
