/*
 * Date and amount rules of the budgets. A week runs Monday to Sunday and is known by its Sunday. A
 * billing period is rebuilt from a typed day and month by searching for the years. There is also
 * the proposal of the next billing period, the check of a new amount and the spending forecast
 * with its text. Inputs that can be wrong come back as a `std::variant` that holds either the
 * value or the message to show.
 */
#include "service/budgets/Budgetzeitraum.h"

#include "common/hilfen/Geldtext.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>

namespace tarimon::budgets {

namespace {

// A day-and-month field: 1 to `hoechstens`, nothing otherwise.
std::optional<int> feldzahl(const QString& text, int hoechstens)
{
    bool ok = false;
    // The text is trimmed, so " 31 " gives 31, while "0", or "13" for a month, gives nothing.
    const int n = text.trimmed().toInt(&ok);
    if (!ok || n < 1 || n > hoechstens)
        return std::nullopt;
    return n;
}

// How far the year rule looks for a day such as 29 February.
constexpr int JahreSuche = 8;

} // namespace

int wochentagSonntagEins(const QDate& tag)
{
    // Qt counts Monday 1 to Sunday 7, so Sunday 7 becomes 0 + 1 = 1, Monday 1 becomes 2 and
    // Saturday 6 becomes 7.
    return tag.dayOfWeek() % 7 + 1;
}

Zeitraum wochenzeitraum(const QDate& sonntag)
{
    return {sonntag.addDays(-6), sonntag};
}

QDate neuesWochenende(const QDate& heute)
{
    // Sunday counts as 8 here: the coming Sunday, today on a Sunday.
    int tag = wochentagSonntagEins(heute);
    if (tag == 1)
        tag = 8;
    // A Wednesday counts as 4 and adds 4 days, a Monday counts as 2 and adds 6, and a Sunday
    // counts as 8 and adds 0.
    return heute.addDays(8 - tag);
}

Zeitraum kalendermonat(const QDate& heute)
{
    const QDate erster(heute.year(), heute.month(), 1);
    // The day count of the first day is the last day, for example 29 for February in a leap year.
    return {erster, QDate(heute.year(), heute.month(), erster.daysInMonth())};
}

std::variant<Zeitraum, QString> abrechnungszeitraum(const Abrechnungsangabe& a, const QDate& heute, Land land)
{
    // The fields are checked in this order, so only the first empty one gets its message.
    if (a.tagBeginn.trimmed().isEmpty())
        return QStringLiteral("Geben Sie den ersten Tag des aktuellen Abrechnungszeitraums an.");
    if (a.tagEnde.trimmed().isEmpty())
        return QStringLiteral("Geben Sie den letzten Tag des aktuellen Abrechnungszeitraums an.");
    if (a.monatBeginn.trimmed().isEmpty())
        return QStringLiteral("Geben Sie den Monat an, in dem der aktuelle Abrechnungszeitraum begonnen hat.");
    if (a.monatEnde.trimmed().isEmpty())
        return QStringLiteral("Geben Sie den Monat an, in dem der aktuelle Abrechnungszeitraum enden wird.");

    const auto tb = feldzahl(a.tagBeginn, 31), mb = feldzahl(a.monatBeginn, 12);
    const auto te = feldzahl(a.tagEnde, 31), me = feldzahl(a.monatEnde, 12);
    QDate beginn;
    // Goes back from this year for at most 8 years to the latest valid date that is not after
    // today. Day 29 of month 2 thus lands in the last leap year, while day 31 of a 30-day month is
    // never valid.
    if (tb && mb)
        for (int jahr = heute.year(); jahr > heute.year() - JahreSuche && !beginn.isValid(); --jahr)
            if (const QDate d(jahr, *mb, *tb); d.isValid() && d <= heute)
                beginn = d;
    if (!beginn.isValid())
        return QStringLiteral("Der erste Tag des Abrechnungszeitraums ist kein gültiges Datum.");
    QDate ende;
    // Goes forward from the beginning's year to the first valid date after the beginning. A period
    // from day 15 of month 12 to day 14 of month 1 therefore ends in the following year.
    if (te && me)
        for (int jahr = beginn.year(); jahr < beginn.year() + JahreSuche && !ende.isValid(); ++jahr)
            if (const QDate d(jahr, *me, *te); d.isValid() && d > beginn)
                ende = d;
    if (!ende.isValid())
        return QStringLiteral("Der letzte Tag des Abrechnungszeitraums ist kein gültiges Datum.");

    if (ende <= heute)
        return QStringLiteral("Das Ende des Abrechnungszeitraums muss nach dem heutigen Datum liegen!");
    const qint64 tage = beginn.daysTo(ende);
    // `daysTo` leaves out the first day, so day 1 to day 31 of one month counts 30 and is
    // accepted.
    if (tage < 15 || tage > (land == Land::Oesterreich ? 76 : 45))
        return QStringLiteral("Start- und Enddatum des Abrechnungszeitraums liegen\n"
                              "zu nah beieinander oder zu weit auseinander!");
    return Zeitraum{beginn, ende};
}

Abrechnungsangabe folgezeitraum(const Zeitraum& letzter)
{
    const QDate beginn = letzter.ende.addDays(1);
    // The months between beginning and end count at least 1. Day 1 to the last day of one month (0
    // months) proposes the whole next month, and day 15 to day 14 of the next month proposes the
    // same span one month later.
    const int monate =
        (letzter.ende.year() - letzter.beginn.year()) * 12 + letzter.ende.month() - letzter.beginn.month();
    const QDate ende = beginn.addMonths(std::max(monate, 1)).addDays(-1);
    return {QString::number(beginn.day()), QString::number(beginn.month()), QString::number(ende.day()),
            QString::number(ende.month())};
}

std::variant<Geld, QString> betragPruefen(const QString& text, const QString& waehrungssymbol)
{
    const std::optional<Geld> betrag = Geld::ausText(text.trimmed());
    if (!betrag)
        return QStringLiteral("Geben Sie einen gültigen Währungsbetrag an, wie hoch das neue Budget sein soll.");
    // Zero gets its own message, which names the currency.
    if (betrag->istNull())
        return QStringLiteral("Geben Sie in ") + waehrungssymbol +
               QStringLiteral(" an, wie hoch das neue Budget sein soll.");
    // Both limits are inclusive whole currency units.
    if (*betrag < Geld::ausGanzen(1) || *betrag > Geld::ausGanzen(3000))
        return QStringLiteral("Das Budget muss zwischen 1 und 3000 ") + waehrungssymbol + QStringLiteral(" liegen.");
    return *betrag;
}

Budgetprognose prognose(Geld betrag, Geld verbrauch, const Zeitraum& zeitraum, const QDate& heute,
                        std::optional<Geld> minutenpreis)
{
    Budgetprognose p;
    // An overspent budget has a rest of zero, never a negative one.
    const Geld rest = betrag > verbrauch ? betrag - verbrauch : Geld();
    // Today counts as a day left, and there is at least 1 such day, so a past end never divides by
    // zero or by a negative number; on the last day the whole rest is for today.
    const qint64 restTage = std::max<qint64>(heute.daysTo(zeitraum.ende) + 1, 1);
    // Integer division drops any fraction of a ten-thousandth.
    p.proRestTag = Geld::ausZehntausendsteln(rest.zehntausendstel() / restTage);
    if (minutenpreis && *minutenpreis > Geld())
        p.restminuten = rest.zehntausendstel() / minutenpreis->zehntausendstel();
    if (verbrauch >= betrag) {
        p.aufgebrauchtAm = heute;
        return p;
    }
    if (verbrauch <= Geld())
        return p;
    // At the rate of the days so far the rest is spent in the days after
    // today; the last of them, begun, is the day it runs out.
    const qint64 bisher = std::max<qint64>(zeitraum.beginn.daysTo(heute) + 1, 1);
    const qint64 z = rest.zehntausendstel() * bisher, n = verbrauch.zehntausendstel();
    // The rest times the days so far, divided by the spending, rounded up. After 10 days with 20
    // spent and 30 left, 30 × 10 / 20 = 15 gives today plus 15 days. A day past the period's end
    // leaves `aufgebrauchtAm` empty.
    const QDate tag = heute.addDays((z + n - 1) / n);
    if (tag <= zeitraum.ende)
        p.aufgebrauchtAm = tag;
    return p;
}

QString prognosetext(const Budgetprognose& p, const tarife::Anzeigeformat& f)
{
    QStringList zeilen;
    // A day together with no allowance per day is the used-up case from `prognose`.
    if (p.aufgebrauchtAm && p.proRestTag.istNull())
        zeilen << QStringLiteral("Das Budget ist bereits aufgebraucht.");
    else if (p.aufgebrauchtAm)
        zeilen << QStringLiteral("Beim bisherigen Verbrauch ist das Budget am ") +
                      QLocale(QLocale::German, QLocale::Germany)
                          .toString(*p.aufgebrauchtAm, QStringLiteral("dddd, 'dem' d. MMMM")) +
                      QStringLiteral(" aufgebraucht.");
    else
        zeilen << QStringLiteral("Beim bisherigen Verbrauch reicht das Budget bis zum Ende des Zeitraums.");
    if (!p.proRestTag.istNull())
        zeilen << QStringLiteral("Bis zum Ende des Zeitraums bleiben ") + geldtext(p.proRestTag, 2, f.waehrung) +
                      QStringLiteral(" pro Tag.");
    if (p.restminuten)
        zeilen << QStringLiteral("Zum aktuellen Tarif reicht der Rest noch für ") + QString::number(*p.restminuten) +
                      QStringLiteral(" Minuten.");
    return zeilen.join(u'\n');
}

} // namespace tarimon::budgets
