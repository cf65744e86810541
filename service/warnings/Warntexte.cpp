/*
 * Builds the German texts of the warning pop-ups, break suggestions, hour and day notices,
 * consumption alarms and Internet-tariff events from the figures passed in. Every function only
 * formats and keeps no state, and dates and grouped numbers go through one fixed German locale.
 * Money is rendered either by the shared geldtext helper or, for whole amounts, as a plain integer
 * beside the currency symbol. Volumes are divided by the tariff's megabyte size taken from
 * Zaehlertexte.
 */
#include "service/warnings/Warntexte.h"

#include "common/hilfen/Geldtext.h"
#include "service/recording/Zaehlertexte.h"
#include "service/tariffs/Tarifzustand.h"

#include <QLocale>

#include <cmath>

namespace tarimon::warntexte {

namespace {

// One German locale for the whole file, so month names, weekday names and the decimal comma stay
// German whatever the system locale is.
const QLocale deutsch(QLocale::German, QLocale::Germany);

QString zahl(std::int64_t n)
{
    // Plain digits without grouping separators, unlike deutsch.toString.
    return QString::number(n);
}

QString datum(const QDate& tag)
{
    // Day number, a dot and the full German month name, with no year.
    return deutsch.toString(tag, QStringLiteral("d. MMMM"));
}

int prozentGerundet(double anteil, double ganzes)
{
    // A zero or negative whole gives 0 % instead of dividing by zero. Example: 37 of 50 gives 74.
    return ganzes > 0 ? static_cast<int>(std::lround(anteil / ganzes * 100.0)) : 0;
}

// A volume as the data tab shows it: whole megabytes, else two decimals.
QString mbText(Geld bytes, std::int32_t basis)
{
    // Example: bytes worth exactly 3 megabytes print "3 MB", and 2.5 megabytes print "2,50 MB"
    // with the German decimal comma.
    const double mb = bytes.toDouble() / Zaehlertexte::megabyte(basis);
    if (mb == std::floor(mb))
        return deutsch.toString(static_cast<qlonglong>(mb)) + QStringLiteral(" MB");
    return deutsch.toString(mb, 'f', 2) + QStringLiteral(" MB");
}

QString minuten(std::int64_t sekunden)
{
    // Integer division drops the leftover seconds: 150 s gives "2 min".
    return zahl(sekunden / 60) + QStringLiteral(" min");
}

} // namespace

const QString PausenErklaerung =
    QStringLiteral("Evtl. ist es sinnvoll, die Verbindung jetzt zu trennen. Denn lange Verbindungszeiten können hohe "
                   "anfallende Online-Gebühren zur Folge haben.");
const QString PausenBestaetigung = QStringLiteral("Denken Sie daran, die Verbindung rechtzeitig zu trennen!");
const QString TageshinweisUeberschrift = QStringLiteral("Schönen neuen Tag!");

QString zeitwarnung(std::int32_t s)
{
    // Anything up to 60 seconds, zero included, is worded as one minute.
    if (s <= 60)
        return QStringLiteral("Sie sind seit einer Minute verbunden.");
    // Below an hour only whole minutes count: 150 s gives "2 Minuten".
    if (s < 3600)
        return QStringLiteral("Sie sind seit ") + zahl(s / 60) + QStringLiteral(" Minuten verbunden!");
    // Example: 3725 s gives h = 1 and m = 2, so "Sie sind seit 1 Stunde und 2 Minuten verbunden!".
    // A whole hour leaves out the minutes part.
    const std::int32_t h = s / 3600;
    const std::int32_t m = (s / 60) % 60;
    QString text =
        QStringLiteral("Sie sind seit ") + zahl(h) + (h == 1 ? QStringLiteral(" Stunde") : QStringLiteral(" Stunden"));
    if (m > 0)
        text += QStringLiteral(" und ") + zahl(m) + (m == 1 ? QStringLiteral(" Minute") : QStringLiteral(" Minuten"));
    return text + QStringLiteral(" verbunden!");
}

QString geldwarnung(Geld w, const tarife::Anzeigeformat& f)
{
    // An amount with a fractional part (a nonzero remainder in ten-thousandths) gets the full
    // money text with the configured decimals.
    if (w.zehntausendstel() % 10000 != 0)
        return QStringLiteral("Sie haben bereits ") + geldtext(w, f.waehrungsstellen, f.waehrung) +
               QStringLiteral(" verbraucht!");
    // For a whole amount, the symbol goes before the number for Switzerland and after it
    // everywhere else.
    if (f.waehrung.land == Land::Schweiz)
        return QStringLiteral("Sie haben bereits ") + f.waehrung.symbol + u' ' + zahl(w.fix()) +
               QStringLiteral(" verbraucht!");
    return QStringLiteral("Sie haben bereits ") + zahl(w.fix()) + u' ' + f.waehrung.symbol +
           QStringLiteral(" verbraucht!");
}

QString datenwarnung(std::int64_t mb)
{
    return QStringLiteral("Es wurden bereits ") + deutsch.toString(static_cast<qlonglong>(mb)) +
           QStringLiteral(" MB Daten übertragen!");
}

QString abgeschaltet(Warnart art)
{
    // Geld, and any value outside the three named cases, falls through to the fee-warning text.
    switch (art) {
    case Warnart::Zeit:
        return QStringLiteral("Die Zeitwarnung wurde für den Rest der Verbindung abgeschaltet!");
    case Warnart::Daten:
        return QStringLiteral("Die Datenvolumenwarnung wurde für den Rest der Verbindung abgeschaltet!");
    case Warnart::Geld:
        break;
    }
    return QStringLiteral("Die Gebührenwarnung wurde für den Rest der Verbindung abgeschaltet!");
}

QString pausenbetrag(Geld schwelle, const tarife::Anzeigeformat& f)
{
    // A fractional threshold always uses two decimals and the currency's decimal separator,
    // whatever waehrungsstellen says.
    const QString betrag = schwelle.zehntausendstel() % 10000 != 0
                               ? festkommatext(schwelle, 2, f.waehrung.dezimaltrenner)
                               : zahl(schwelle.fix());
    return betrag + u' ' + f.waehrung.symbol;
}

QString geldpause(const QString& betrag, bool ganztags)
{
    // The word "heute" appears only when the suggestion counts the whole day.
    return QStringLiteral("Sie haben ") + (ganztags ? QStringLiteral("heute ") : QString()) +
           QStringLiteral("bereits ") + betrag + QStringLiteral(" an Gebühren\nverbraucht!");
}

QString zeitpause(std::int32_t m, bool ganztags)
{
    QString dauer;
    if (m < 2) {
        dauer = QStringLiteral(" 1 Minute");
    } else if (m <= 60) {
        dauer = zahl(m) + QStringLiteral(" Minuten");
    } else {
        const std::int32_t h = m / 60;
        dauer = zahl(h) + (h < 2 ? QStringLiteral(" Stunde") : QStringLiteral(" Stunden"));
        const std::int32_t rest = m % 60;
        // Example: 125 minutes gives h = 2 and rest = 5, so "2 Stunden und 5 Minuten". 120 minutes
        // gives just "2 Stunden".
        if (rest == 1)
            dauer += QStringLiteral(" und 1 Minute");
        else if (rest > 0)
            dauer += QStringLiteral(" und ") + zahl(rest) + QStringLiteral(" Minuten");
    }
    // With ganztags the text speaks of today's total connection time, with a line break after
    // "insgesamt".
    if (ganztags)
        return QStringLiteral("Sie waren heute bereits insgesamt\n") + dauer + QStringLiteral(" verbunden!");
    return QStringLiteral("Sie sind bereits ") + dauer + QStringLiteral(" verbunden!");
}

QString stundenhinweis(int stunde)
{
    return QStringLiteral("Es wurde eben ") + zahl(stunde) + QStringLiteral(" Uhr.");
}

QString tageshinweis(const QDate& tag)
{
    // Weekday name, then "der", then day and month name, closed by a full stop.
    return QStringLiteral("Es ist jetzt ") + deutsch.toString(tag, QStringLiteral("dddd, 'der' d. MMMM")) + u'.';
}

Alarmtext budgetalarm(Alarmart art, Geld betrag, Geld verbrauch, const tarife::Anzeigeformat& f)
{
    // Any art other than Monatsbudget is worded as the weekly budget.
    const bool monat = art == Alarmart::Monatsbudget;
    const QString budget = monat ? QStringLiteral("Monatsbudget") : QStringLiteral("Wochenbudget");
    const QString zeitraum = monat ? QStringLiteral("in diesem Monat") : QStringLiteral("in dieser Woche");
    Alarmtext a;
    a.art = art;
    // The percentage of the budget used, rounded. A zero budget yields 0.
    a.prozent = prozentGerundet(verbrauch.toDouble(), betrag.toDouble());
    a.betragBeschriftung = QStringLiteral("Budget:");
    a.betrag = geldtext(betrag, f.waehrungsstellen, f.waehrung);
    a.verbraucht = geldtext(verbrauch, f.waehrungsstellen, f.waehrung);
    // Reaching the amount exactly already counts as exceeded.
    a.ueberschritten = verbrauch >= betrag;
    if (a.ueberschritten) {
        a.restBeschriftung = QStringLiteral("Überschritten um:");
        a.rest = geldtext(verbrauch - betrag, f.waehrungsstellen, f.waehrung);
        // Above 107 % the stronger "weiter überschritten" wording is used, and the text names only
        // the excess: 115 % reads as 15 %.
        if (a.prozent > 107) {
            a.ueberschrift = budget + QStringLiteral(" weiter überschritten!");
            a.text =
                QStringLiteral("Sie haben Ihr ") + budget + QStringLiteral(" mittlerweile um ") +
                zahl(a.prozent - 100) +
                QStringLiteral(" % überschritten. Sie sollten jetzt die Verbindung sofort trennen und auf weitere "
                               "Verbindungen ") +
                zeitraum +
                QStringLiteral(" unter allen Umständen verzichten, um das Budget nicht noch mehr zu überschreiten.");
        } else {
            a.ueberschrift = budget + QStringLiteral(" überschritten!");
            a.text = QStringLiteral("Sie haben eben Ihr ") + budget +
                     QStringLiteral(" überschritten. Sie sollten jetzt die Verbindung trennen und auf weitere "
                                    "Verbindungen ") +
                     zeitraum + QStringLiteral(" verzichten, um das Budget nicht weiter zu überschreiten.");
        }
        return a;
    }
    a.restBeschriftung = QStringLiteral("Übrig:");
    // The budget is not exceeded on this path, so betrag - verbrauch is positive.
    a.rest = geldtext(betrag - verbrauch, f.waehrungsstellen, f.waehrung);
    a.ueberschrift = budget;
    // The appended "s" turns the budget word into its genitive, "Monatsbudgets" or
    // "Wochenbudgets".
    a.text = QStringLiteral("Sie haben mittlerweile ") + zahl(a.prozent) + QStringLiteral(" % Ihres ") + budget +
             QStringLiteral("s verbraucht.\n\nEvtl. sollten Sie die Verbindung jetzt trennen.");
    return a;
}

Alarmtext freizeitalarm(const QString& provName, std::int32_t gesamt, std::int32_t verbraucht)
{
    Alarmtext a;
    a.art = Alarmart::Freizeit;
    // Both figures are seconds, and the percentage is of seconds used.
    a.prozent = prozentGerundet(verbraucht, gesamt);
    a.ueberschrift = QStringLiteral("Internet-Freiminuten");
    // A total of whole hours is named in hours: 36000 s gives "10 Freistunden", while 5400 s gives
    // "90 Freiminuten".
    const QString kontingent = gesamt % 3600 == 0 ? zahl(gesamt / 3600) + QStringLiteral(" Freistunden bei ")
                                                  : zahl(gesamt / 60) + QStringLiteral(" Freiminuten bei ");
    a.text = QStringLiteral("Sie haben mittlerweile ") + zahl(a.prozent) + QStringLiteral(" % Ihrer ") + kontingent +
             provName +
             QStringLiteral(" verbraucht. Bitte bedenken Sie, dass zeitabhängige Nutzungsgebühren anfallen werden, "
                            "sobald Sie Ihre Freiminuten komplett aufgebraucht haben werden.");
    a.betragBeschriftung = QStringLiteral("Freiminuten:");
    a.betrag = minuten(gesamt);
    a.verbraucht = minuten(verbraucht);
    a.restBeschriftung = QStringLiteral("Übrig:");
    // The remainder is clamped at zero, so overuse never shows negative minutes.
    a.rest = minuten(std::max<std::int32_t>(gesamt - verbraucht, 0));
    return a;
}

Alarmtext freivolumenalarm(const QString& provName, Geld frei, Geld zeitraum, std::int32_t basis, int prozent)
{
    Alarmtext a;
    a.art = Alarmart::Freivolumen;
    // Unlike the other alarms, the percentage comes from the caller, so it matches the value
    // Warnwerk used to drop repeats.
    a.prozent = prozent;
    a.ueberschrift = QStringLiteral("Freies Datenvolumen");
    a.text = QStringLiteral("Sie haben mittlerweile ") + zahl(prozent) + QStringLiteral(" % der ") +
             mbText(frei, basis) + QStringLiteral(" Ihres Freivolumens bei ") + provName +
             QStringLiteral(" verbraucht. Bitte bedenken Sie: Sobald Sie Ihr Freivolumen komplett aufgebraucht haben "
                            "werden, wird nach verbrauchtem Datenvolumen abgerechnet!");
    a.betragBeschriftung = QStringLiteral("Freivolumen:");
    a.betrag = mbText(frei, basis);
    a.verbraucht = mbText(zeitraum, basis);
    a.restBeschriftung = QStringLiteral("Übrig:");
    // Clamped at a zero Geld; here Geld holds byte counts, not money.
    a.rest = mbText(std::max(frei - zeitraum, Geld()), basis);
    return a;
}

Kontingenttext maximalgebuehr(const QString& provName, const QDate& termin)
{
    // The provider name appears twice, and the next billing day is shown without a year.
    return {QStringLiteral("Provider-Maximalgebühr"),
            QStringLiteral("Sie haben eben das monatliche Maximum für Providergebühren bei ") + provName +
                QStringLiteral(" erreicht. \n\nSie können ab sofort ") + provName +
                QStringLiteral(" bis zum nächsten Abrechnungstag am ") + datum(termin) +
                QStringLiteral(" nutzen, ohne dass zusätzliche Providergebühren anfallen.")};
}

Kontingenttext freizeitAufgefuellt(const QString& name, std::int32_t freisekunden)
{
    // The free seconds are shown as whole minutes, with the leftover seconds dropped.
    return {QStringLiteral("Freiminuten neu aufgefüllt!"),
            QStringLiteral("Ihr Freiminutenkontingent bei ") + name +
                QStringLiteral(" wurde inzwischen neu aufgefüllt. Für den aktuellen Abrechnungsmonat stehen Ihnen nun "
                               "wieder ") +
                zahl(freisekunden / 60) +
                QStringLiteral(" Freiminuten zur Verfügung.\n\nZeitabhängige Gebühren fallen bei der Nutzung von ") +
                name +
                QStringLiteral(" erst dann wieder an, sobald Sie Ihre eben neu erhaltenen Freiminuten verbraucht haben "
                               "werden.")};
}

Kontingenttext freivolumenAufgefuellt(const QString& name, Geld freiBytes, std::int32_t basis)
{
    // Truncated to whole megabytes, unlike mbText, which keeps two decimals.
    const auto mb = static_cast<std::int64_t>(freiBytes.toDouble() / Zaehlertexte::megabyte(basis));
    return {QStringLiteral("Freivolumen neu aufgefüllt!"),
            QStringLiteral("Ihr Freivolumenkontingent bei ") + name +
                QStringLiteral(" wurde inzwischen neu aufgefüllt. Für den aktuellen Abrechnungsmonat stehen Ihnen nun "
                               "wieder ") +
                zahl(mb) +
                QStringLiteral(" MB an freiem Datenvolumen zur Verfügung.\n\nVolumenbasierte Gebühren fallen bei der "
                               "Nutzung von ") +
                name +
                QStringLiteral(" erst dann wieder an, sobald Sie Ihr eben neu erhaltenes Freivolumen verbraucht haben "
                               "werden.")};
}

Kontingenttext freizeitAufgebraucht(const tarife::Tarifzustand& t)
{
    const auto& i = t.internet;
    const QString& p = i.provName;
    Kontingenttext k;
    k.ueberschrift = QStringLiteral("Freiminuten aufgebraucht!");
    // There are two wordings. When the provider's price includes telephone charges, the text names
    // the refill day and amount. Otherwise it stresses that provider fees now come on top of
    // telephone fees and names no refill.
    if (i.provEnthältTelgebühren) {
        k.text = QStringLiteral("Sie haben eben Ihre monatlichen Freiminuten bei ") + p +
                 QStringLiteral(" aufgebraucht. Ab sofort fallen auch zeitabhängige ") + p +
                 QStringLiteral("-Gebühren während der Verbindung an (zurzeit ") + i.sProvPreisAnzeige +
                 QStringLiteral(").\n\nSie erhalten am ") + datum(i.provNächsterAbrechnungstermin) +
                 QStringLiteral(" erneut ") + zahl(i.ProvFreiminutenGesamt / 60) + QStringLiteral(" Freiminuten bei ") +
                 p + u'.';
    } else {
        k.text =
            QStringLiteral("Sie haben eben Ihre monatlichen Freiminuten bei ") + p +
            QStringLiteral(" aufgebraucht. Ab sofort fallen zuzüglich zu den Telefongebühren auch zeitabhängige ") + p +
            QStringLiteral("-Gebühren während der Verbindung an (zurzeit ") + i.sProvPreisAnzeige +
            QStringLiteral(").\n\nBitte denken Sie daran, dass diese zeitabhängigen Providergebühren eine "
                           "erhebliche finanzielle Zusatzbelastung darstellen können!");
    }
    return k;
}

Kontingenttext freivolumenAufgebraucht(const tarife::Tarifzustand& t, const tarife::Anzeigeformat& f)
{
    const auto& i = t.internet;
    const QString& p = i.provName;
    // Truncated to whole megabytes for the refill sentence.
    const auto mb = static_cast<std::int64_t>(i.cProvTrafficKontingent.toDouble() /
                                              Zaehlertexte::megabyte(i.lProvDatenvolumenBasis));
    const QString wieder = QStringLiteral("Sie erhalten am ") + datum(i.provNächsterAbrechnungstermin) +
                           QStringLiteral(" erneut ") + zahl(mb) + QStringLiteral(" MB an Freivolumen bei ") + p + u'.';
    Kontingenttext k;
    k.ueberschrift = QStringLiteral("Freivolumen aufgebraucht!");
    // A zero or negative unit price means no volume fees, so only the used-up sentence and the
    // refill sentence are shown.
    if (i.slTrafficEinheitPreis <= 0) {
        k.text = QStringLiteral("Sie haben eben Ihr monatliches Freivolumen bei ") + p +
                 QStringLiteral(" aufgebraucht.\n\n") + wieder;
        return k;
    }
    const Geld preis = Geld::ausDouble(static_cast<double>(i.slTrafficEinheitPreis));
    // Switzerland shows the price as money with three decimals. Everywhere else it is the price
    // times 100, with two decimals and "Cent".
    QString preistext = f.waehrung.land == Land::Schweiz
                            ? geldtext(preis, 3, f.waehrung)
                            : festkommatext(preis.mal(100.0), 2, f.waehrung.dezimaltrenner) + QStringLiteral(" Cent");
    const std::int64_t einheit = i.cTrafficEinheitBytes.fix();
    // Three unit sizes get their own names: 1048576 bytes "MB", 1000000 bytes "1000 KB" and
    // 1073741824 bytes "GB".
    if (einheit == 1048576) {
        preistext += QStringLiteral(" pro MB");
    } else if (einheit == 1000000) {
        preistext += QStringLiteral(" pro 1000 KB");
    } else if (einheit == 1073741824) {
        preistext += QStringLiteral(" pro GB");
    } else {
        // Any other size is given in units of 1048576 bytes: 2097152 bytes gives "2 MB", and
        // 1572864 bytes gives "1,5 MB".
        const double inMb = static_cast<double>(einheit) / 1048576.0;
        preistext +=
            QStringLiteral(" pro ") +
            (inMb == std::floor(inMb) ? zahl(static_cast<std::int64_t>(inMb)) : deutsch.toString(inMb, 'f', 1)) +
            QStringLiteral(" MB");
    }
    k.text = QStringLiteral("Sie haben eben Ihr monatliches Freivolumen bei ") + p +
             QStringLiteral(" aufgebraucht. Ab sofort fallen Gebühren auf Datenvolumenbasis an (") + preistext +
             QStringLiteral(").\n\n") + wieder;
    return k;
}

} // namespace tarimon::warntexte
