// The built-in tariffs as the tariff graph shows them.
#include "tariff-graph/EingebauteTarifgrafik.h"

#include <QStringList>

#include <initializer_list>
#include <vector>

namespace tarimon::tarifgrafik {

namespace {

// Compared exactly with the carrier passed to baender and netzkennzahl; any other spelling gets no
// bands and no prefix.
const QString Telekom = QStringLiteral("Deutsche Telekom");

// Turns an end hour into a length: band(7, 18, ...) starts at 7 and lasts 11 hours. A price left
// at 0 is filled in at the end of telekom with the zone's unit price; pta and swisscom always pass
// one.
Grafikband band(int von, int bis, const char16_t* name, float einheit, float preis = 0)
{
    return {QString::fromUtf16(name), von, bis - von, einheit, preis};
}

// Works with any range of UTF-16 literals, here the vectors of the country tables and brace lists;
// each name becomes a QString and is compared exactly, so case and spacing must match.
template <typename Namen> bool eineVon(const QString& zone, const Namen& namen)
{
    for (const char16_t* n : namen)
        if (zone == QString::fromUtf16(n))
            return true;
    return false;
}

// Lets a call site list names in braces, which the template could not deduce as its parameter
// type.
bool eine(const QString& zone, std::initializer_list<const char16_t*> namen)
{
    return eineVon(zone, namen);
}

// The three prices of a national zone: plain, "Select 5/30", "Select 5/10".
float nachVariante(const QString& zone, float normal, float select530, float select510)
{
    // Found by substring, so "Deutschland (Select 5/30)" gets the second price; a zone with
    // neither variant gets the plain price.
    if (zone.contains(QStringLiteral("Select 5/30")))
        return select530;
    if (zone.contains(QStringLiteral("Select 5/10")))
        return select510;
    return normal;
}

// Countries sharing one price per 60-second unit, with and without AktivPlus; telekom draws each
// as one band over the whole day.
struct Auslandsgruppe {
    std::vector<const char16_t*> laender;
    const char16_t* name;
    float mitAktivPlus;
    float ohneAktivPlus;
};

const Auslandsgruppe Auslandsgruppen[] = {
    {{u"Belgien",      u"Dänemark", u"Frankreich",  u"Großbritannien", u"Italien",    u"Kanada",  u"Liechtenstein",
      u"Luxemburg",    u"Monaco",   u"Niederlande", u"Nordirland",     u"Österreich", u"Schweiz", u"Spanien",
      u"Vatikanstadt", u"USA",      u"Finnland",    u"Gibraltar",      u"Irland",     u"Malta",   u"Norwegen",
      u"San Marino",   u"Schweden"},
     u"Standardtarif",
     0.046f,
     0.123f},
    {{u"Portugal", u"Puerto Rico"}, u"Standardtarif", 0.098f, 0.122f},
    {{u"Tschechien", u"Griechenland", u"Island"}, u"Standardtarif", 0.149f, 0.246f},
    {{u"Ungarn", u"Polen", u"Türkei", u"Jugoslawien", u"Kroatien", u"Slowakei", u"Slowenien", u"Zypern"},
     u"Standardtarif",
     0.2f,
     0.246f},
    {{u"Albanien"}, u"Spartarif", 0.307f, 0.307f},
    {{u"Bulgarien", u"Weißrussland"}, u"Spartarif", 0.43f, 0.43f},
    {{u"Israel", u"Rumänien", u"Ukraine"}, u"Spartarif", 0.491f, 0.491f},
    {{u"Australien", u"Hongkong", u"Japan", u"Korea", u"Taiwan"}, u"Spartarif", 0.797f, 0.797f},
    {{u"Mexiko", u"Dominikanische Republik"}, u"Spartarif", 1.04f, 1.04f},
    {{u"Argentinien", u"China"}, u"Spartarif", 1.22f, 1.22f},
};

// Countries billed in units of this many seconds at 0.06 per unit all day, whatever the options.
struct Auslandstakt {
    std::vector<const char16_t*> laender;
    float einheit;
};

const Auslandstakt Auslandstakte[] = {
    {{u"Baltikum", u"Ägypten", u"Tunesien", u"Marokko", u"Algerien", u"Libanon", u"Syrien", u"Libyen", u"Jordanien"},
     6},
    {{u"Neuseeland", u"Singapur"}, 3.34f},
    {{u"Malaysia"}, 2.4f},
    {{u"Iran", u"Kolumbien", u"Philippinen", u"Saudi Arabien", u"Vereinigte Arabische Emirate"}, 2.61f},
    {{u"Chile"}, 3},
    {{u"Brasilien"}, 3.55f},
    {{u"Südafrika"}, 2.73f},
    {{u"Restliche Welt"}, 2.31f},
};

// The AktivPlus zones: evening price all day at weekends.
QList<Grafikband> aktivPlus(bool werktag, float abend, float tag)
{
    // Any day type but 1 gets one Abend band; a weekday splits at 7 and 18, all with 60-second
    // units.
    if (!werktag)
        return {band(0, 24, u"Abend (AktivPlus)", 60, abend)};
    return {band(0, 7, u"Abend (AktivPlus)", 60, abend), band(7, 18, u"Tag (AktivPlus)", 60, tag),
            band(18, 24, u"Abend (AktivPlus)", 60, abend)};
}

// The zone is taken by value because a GlobalCall zone is rewritten: mid(12) drops the twelve
// characters "GlobalCall (" and chopped(1) the closing bracket, so "GlobalCall (Chile)" becomes
// "Chile" and is looked up in the country tables.
QList<Grafikband> telekom(QString zone, int tagtyp, const Tarifoptionen& o)
{
    // "GlobalCall (Chile)" is the zone of the country.
    if (zone.contains(QStringLiteral("GlobalCall")))
        zone = zone.mid(12).chopped(1);
    // Only day type 1 is a weekday; weekend (2) and holiday (3) take the same bands.
    const bool werktag = tagtyp == 1;
    const bool aktiv = o.UserOwnsAktivPlus;
    QList<Grafikband> b;
    // These bands carry no price, so the loop at the end gives them the line's unit price: 0.055
    // for "City (Select 5/10)", 0.043 for "City (Select 5/30)", 0.06 for the others.
    if (eine(zone, {u"City", u"CityCall", u"01801", u"City (Select 5/10)", u"City (Select 5/30)", u"01910"})) {
        if (werktag)
            b = {band(0, 7, u"Abend", 240), band(7, 18, u"Tag", 90), band(18, 24, u"Abend", 240)};
        else
            b = {band(0, 24, u"Abend", 240)};
    } else if (zone == QStringLiteral("City (AktivPlus, xxl, T-Net 100, T-ISDN 100)")) {
        b = aktivPlus(werktag, 0.016f, 0.031f);
    } else if (zone == QStringLiteral("Deutschland (AktivPlus, xxl, T-Net 100, T-ISDN 100)")) {
        b = aktivPlus(werktag, 0.026f, 0.046f);
    } else if (eine(zone, {u"Deutschland", u"GermanCall", u"Regional", u"Deutschland (Select 5/10)",
                           u"Deutschland (Select 5/30)"})) {
        // With ISDN there is no Freizeit band: a weekday has Tag from 7 to 18 and Abend at 0.031
        // around it.
        if (o.UserHasISDN) {
            if (werktag)
                b = {band(0, 7, u"Abend", 60, 0.031f),
                     band(7, 18, u"Tag", 60, nachVariante(zone, 0.092f, 0.064f, 0.083f)),
                     band(18, 24, u"Abend", 60, 0.031f)};
            else
                b = {band(0, 24, u"Abend", 60, 0.031f)};
        } else if (werktag) {
            // Without ISDN a weekday has four bands, Freizeit from 18 to 21; the variant picks the
            // Tag and Freizeit prices, e.g. "Deutschland (Select 5/10)" pays 0.1104 by day and
            // 0.055 in Freizeit.
            b = {band(0, 7, u"Abend", 60, 0.031f), band(7, 18, u"Tag", 60, nachVariante(zone, 0.123f, 0.086f, 0.1104f)),
                 band(18, 21, u"Freizeit", 60, nachVariante(zone, 0.06f, 0.043f, 0.055f)),
                 band(21, 24, u"Abend", 60, 0.031f)};
        } else {
            // On weekends and holidays Freizeit runs from 7 to 21 between two Abend bands.
            b = {band(0, 7, u"Abend", 60, 0.031f),
                 band(7, 21, u"Freizeit", 60, nachVariante(zone, 0.046f, 0.032f, 0.0414f)),
                 band(21, 24, u"Abend", 60, 0.031f)};
        }
    } else if (zone == QStringLiteral("0190-1/2/3/5")) {
        // The service numbers share the price 0.062 and differ only in unit length.
        b = {band(0, 24, u"0190-Service-Tarif", 6, 0.062f)};
    } else if (zone == QStringLiteral("0190-4/6")) {
        b = {band(0, 24, u"0190-Service-Tarif", 9, 0.062f)};
    } else if (zone == QStringLiteral("0190-7/9")) {
        b = {band(0, 24, u"0190-Service-Tarif", 3, 0.062f)};
    } else if (zone == QStringLiteral("01908")) {
        b = {band(0, 24, u"01908-Service-Tarif", 2, 0.062f)};
    } else if (zone == QStringLiteral("01803")) {
        b = {band(0, 24, u"01803-Service-Tarif", 40, 0.062f)};
    } else if (zone == QStringLiteral("01805")) {
        b = {band(0, 24, u"01805-Service-Tarif", 30, 0.062f)};
    } else if (eine(zone, {u"T-C-Netz", u"D1-Telekom", u"D2 privat"})) {
        // AktivPlus only lowers the price of the mobile zones; the unit stays 60 seconds.
        b = {band(0, 24, u"Standardtarif", 60, aktiv ? 0.2f : 0.246f)};
    } else if (zone == QStringLiteral("E2 Interkom")) {
        b = {band(0, 24, u"Standardtarif", 60, aktiv ? 0.246f : 0.292f)};
    } else if (zone == QStringLiteral("E-Plus")) {
        b = {band(0, 24, u"Standardtarif", 60, aktiv ? 0.231f : 0.277f)};
    } else if (zone == QStringLiteral("C-Mobilboxen")) {
        if (werktag)
            b = {band(0, 9, u"Billigtarif", 16.7f, 0.06f), band(9, 18, u"Vormittags-/Nachmittagstarif", 11.4f, 0.06f),
                 band(18, 24, u"Billigtarif", 16.7f, 0.06f)};
        else
            b = {band(0, 24, u"Billigtarif", 16.7f, 0.06f)};
    } else {
        // A zone no branch names is looked for in both country tables; both loops run to their
        // end, so a later match replaces an earlier one, and a zone in neither keeps an empty
        // list.
        for (const Auslandsgruppe& g : Auslandsgruppen)
            if (eineVon(zone, g.laender))
                b = {band(0, 24, g.name, 60, aktiv ? g.mitAktivPlus : g.ohneAktivPlus)};
        for (const Auslandstakt& t : Auslandstakte)
            if (eineVon(zone, t.laender))
                b = {band(0, 24, u"Standardtarif", t.einheit, 0.06f)};
    }
    // Prices the tables leave open are the unit prices of the zone's line.
    const float offen = zone.contains(QStringLiteral("Select 5/10"))   ? 0.055f
                        : zone.contains(QStringLiteral("Select 5/30")) ? 0.043f
                                                                       : 0.06f;
    // Only a price of exactly 0 is replaced, so every price given in the tables stays as it is.
    for (Grafikband& x : b)
        if (x.preis == 0)
            x.preis = offen;
    return b;
}

QList<Grafikband> pta(const QString& zone, int tagtyp, const Tarifoptionen& o)
{
    // One unit price per variant, read as Preise[variant - 1].
    static constexpr float Preise[] = {0.0811f, 0.07674f, 0.07238f, 0.06802f, 0.0593f};
    // A variant outside 1 to 5 (an edited setting) shows the standard tariff.
    const int modell = o.Tarifmodel >= 1 && o.Tarifmodel <= 5 ? o.Tarifmodel : 2;
    const float preis = Preise[modell - 1];
    const bool werktag = tagtyp == 1;
    // All PTA bands share the variant's price and differ only in unit length; off weekdays the
    // Freizeit unit covers the whole day.
    const auto zweiZeiten = [&](float freizeit, float geschaeft) -> QList<Grafikband> {
        if (!werktag)
            return {band(0, 24, u"Freizeit", freizeit, preis)};
        return {band(0, 8, u"Freizeit", freizeit, preis), band(8, 18, u"Geschäftszeit", geschaeft, preis),
                band(18, 24, u"Freizeit", freizeit, preis)};
    };
    if (zone == QStringLiteral("Regionalzone")) {
        // Without AustriaDigital the region has one band of 72-second units all day, whatever the
        // day type.
        if (!o.AustriaDigital)
            return {band(0, 24, u"Geschäftszeit", 72, preis)};
        return zweiZeiten(160, 72);
    }
    if (zone == QStringLiteral("Österreichzone"))
        return zweiZeiten(72, 60);
    if (zone == QStringLiteral("Online"))
        return zweiZeiten(360, 180);
    if (zone == QStringLiteral("Mobilfunk 1"))
        return zweiZeiten(27.27f, 22.71f);
    if (zone == QStringLiteral("Mobilfunk 2"))
        return zweiZeiten(20.45f, 17.06f);
    // An unknown PTA zone has no bands.
    return {};
}

QList<Grafikband> swisscom(const QString& zone, int tagtyp)
{
    const bool werktag = tagtyp == 1;
    if (zone == QStringLiteral("Fixnet (Inland)")) {
        if (!werktag)
            return {band(0, 24, u"Niedertarif", 150, 0.1f)};
        // Weekdays split at 8 and 17; the Normaltarif unit is half as long as the Niedertarif one
        // at the same price.
        return {band(0, 8, u"Niedertarif", 150, 0.1f), band(8, 17, u"Normaltarif", 75, 0.1f),
                band(17, 24, u"Niedertarif", 150, 0.1f)};
    }
    if (zone == QStringLiteral("Internet")) {
        if (!werktag)
            return {band(0, 8, u"Weekend-night Surf", 520, 0.1f), band(8, 22, u"Weekend-day Surf", 200, 0.1f),
                    band(22, 24, u"Night", 520, 0.1f)};
        // Weekday Internet has four bands with bounds at 8, 16 and 22; weekends have three with
        // bounds at 8 and 22.
        return {band(0, 8, u"Moonlight-Surf", 520, 0.1f), band(8, 16, u"Business-Surf", 130, 0.1f),
                band(16, 22, u"Evening-Surf", 200, 0.1f), band(22, 24, u"Moonl.", 520, 0.1f)};
    }
    return {};
}

} // namespace

// Dispatches on the exact carrier name; any other carrier gets an empty list.
QList<Grafikband> EingebauteTarifgrafik::baender(const QString& carrier, const QString& zone, int tagtyp,
                                                 const Tarifoptionen& optionen)
{
    if (carrier == Telekom)
        return telekom(zone, tagtyp, optionen);
    if (carrier == QStringLiteral("PTA"))
        return pta(zone, tagtyp, optionen);
    if (carrier == QStringLiteral("swisscom"))
        return swisscom(zone, tagtyp);
    return {};
}

// Only the Telekom carrier has a prefix; every other carrier gets an empty string.
QString EingebauteTarifgrafik::netzkennzahl(const QString& carrier)
{
    return carrier == Telekom ? QStringLiteral("01033") : QString();
}

} // namespace tarimon::tarifgrafik
