/*
 * Turns the figures handed over by the recording into the display strings of the summary window.
 * erstellen picks one of three cost layouts (provider split, per-second billing, or units and free
 * minutes), then adds the data volume, its rounding surcharge and the quota lines. The helpers
 * format percentages, fees and budget remainders. Nothing is kept between calls: each call fills a
 * fresh Zusammenfassungstexte from its arguments.
 */
#include "service/budgets/Zusammenfassungstexte.h"

#include "common/hilfen/Geldtext.h"
#include "service/recording/Zaehlertexte.h"

#include <cmath>

namespace tarimon {

namespace {

// Rounds to a whole percent with half away from zero, e.g. 0.125 -> 12.5 -> "13".
QString prozent(double anteil)
{
    return QString::number(std::llround(anteil * 100.0));
}

// Two decimals hide the third decimal of cheap connections: it is shown
// when it changes the amount.
QString gebuehr(Geld betrag, const tarife::Anzeigeformat& f)
{
    const int d = f.waehrungsstellen;
    // Three places are used only when the format has fewer than four and rounding to two and to
    // three places differs, e.g. 0.123 gives 0.12 against 0.123; for 0.12 both agree and the
    // format's own places stay.
    const bool dritte = d < 4 && betrag.gerundet(2) != betrag.gerundet(3);
    return geldtext(betrag, dritte ? 3 : d, f.waehrung);
}

void budget(const Budgetstand& b, const Waehrungsformat& f, QString& text, bool& rot)
{
    // An inactive budget leaves text empty and rot untouched, so the window hides that line.
    if (!b.aktiv)
        return;
    // Strictly greater: consumption equal to the budget still counts as remaining, with a zero
    // amount.
    if (b.verbrauch > b.betrag) {
        text = QStringLiteral("um ") + geldtext(b.verbrauch - b.betrag, 2, f) + QStringLiteral(" überschritten");
        rot = true;
    } else {
        text = geldtext(b.betrag - b.verbrauch, 2, f) + QStringLiteral(" übrig");
    }
}

} // namespace

Zusammenfassungstexte Zusammenfassungsinhalt::erstellen(const Zusammenfassungsdaten& d,
                                                        const tarife::Anzeigeformat& format)
{
    Zusammenfassungstexte t;
    const Waehrungsformat& f = format.waehrung;
    const int stellen = format.waehrungsstellen;
    t.ueberschrift = d.ueberschrift;
    // An empty duration text is shown as one second.
    t.dauer = d.sDauer.isEmpty() ? QStringLiteral("1 Sekunde") : d.sDauer;
    t.ziel = d.verbindungsname;
    t.nameneingabe = d.verbindungsname.isEmpty();

    const Geld gesamt = d.varVerbGebühren;
    // Free time is counted in seconds, as the divisions by 60 and 3600 below show.
    const bool freizeitDa = d.provFreiminutenRestBeginn > 0;
    const QString kostenBeschriftung =
        d.provEnthältTelgebühren ? QStringLiteral("Gebühren:") : QStringLiteral("Telefongebühren:");
    // The provider split needs positive provider fees, a provider name and fees that do not
    // already include telephone fees; shares are relative to the total, "0" when the total is
    // zero. Example: total 2.00, provider 0.50 -> "25 %", telephone 1.50 -> "75 %".
    if (d.ProvGebühren > Geld() && !d.provName.isEmpty() && !d.provEnthältTelgebühren) {
        const double g = gesamt.toDouble();
        const auto anteil = [g](Geld teil) { return g != 0 ? prozent(teil.toDouble() / g) : QStringLiteral("0"); };
        t.providerBeschriftung = QStringLiteral("Providergebühren:");
        t.providerWert = geldtext(d.ProvGebühren, stellen, f) + QStringLiteral("   (") + anteil(d.ProvGebühren) +
                         QStringLiteral(" %)");
        t.kostenBeschriftung = QStringLiteral("Telefongebühren:");
        t.kostenWert = geldtext(gesamt - d.ProvGebühren, stellen, f) + QStringLiteral("   (") +
                       anteil(gesamt - d.ProvGebühren) + QStringLiteral(" %)");
        t.gesamtBeschriftung = QStringLiteral("Gesamtgebühren:");
        t.gesamtWert = geldtext(gesamt, stellen, f);
    } else if (d.IsSekundengenau) {
        t.kostenBeschriftung = kostenBeschriftung;
        t.kostenWert = gebuehr(gesamt, format);
        t.sekundengenauHinweis = QStringLiteral("Die Verbindung wurde sekundengenau abgerechnet.");
    } else {
        t.kostenBeschriftung = kostenBeschriftung;
        t.kostenWert = gebuehr(gesamt, format);
        // Bold only when something was charged.
        t.kostenFett = !gesamt.istNull();
        if (freizeitDa) {
            // Used seconds are the start remainder minus the current one (a negative remainder
            // counts as 0), then cut to whole minutes: 600 at start, 130 left -> 470 / 60 = 7.
            const std::int64_t verbraucht =
                (d.provFreiminutenRestBeginn - std::max<std::int32_t>(d.ProvFreiminutenRest, 0)) / 60;
            t.einheitenBeschriftung = QStringLiteral("Verbrauch:");
            t.einheitenWert = verbraucht == 1 ? QStringLiteral("1 Freiminute")
                                              : QString::number(verbraucht) + QStringLiteral(" Freiminuten");
        } else {
            t.einheitenBeschriftung = QStringLiteral("Tarifeinheiten:");
            t.einheitenWert = QString::number(d.Verbindungseinheiten);
        }
    }
    // Nothing paid and no free time: duration and data volume are emphasised instead of the cost.
    const bool nichtsBezahlt = gesamt.istNull() && !freizeitDa;

    if (d.datenGezaehlt) {
        const Geld bytes = d.cDatenGesendet + d.cDatenEmpfangen;
        const double b = static_cast<double>(bytes.fix());
        t.datenvolumen = Zaehlertexte::zahl(b, 0, true, f) + QStringLiteral(" Bytes");
        // A megabyte here is 1024000 bytes; the MB part is added only above one.
        if (b > 1024000.0)
            t.datenvolumen +=
                QStringLiteral("  (") + Zaehlertexte::zahl(b / 1024000.0, 2, false, f) + QStringLiteral(" MB)");
        if (d.rundungsaufschlag > Geld()) {
            t.rundungsaufschlag = Zaehlertexte::zahl(static_cast<double>(d.rundungsaufschlag.fix()), 0, true, f) +
                                  QStringLiteral(" Bytes");
            const double anteil =
                d.rundungsaufschlag.toDouble() / d.cGesamtTrafficVerbindungAufgerundet.toDouble() * 100.0;
            // The surcharge share of the rounded-up traffic is shown only above 20 %.
            if (anteil > 20.0)
                t.rundungsaufschlag +=
                    QStringLiteral(" (=") + Zaehlertexte::zahl(anteil, 2, false, f) + QStringLiteral("%)");
        }
    }
    t.dauerFett = nichtsBezahlt;
    t.datenvolumenFett = nichtsBezahlt && !t.datenvolumen.isEmpty();

    if (d.cProvTrafficKontingent > Geld()) {
        t.freiBeschriftung = QStringLiteral("Freivolumen:");
        // The quota counts as used once the period's bytes reach it.
        if (d.cGesamtTrafficAbrechnungszeitraumBytes >= d.cProvTrafficKontingent) {
            t.freiWert = QStringLiteral("bereits aufgebraucht");
            t.freiRot = true;
        } else {
            const double rest = (d.cProvTrafficKontingent - d.cGesamtTrafficAbrechnungszeitraumBytes).toDouble();
            // Remaining bytes divided by the megabyte size from lProvDatenvolumenBasis, truncated
            // to whole MB.
            t.freiWert =
                QString::number(static_cast<long long>(rest / Zaehlertexte::megabyte(d.lProvDatenvolumenBasis))) +
                QStringLiteral(" MB übrig");
        }
    } else if (freizeitDa) {
        t.freiBeschriftung = QStringLiteral("Freiminuten:");
        if (d.ProvFreiminutenRest <= 0) {
            t.freiWert = QStringLiteral("bereits aufgebraucht");
            t.freiRot = true;
        } else {
            // Example: 3725 s -> 1 h, 2 min; under an hour the hours part is left out.
            const std::int32_t h = d.ProvFreiminutenRest / 3600;
            const std::int32_t m = d.ProvFreiminutenRest % 3600 / 60;
            t.freiWert = (h > 0 ? QString::number(h) + QStringLiteral(" h, ") : QString()) + QString::number(m) +
                         QStringLiteral(" min übrig");
        }
    }
    budget(d.monatsbudget, f, t.monatsbudget, t.monatsbudgetRot);
    budget(d.wochenbudget, f, t.wochenbudget, t.wochenbudgetRot);
    return t;
}

} // namespace tarimon
