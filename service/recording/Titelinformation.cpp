/*
 * Builds the status text that a recording appends to window titles. Titeleinstellungen::lesen
 * reads the user's switches once, and Titelinformation::auswahl turns them into a Titelauswahl.
 * That choice is either copied from the settings or, in automatic mode, derived from the tariff's
 * prices and free allowances. Titelinformation::text then takes that choice and the current
 * recording and tariff state, and joins the items shown with " · ". It also reports the label of
 * the first item, by which the title is recognised.
 */
#include "service/recording/Titelinformation.h"

#include "common/hilfen/Geldtext.h"
#include "service/recording/Zaehlertexte.h"

#include <QStringList>

namespace tarimon {

namespace {

using K = Schluessel;

// The labels are byte strings read as UTF-8, so "Gebühren: " and "Übrig: " keep their umlauts.
QString beschriftung(bool kurz, const char* kurzform, const char* langform)
{
    return QString::fromUtf8(kurz ? kurzform : langform);
}

bool hatFreizeit(const tarife::Tarifzustand& s)
{
    return s.internet.ProvFreiminutenGesamt > 0;
}

bool hatFreivolumen(const tarife::Tarifzustand& s)
{
    return s.internet.cProvTrafficKontingent > Geld();
}

} // namespace

Titeleinstellungen Titeleinstellungen::lesen(Einstellungen& e)
{
    Titeleinstellungen t;
    // An unset switch falls back to the member's initial value, so the header's initialisers are
    // the only defaults.
    const auto schalter = [&e](Schluessel k, bool vorgabe) { return e.leseSchalter(k).wertOder(vorgabe); };
    t.an = schalter(K::ShowInfoInTitlebars, t.an);
    t.automatisch = schalter(K::TitleShowAutomatic, t.automatisch);
    t.kosten = schalter(K::TitleShow, t.kosten);
    t.kostenAuchNull = schalter(K::TitleShowAlways2, t.kostenAuchNull);
    t.dauer = schalter(K::ConnTimeShow, t.dauer);
    t.summe = schalter(K::ShowSum, t.summe);
    const auto zeitraum = e.leseZahl(K::ShowSumPeriod).wertOder(1);
    // A stored period outside 1..4 becomes 1 (today). A 4 passes here, but text() treats anything
    // but 2 and 3 as today.
    t.summenzeitraum = zeitraum >= 1 && zeitraum <= 4 ? static_cast<int>(zeitraum) : 1;
    t.daten = schalter(K::ShowData, t.daten);
    t.einheitenrest = schalter(K::ShowRestOfUnit, t.einheitenrest);
    t.einheitenrestImmer = schalter(K::ShowRestOfUnitAlways, t.einheitenrestImmer);
    t.freizeit = schalter(K::ShowFreeTimeRest, t.freizeit);
    t.freivolumen = schalter(K::ShowFreeTrafficRest, t.freivolumen);
    t.dialoge = schalter(K::TitleShowDialog, t.dialoge);
    t.browsernameEntfernen = schalter(K::TitleShowRemoveBrowserName, t.browsernameEntfernen);
    t.kurz = schalter(K::TitleShowUseShortLabels, t.kurz);
    return t;
}

Titelauswahl Titelinformation::auswahl(const Titeleinstellungen& e, const tarife::Tarifzustand& s)
{
    Titelauswahl a;
    a.kurz = e.kurz;
    // The sum can only be switched on by hand. In automatic mode summe and kostenAuchNull stay
    // false, so costs appear only once above zero.
    if (!e.automatisch) {
        a.kosten = e.kosten;
        a.kostenAuchNull = e.kostenAuchNull;
        a.dauer = e.dauer;
        a.summe = e.summe;
        a.daten = e.daten;
        a.einheitenrest = e.einheitenrest;
        a.einheitenrestSchwelle = e.einheitenrestImmer ? SchwelleImmer : SchwelleZuletzt;
        a.freizeit = e.freizeit;
        a.freivolumen = e.freivolumen;
        return a;
    }
    // Chosen from the tariff: what is charged shows, what is free shows
    // what is left of it.
    const bool freizeit = hatFreizeit(s);
    const bool freivolumen = hatFreivolumen(s);
    const bool zeitpreis = s.slEinheitPreis != 0 || s.internet.slTaktPreis != 0;
    a.kosten = true;
    a.dauer = true;
    // Data also shows when the tariff has neither free time nor a time price. With freizeit=false
    // and zeitpreis=false this term is true, so such a tariff still shows the data volume.
    a.daten = freivolumen || s.internet.slTrafficEinheitPreis != 0 || (!freizeit && !zeitpreis);
    a.einheitenrest = freizeit || zeitpreis;
    a.einheitenrestSchwelle = SchwelleZuletzt;
    a.freizeit = freizeit;
    a.freivolumen = freivolumen;
    return a;
}

QString Titelinformation::dauer(std::int64_t sekunden)
{
    // Minutes are truncated and stay in minutes up to 60. For example, 59 s gives "0 min", 3600 s
    // gives "60 min", and 3660 s gives minuten=61, stunden=1, "1 h, 1 min".
    const std::int64_t minuten = sekunden / 60;
    if (minuten <= 60)
        return QString::number(minuten) + QStringLiteral(" min");
    const std::int64_t stunden = sekunden / 3600;
    return QString::number(stunden) + QStringLiteral(" h, ") + QString::number(minuten - 60 * stunden) +
           QStringLiteral(" min");
}

Titeltext Titelinformation::text(const Titelauswahl& a, int summenzeitraum, const Aufzeichnungszustand& z,
                                 const tarife::Tarifzustand& s, const tarife::Anzeigeformat& format)
{
    Titeltext ergebnis;
    QStringList teile;
    // The first item shown always carries its label: it is the marker the
    // title is recognised by.
    const auto hinzu = [&](const QString& marke, const QString& wert, bool immerBeschriftet) {
        if (teile.isEmpty())
            ergebnis.marke = marke;
        // Later items keep their label only if immerBeschriftet is set. Duration and data
        // therefore lose it when not first: "Gebühren: 1,23 € · 12 min".
        teile << ((teile.isEmpty() || immerBeschriftet) ? marke + wert : wert);
    };
    const Waehrungsformat& w = format.waehrung;
    const auto& i = s.internet;

    if (a.kosten && (a.kostenAuchNull || s.cGesamt > Geld()))
        hinzu(beschriftung(a.kurz, "G: ", "Gebühren: "), geldtext(s.cGesamt, format.waehrungsstellen, w), true);
    if (a.dauer)
        hinzu(beschriftung(a.kurz, "D: ", "Verbunden: "), dauer(z.t), false);
    if (a.summe) {
        Geld vorher = z.cSummeHeute;
        QString marke = beschriftung(a.kurz, "H: ", "Heute: ");
        if (summenzeitraum == 2) {
            vorher = z.cSummeWoche;
            marke = beschriftung(a.kurz, "W: ", "Woche: ");
        } else if (summenzeitraum == 3) {
            vorher = z.cSummeMonat;
            marke = beschriftung(a.kurz, "M: ", "Monat: ");
        }
        // The stored period sum does not yet include this connection, so its current cost is
        // added. This item always uses two decimal places, not format.waehrungsstellen.
        hinzu(marke, geldtext(vorher + s.cGesamt, 2, w), true);
    }
    // Data appears only after something was sent. Sent plus received bytes are divided by the
    // provider's megabyte size.
    if (a.daten && z.cDatenGesendet > Geld()) {
        const double mb =
            (z.cDatenGesendet + z.cDatenEmpfangen).toDouble() / Zaehlertexte::megabyte(i.lProvDatenvolumenBasis);
        hinzu(beschriftung(a.kurz, "Dv: ", "Daten: "), Zaehlertexte::zahl(mb, 2, false, w) + QStringLiteral(" MB"),
              false);
    }
    // A zone billed by the second has no unit worth waiting for.
    if (a.einheitenrest && s.lRestzeit < a.einheitenrestSchwelle && s.slEinheitSekunden != 1)
        hinzu(beschriftung(a.kurz, "R: ", "Einheitenrest: "), QString::number(s.lRestzeit) + QStringLiteral(" sek"),
              true);
    // Free time shows only when the connection began with free minutes left and the rest has not
    // gone negative.
    if (a.freizeit && i.provFreiminutenRestBeginn > 0 && i.ProvFreiminutenRest >= 0)
        hinzu(beschriftung(a.kurz, "F: ", "Frei: "), Zaehlertexte::freizeit(i.ProvFreiminutenRest, false), true);
    // The remaining volume shows only while usage is below the quota, rounded to whole megabytes.
    if (a.freivolumen && hatFreivolumen(s) && i.cGesamtTrafficAbrechnungszeitraumBytes < i.cProvTrafficKontingent) {
        const double mb = (i.cProvTrafficKontingent - i.cGesamtTrafficAbrechnungszeitraumBytes).toDouble() /
                          Zaehlertexte::megabyte(i.lProvDatenvolumenBasis);
        hinzu(beschriftung(a.kurz, "DvR: ", "Übrig: "), Zaehlertexte::zahl(mb, 0, false, w) + QStringLiteral(" MB"),
              true);
    }
    // With no item chosen the text and the label stay empty, which means there is nothing to show.
    ergebnis.text = teile.join(QStringLiteral(" · "));
    return ergebnis;
}

} // namespace tarimon
