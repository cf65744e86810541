/*
 * Computes what the InfoBar shows and where it stands, as static functions of Infobarberechnung
 * that hold no state between calls. felder builds the money, time and period-sum texts from the
 * settings, the recording state and the tariff state. It then hands the rest text and bar to the
 * file-local restFeld, which takes the first case that applies: callback, free volume, free
 * minutes, then the seconds of the unit. rahmen gives what stays fixed while the bar is open.
 * groesse, startposition, standardLinks and fluchtziel turn the twip constants and the screens'
 * usable areas into sizes and positions.
 */
#include "service/infobar/Infobarfelder.h"

#include "common/hilfen/Geldtext.h"
#include "service/recording/Zaehlertexte.h"

#include <algorithm>
#include <cmath>

namespace tarimon {

namespace {

// The fields' widths in twips: money and time, the sum, the rest with its bar.
constexpr int BreiteGeld = 834;
constexpr int BreiteSumme = 662;
constexpr int BreiteRest = 1204;
constexpr int BreiteSymbolleiste = 2700;
// Heights of the folded and the unfolded bar; groesse picks one by aufgeklappt.
constexpr int HoeheZu = 588;
constexpr int HoeheAuf = 900;
// Margin to the screen edge used by standardLinks and fluchtziel; alsPixel's integer division
// makes 200 twips into 13 pixels.
constexpr int AbstandRand = 200;

// Seconds per tariff unit, rounded and never below 1, so a unit of 0 or 0.4 s still gives 1, which
// restFeld reads as billing by the second.
int einheitslaenge(const tarife::Tarifzustand& s)
{
    return std::max(1, static_cast<int>(std::lround(s.slEinheitSekunden)));
}

// True only when the quota is positive and not yet used up; a zero quota counts as no free volume
// and keeps restFeld from dividing by zero.
bool freivolumenUebrig(const tarife::Internettarifzustand& i)
{
    return i.cProvTrafficKontingent > Geld() && i.cGesamtTrafficAbrechnungszeitraumBytes < i.cProvTrafficKontingent;
}

void restFeld(Infobarfelder& f, const Infobareinstellungen& e, const tarife::Tarifzustand& s, const Waehrungsformat& w,
              int warnSek)
{
    const auto& i = s.internet;
    // A callback connection skips every other case: the rest text is left as it is and the bar
    // gets the callback scale with value 0.
    if (s.IsCallback) {
        f.balken = {Infobarberechnung::RueckrufSkala, 0, Balkenfarbe::Markierung};
        return;
    }
    // Free volume wins over free minutes. The bar's scale is fixed at 100: with 950 of 1000 used,
    // prozent is floor(95.0) = 95, which is at least 90, so the bar turns to the warning colour.
    if (e.restFreizeit && freivolumenUebrig(i)) {
        const double frei = i.cProvTrafficKontingent.toDouble();
        const double verbraucht = i.cGesamtTrafficAbrechnungszeitraumBytes.toDouble();
        const double mb = (frei - verbraucht) / Zaehlertexte::megabyte(i.lProvDatenvolumenBasis);
        f.rest = QStringLiteral("Übrig: ") + Zaehlertexte::zahl(mb, 0, true, w) + QStringLiteral(" MB");
        const int prozent = static_cast<int>(std::floor(verbraucht / frei * 100.0));
        f.balken = {100, prozent, prozent < 90 ? Balkenfarbe::Markierung : Balkenfarbe::Warnung};
        return;
    }
    // Both counts must be positive. The rest is capped at the total so that the bar's value,
    // gesamt - rest, never goes below zero.
    if (e.restFreizeit && i.ProvFreiminutenRest > 0 && i.ProvFreiminutenGesamt > 0) {
        const std::int32_t gesamt = i.ProvFreiminutenGesamt;
        const std::int32_t rest = std::min(i.ProvFreiminutenRest, gesamt);
        f.rest = QStringLiteral("Frei: ") + Zaehlertexte::freizeit(rest, false);
        // Warns below a tenth of the total: of 600 minutes, 59 left warns and 60 does not.
        // Otherwise the shadow colour marks free time running.
        const bool knapp = static_cast<double>(rest) < gesamt * 0.1;
        f.balken = {gesamt, gesamt - rest, knapp ? Balkenfarbe::Warnung : Balkenfarbe::Schatten};
        return;
    }
    const int laenge = einheitslaenge(s);
    const std::int32_t rest = s.lRestzeit;
    // Billed by the second: the seconds counted so far stand for the rest.
    f.rest = QStringLiteral("Rest: ") +
             QString::number(laenge == 1 ? static_cast<std::int64_t>(s.slEinheitenzahl) - 1 : rest) +
             QStringLiteral(" sek");
    // Only the scale is set for certain; value and colour keep the defaults from Infobarfelder
    // unless the checks below pass.
    f.balken.skala = laenge;
    // The bar stays empty when the rest lies outside 1..laenge-1 or the unit is 10 s or shorter.
    // With a 60 s unit and 15 s left it shows 45 of 60, and with warnSek 20 it warns, since 15 is
    // not above 20.
    if (rest < 1 || rest > laenge - 1 || laenge <= 10)
        return;
    f.balken.wert = laenge - rest;
    f.balken.farbe = rest > warnSek ? Balkenfarbe::Markierung : Balkenfarbe::Warnung;
}

} // namespace

// Searched as a substring, ignoring case, so a zone name that is a part of this text hides the
// rest field.
const QString Infobarberechnung::GratisZonen = QStringLiteral("01802 01804 0800 freecall");

Infobarrahmen Infobarberechnung::rahmen(const Infobareinstellungen&, const Aufzeichnungszustand& z,
                                        const tarife::Tarifzustand& s, const QString& tarifzone)
{
    Infobarrahmen r;
    // An empty zone is ruled out first, because an empty string is found in any text.
    r.restVerborgen = s.IsCallback || (!tarifzone.isEmpty() && GratisZonen.contains(tarifzone, Qt::CaseInsensitive));
    // Only ISDN and modem hide the disconnect buttons; every other connection kind shows them.
    r.trennknoepfeVerborgen = z.art == Verbindungsart::Isdn || z.art == Verbindungsart::Modem;
    return r;
}

Infobarfelder Infobarberechnung::felder(const Infobareinstellungen& e, const Aufzeichnungszustand& z,
                                        const tarife::Tarifzustand& s, const tarife::Anzeigeformat& format,
                                        int einheitenwarnungSek)
{
    Infobarfelder f;
    const Waehrungsformat& w = format.waehrung;
    const auto& i = s.internet;

    // Money, or for a flat rate with nothing charged the data volume.
    const int stellen = std::clamp(format.waehrungsstellen, 2, 4);
    // Money is shown when something is charged, when the tariff has free minutes, or when no data
    // has been sent. Only a zero charge with no free minutes and with data sent switches to the
    // data volume.
    if (s.cGesamt != Geld() || i.ProvFreiminutenGesamt > 0 || z.cDatenGesendet <= Geld()) {
        f.geld = festkommatext(s.cGesamt, stellen, w.dezimaltrenner);
    } else {
        // The volume counts both directions, although only the sent data decides the case above.
        const Geld bytes = z.cDatenGesendet + z.cDatenEmpfangen;
        const double mb = bytes.toDouble() / Zaehlertexte::megabyte(i.lProvDatenvolumenBasis);
        // Above 100,000,000 bytes the figure drops its decimal; at or below that it keeps one.
        const bool gross = bytes > Geld::ausGanzen(100000000);
        f.geld = Zaehlertexte::zahl(mb, gross ? 0 : 1, true, w) + QStringLiteral(" MB");
        f.geldKlein = true;
    }

    // In minutes the seconds are divided as integers, so 119 s reads "1 min".
    f.zeit = e.zeitInMinuten ? QString::number(z.t / 60) + QStringLiteral(" min") : Zaehlertexte::verbunden(z.t);

    // Setting 4 uses the recording's current period z.iSummenzeitraum. Period 2 is the week and 3
    // the month; any other value falls back to today.
    const int zeitraum = e.summenzeitraum == 4 ? z.iSummenzeitraum : e.summenzeitraum;
    Geld vorher = z.cSummeHeute;
    f.zeitraum = QStringLiteral("Heute");
    if (zeitraum == 2) {
        vorher = z.cSummeWoche;
        f.zeitraum = QStringLiteral("Woche");
    } else if (zeitraum == 3) {
        vorher = z.cSummeMonat;
        f.zeitraum = QStringLiteral("Monat");
    }
    // The running connection's charge is added to the stored period sum, always with 2 decimals,
    // while the money field clamps its places to 2..4.
    f.summe = festkommatext(vorher + s.cGesamt, 2, w.dezimaltrenner);

    // Runs last because it may replace f.balken wholly or set only some of its members.
    restFeld(f, e, s, w, einheitenwarnungSek);
    f.autoTrennen = z.AutoTrennen != 0;
    f.vorEinheitsende = z.fVorEinheitsendeTrennen;
    return f;
}

QSize Infobarberechnung::groesse(bool summe, bool rest, bool aufgeklappt)
{
    // With sum and rest shown: 834 + 662 + 1204 = 2700 twips, exactly the toolbar's width, so
    // unfolding then changes only the height.
    const int breite = BreiteGeld + (summe ? BreiteSumme : 0) + (rest ? BreiteRest : 0);
    if (aufgeklappt)
        return {std::max(breite, BreiteSymbolleiste), HoeheAuf};
    return {breite, HoeheZu};
}

int Infobarberechnung::standardLinks(const QRect& bildschirm, int breite)
{
    // Right-aligned: the screen's right edge, minus the bar's width, minus the 13-pixel margin.
    return bildschirm.x() + bildschirm.width() - breite - alsPixel(AbstandRand);
}

QPoint Infobarberechnung::startposition(const Infobareinstellungen& e, QSize pixel, const QList<QRect>& bildschirme)
{
    // With an empty list the first screen is taken as 1024x768 at the origin.
    const QRect erster = bildschirme.value(0, QRect(0, 0, 1024, 768));
    QRect gesamt;
    // The union of all screens bounds the saved position; an empty union falls back to the first
    // screen.
    for (const QRect& b : bildschirme)
        gesamt = gesamt.united(b);
    if (gesamt.isEmpty())
        gesamt = erster;

    QPoint p(standardLinks(erster, pixel.width()), erster.y());
    // A saved left of 0 or less counts as unset, and then posOben is not read either.
    if (e.posLinks > 0) {
        p.setX(alsPixel(e.posLinks));
        // A bar that runs past the union's right edge goes back to the default left edge and keeps
        // its saved top.
        if (p.x() + pixel.width() > gesamt.x() + gesamt.width())
            p.setX(standardLinks(erster, pixel.width()));
        if (e.posOben) {
            p.setY(alsPixel(*e.posOben));
            const int unten = gesamt.y() + gesamt.height();
            // A top within 740 twips (49 px) of the union's bottom is moved up to 900 twips (60
            // px) above it.
            if (p.y() > unten - alsPixel(740))
                p.setY(unten - alsPixel(900));
        }
    }

    // A position saved on a screen that is gone (or never reachable) would
    // put the bar where nobody sees it: into the screen it lies on, or the
    // first one.
    const QRect bar(p, pixel);
    QRect ziel = erster;
    for (const QRect& b : bildschirme) {
        // The first screen in list order that holds the bar's centre is used; if none holds it,
        // the first screen is used.
        if (b.contains(bar.center())) {
            ziel = b;
            break;
        }
    }
    // std::max keeps the upper bound at or above the lower one, as std::clamp requires, when the
    // bar is wider or taller than the screen; the bar then sits at the screen's left or top edge.
    p.setX(std::clamp(p.x(), ziel.x(), std::max(ziel.x(), ziel.x() + ziel.width() - pixel.width())));
    p.setY(std::clamp(p.y(), ziel.y(), std::max(ziel.y(), ziel.y() + ziel.height() - pixel.height())));
    return p;
}

int Infobarberechnung::fluchtziel(int links, int breite, const QRect& bildschirm)
{
    // From the left half the bar goes to the default at the right; from the middle and the right
    // half it goes to 13 pixels from the left edge.
    if (links < bildschirm.x() + bildschirm.width() / 2)
        return standardLinks(bildschirm, breite);
    return bildschirm.x() + alsPixel(AbstandRand);
}

} // namespace tarimon
