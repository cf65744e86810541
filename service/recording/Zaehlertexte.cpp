/*
 * Turns the recording state and the cost counter's tariff state into the strings and bar values
 * the counter window shows after each tick. Zaehlertexte::anzeige fills a fresh Zaehleranzeige
 * step by step. The cost lines come first, then free time, the hint texts copied from the tariff
 * state, clock, units and duration, the data tab and last the two budget blocks with their
 * forecasts. The helper functions write only into the display they are handed. The static text
 * functions of Zaehlertexte are also used on their own, for example for the tray tip and the
 * budget headings.
 */
#include "service/recording/Zaehlertexte.h"

#include "service/budgets/Budgetzeitraum.h"

#include "common/hilfen/Geldtext.h"
#include "common/hilfen/Zahlen.h"

#include <QLocale>

#include <cmath>

namespace tarimon {

namespace {

// This wrapper picks the currency out of the display format, so callers pass the format and a
// decimal count.
QString geld(Geld betrag, int stellen, const tarife::Anzeigeformat& format)
{
    return geldtext(betrag, stellen, format.waehrung);
}

// Format(x, "0"): whole per cent, half away from zero.
QString prozent(double anteil)
{
    // For example, 0.375 becomes 37.5, which rounds to "38", and 0.374 gives "37".
    return QString::number(std::llround(anteil * 100.0));
}

// The count is written grouped with no decimals and " Bytes" added, using the locale's thousands
// separator.
QString bytes(Geld anzahl, const Waehrungsformat& f)
{
    return Zaehlertexte::zahl(static_cast<double>(anzahl.fix()), 0, true, f) + QStringLiteral(" Bytes");
}

struct Dreiklang {
    QString bytes, mb, gb;
};

// Gives the same amount in three forms: bytes, MB grouped with two decimals, and GB ungrouped with
// two decimals. For example, at basis 1024, 1572864 bytes give "1,50 MB".
Dreiklang groessen(Geld anzahl, std::int32_t basis, const Waehrungsformat& f)
{
    const double b = static_cast<double>(anzahl.fix());
    return {bytes(anzahl, f), Zaehlertexte::zahl(b / Zaehlertexte::megabyte(basis), 2, true, f) + QStringLiteral(" MB"),
            Zaehlertexte::zahl(b / Zaehlertexte::gigabyte(basis), 2, false, f) + QStringLiteral(" GB")};
}

// Picks one of three layouts for the cost lines. When Internet fees are shown, the telephone cost
// is the total minus those fees. The last line always shows the total with the currency's usual
// decimals.
void kostenzeilen(Zaehleranzeige& a, const tarife::Tarifzustand& s, const tarife::Kostenzaehler& zaehler,
                  const tarife::Anzeigeformat& format)
{
    const int d = format.waehrungsstellen;
    const Geld gesamt = s.cGesamt;
    const Geld prov = s.ProvGebühren;
    const auto& i = s.internet;
    const int fortschritt = zaehler.Fortschrittswert();
    // While the Internet fees still equal the per-connection fee alone, the two lines are shown
    // without percentages.
    if (prov == i.cVerbindungsentgelt && prov > Geld()) {
        // Only the per-connection fee so far: no time fee has begun.
        a.sProvGebuehren = geld(prov, d, format);
        a.sKosten = geld(gesamt - prov, d, format);
        if (fortschritt > 0)
            a.einheitenFortschritt = fortschritt;
    } else if ((i.lBlockVorlauf != 0 || prov > Geld()) && !i.provEnthältTelgebühren) {
        // A zero total would divide by zero, so the shares are left out.
        if (!gesamt.istNull()) {
            const double g = gesamt.toDouble();
            a.sProvGebuehren =
                geld(prov, d, format) + QStringLiteral("   (") + prozent(prov.toDouble() / g) + QStringLiteral(" %)");
            a.sKosten = geld(gesamt - prov, d, format) + QStringLiteral("   (") +
                        prozent((gesamt - prov).toDouble() / g) + QStringLiteral(" %)");
        } else {
            a.sProvGebuehren = geld(prov, d, format);
            a.sKosten = geld(gesamt - prov, d, format);
        }
    } else {
        // Cheap units hide behind two decimals: show the third when it counts.
        const bool dritte = d < 4 && gesamt.gerundet(2) != gesamt.gerundet(3);
        a.sKosten = geld(gesamt, dritte ? 3 : d, format);
        if (fortschritt > 0)
            a.einheitenFortschritt = fortschritt;
    }
    // The total is written the same way in every branch.
    a.sGesamt = geld(gesamt, d, format);
}

// The bar value is the number of seconds used. Its maximum is the free-time total set when the
// window is set up.
void freizeitzeilen(Zaehleranzeige& a, const tarife::Internettarifzustand& i)
{
    // A negative rest, or no free time at the start, leaves the whole block hidden.
    if (!(i.provFreiminutenRestBeginn > 0 && i.ProvFreiminutenRest >= 0))
        return;
    a.freizeitSichtbar = true;
    const std::int64_t gesamt = i.ProvFreiminutenGesamt;
    const std::int64_t rest = i.ProvFreiminutenRest;
    const std::int64_t verbraucht = std::max<std::int64_t>(gesamt - rest, 0);
    // The percentage is rounded down. For example, 3600 s in total with 2700 s left gives
    // 900/3600, which is 25 %. A total of zero gives 0 %.
    const auto anteil = gesamt > 0 ? static_cast<std::int64_t>(std::floor(static_cast<double>(gesamt - rest) /
                                                                          static_cast<double>(gesamt) * 100.0))
                                   : 0;
    a.sFreiminutenProzent = QString::number(anteil) + QStringLiteral(" % der Freiminuten sind verbraucht");
    a.sFreiminutenRest = Zaehlertexte::freizeit(rest, i.provFreiminutenSekundengenau);
    a.sFreiminutenVerbraucht = Zaehlertexte::freizeit(verbraucht, i.provFreiminutenSekundengenau);
    // When the rest reaches 0, the bar value stays empty and the bar keeps its last position.
    if (rest > 0)
        a.freiminutenBalken = static_cast<int>(verbraucht);
}

// Only dial-up connections fill the data tab.
void datenzeilen(Zaehleranzeige& a, const Aufzeichnungszustand& z, const tarife::Internettarifzustand& i,
                 const Waehrungsformat& f)
{
    if (z.art != Verbindungsart::Dfue)
        return;
    a.datenSichtbar = true;
    const std::int32_t basis = i.lProvDatenvolumenBasis;
    const Dreiklang gesendet = groessen(z.cDatenGesendet, basis, f);
    const Dreiklang empfangen = groessen(z.cDatenEmpfangen, basis, f);
    a.sGesendetBytes = gesendet.bytes;
    a.sGesendetMB = gesendet.mb;
    a.sGesendetGB = gesendet.gb;
    a.sEmpfangenBytes = empfangen.bytes;
    a.sEmpfangenMB = empfangen.mb;
    a.sEmpfangenGB = empfangen.gb;
    a.sGesamtBytes = bytes(z.cDatenGesendet + z.cDatenEmpfangen, f);
    a.sGesamtMB = Zaehlertexte::zahl(z.cDatenMB.toDouble(), 2, true, f) + QStringLiteral(" MB");
    // The MB and GB totals come from the stored megabyte figure. GB divides that figure by 1024 or
    // by 1000 according to the volume basis.
    a.sGesamtGB = Zaehlertexte::zahl(z.cDatenMB.toDouble() / (basis == 1024 ? 1024.0 : 1000.0), 2, false, f) +
                  QStringLiteral(" GB");

    // Without an Internet tariff there is no billing period, so the period and free-volume lines
    // stay hidden.
    if (i.provName.isEmpty())
        return;
    a.zeitraumSichtbar = true;
    const Geld zeitraum = i.cGesamtTrafficAbrechnungszeitraumBytes;
    const Dreiklang verbraucht = groessen(zeitraum, basis, f);
    a.sZeitraumBytes = verbraucht.bytes;
    a.sZeitraumMB = verbraucht.mb;
    a.sZeitraumGB = verbraucht.gb;
    const Geld frei = i.cProvTrafficKontingent;
    // The free-volume lines appear only while a positive quota is not yet used up.
    if (frei > Geld() && zeitraum < frei) {
        a.freivolumenSichtbar = true;
        const Dreiklang uebrig = groessen(frei - zeitraum, basis, f);
        a.sFreivolumenBytes = uebrig.bytes;
        a.sFreivolumenMB = uebrig.mb;
        a.sFreivolumenGB = uebrig.gb;
        const double anteil = zeitraum.toDouble() / frei.toDouble();
        // The bar runs from 0 to 200 and both values are cut off, not rounded. For example, 150 MB
        // of 200 gives 0.75, so the bar is 150 and the text says 75 %. A value of 0 leaves the bar
        // as it is.
        const auto balken = static_cast<int>(anteil * 200.0);
        if (balken > 0)
            a.volumenBalken = balken;
        a.sFreivolumenProzent =
            QString::number(static_cast<int>(anteil * 100.0)) + QStringLiteral(" % des Freivolumens sind verbraucht");
    }
}

} // namespace

// Both budget fields stay empty when their budget is inactive, and the window hides those blocks.
Zaehleranzeige Zaehlertexte::anzeige(const Aufzeichnungszustand& z, const tarife::Kostenzaehler& zaehler,
                                     const QDateTime& jetzt, const tarife::Anzeigeformat& format)
{
    const tarife::Tarifzustand& s = zaehler.zustand();
    Zaehleranzeige a;
    kostenzeilen(a, s, zaehler, format);
    freizeitzeilen(a, s.internet);
    a.sFreizeitHinweis = s.internet.sFreizeitHinweis;
    a.sVolumenpreis = s.internet.sVolumenPreisAnzeige;
    a.sFreivolumenHinweis = s.internet.sFreivolumenHinweis;
    a.sUhrzeit = kurzeUhrzeit(jetzt.time());
    a.sEinheiten = zaehler.Einheitenanzeige();
    a.sVerbunden = verbunden(z.t);
    datenzeilen(a, z, s.internet, format.waehrung);
    // The price of a minute at the current unit price, for the forecast.
    std::optional<Geld> minutenpreis;
    // The per-minute price is the unit price times 60, divided by the unit's seconds. For example,
    // 0.06 for 90 s gives 0.04 a minute. Without a usable unit length or price, the forecast gets
    // no price.
    if (s.slEinheitSekunden > 0 && s.slEinheitSekunden < tarife::einheit::KeinTarif && s.slEinheitPreis > 0)
        minutenpreis = Geld::ausDouble(static_cast<double>(s.slEinheitPreis) * 60.0 / s.slEinheitSekunden);
    const auto mitPrognose = [&](const Budgetstand& b) {
        Budgetanzeige anzeige = budget(b, format.waehrung);
        // A budget without a valid start date gets no forecast line.
        if (b.beginn.isValid())
            anzeige.sPrognose = budgets::prognosetext(
                budgets::prognose(b.betrag, b.verbrauch, {b.beginn, b.ende}, jetzt.date(), minutenpreis), format);
        return anzeige;
    };
    if (z.wochenbudget.aktiv)
        a.wochenbudget = mitPrognose(z.wochenbudget);
    if (z.monatsbudget.aktiv)
        a.monatsbudget = mitPrognose(z.monatsbudget);
    return a;
}

QString Zaehlertexte::trayTipp(Geld gesamt, const tarife::Anzeigeformat& format)
{
    return QStringLiteral("Tarimon - Gebühren: ") + geld(gesamt, format.waehrungsstellen, format);
}

QString Zaehlertexte::verbunden(std::int64_t sekunden)
{
    const auto zweistellig = [](std::int64_t n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    // Negative durations count as 0. For example, 3725 s gives "01:02:05".
    const std::int64_t s = std::max<std::int64_t>(sekunden, 0);
    return zweistellig(s / 3600) + u':' + zweistellig(s % 3600 / 60) + u':' + zweistellig(s % 60);
}

QString Zaehlertexte::kurzeUhrzeit(const QTime& zeit)
{
    return zeit.toString(QStringLiteral("HH:mm"));
}

// For example, 3725 s gives "1 h, 2 min, 5 sek" or "1 h, 2 min". Minutes and seconds are not
// zero-padded.
QString Zaehlertexte::freizeit(std::int64_t sekunden, bool sekundengenau)
{
    const QString text = QString::number(sekunden / 3600) + QStringLiteral(" h, ") +
                         QString::number(sekunden % 3600 / 60) + QStringLiteral(" min");
    return sekundengenau ? text + QStringLiteral(", ") + QString::number(sekunden % 60) + QStringLiteral(" sek") : text;
}

// For example, -1234.567 with two decimals, grouped, in German style gives "-1.234,57".
QString Zaehlertexte::zahl(double wert, int stellen, bool gruppiert, const Waehrungsformat& f)
{
    const double skala = std::pow(10.0, stellen);
    // Rounding the absolute value, then splitting it into whole part and decimals, keeps negative
    // values from rounding towards zero.
    const long long ganz = std::llround(std::fabs(wert) * skala); // half away from zero
    const long long vorne = ganz / static_cast<long long>(skala);
    const long long hinten = ganz % static_cast<long long>(skala);
    QString ziffern = QString::number(vorne);
    if (gruppiert) {
        // A separator is inserted every three digits, starting from the right. For example,
        // "1234567" first becomes "1234.567", then "1.234.567".
        for (qsizetype i = ziffern.size() - 3; i > 0; i -= 3)
            ziffern.insert(i, f.tausendertrenner);
    }
    // No minus sign is written when the value rounds to zero. For example, -0.004 gives "0,00".
    QString text = (wert < 0 && ganz != 0 ? QStringLiteral("-") : QString()) + ziffern;
    if (stellen > 0)
        text += f.dezimaltrenner + QStringLiteral("%1").arg(hinten, stellen, 10, QLatin1Char('0'));
    return text;
}

// An inactive budget gets a plain heading and a sentence saying no budget was set. An active one
// gets its end date and its amount with two decimals.
Budgetkopf Zaehlertexte::budgetkopf(const Budgetstand& b, bool monat, const Waehrungsformat& f)
{
    Budgetkopf k;
    k.aktiv = b.aktiv;
    if (!b.aktiv) {
        k.kopf = monat ? QStringLiteral("Monatsbudget") : QStringLiteral("Wochenbudget");
        k.betrag = monat ? QStringLiteral("Für diesen Monat wurde kein Budget festgelegt.")
                         : QStringLiteral("Für diese Woche wurde kein Budget festgelegt.");
        return k;
    }
    // The month name always comes out in German, whatever the system locale is.
    static const QLocale deutsch(QLocale::German, QLocale::Germany);
    k.kopf = (monat ? QStringLiteral("Monatsbudget (bis ") : QStringLiteral("Wochenbudget (bis ")) +
             deutsch.toString(b.ende, QStringLiteral("d. MMMM")) + u')';
    k.betrag = geldtext(b.betrag, 2, f);
    return k;
}

Budgetanzeige Zaehlertexte::budget(const Budgetstand& b, const Waehrungsformat& f)
{
    Budgetanzeige a;
    a.sVerbraucht = geldtext(b.verbrauch, 2, f);
    a.sUebrig = geldtext(b.betrag - b.verbrauch, 2, f);
    a.uebrigRot = b.verbrauch > b.betrag;
    a.balkenMaximum = b.betrag.zehntausendstel();
    // A zero or negative amount counts as 0 % used, which avoids dividing by it.
    const double p = b.betrag > Geld() ? b.verbrauch.toDouble() / b.betrag.toDouble() * 100.0 : 0.0;
    const auto ganz = static_cast<long long>(std::floor(p));
    // Overspending caps the bar at the amount and shows the excess in whole per cent. For example,
    // 150 of 100 gives "100 %, 50 % überschritten". Exactly 100 % still reads "verbraucht".
    if (p > 100.0) {
        a.sProzent = QStringLiteral("100 %, ") + QString::number(ganz - 100) + QStringLiteral(" % überschritten");
        a.balkenWert = b.betrag.zehntausendstel();
    } else {
        a.sProzent = QString::number(ganz) + QStringLiteral(" % verbraucht");
        a.balkenWert = b.verbrauch.zehntausendstel();
    }
    return a;
}

} // namespace tarimon
