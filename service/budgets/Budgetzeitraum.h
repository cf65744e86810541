// The calendar of the budgets: which days a weekly or monthly budget covers,
// where a new one ends, a billing period from day and month alone, the
// amount check of a new budget and the forecast of a running one. Pure
// functions of their arguments; weekdays count Sunday as 1, as the stored
// settings always did.
#pragma once

#include "common/Geld.h"
#include "common/hilfen/Land.h"
#include "service/tariffs/Anzeigeformat.h"

#include <QDate>
#include <QString>

#include <optional>
#include <variant>

namespace tarimon::budgets {

// The days of a budget, both inclusive.
struct Zeitraum {
    QDate beginn;
    QDate ende;

    bool operator==(const Zeitraum&) const = default;
};

// Sunday 1, Monday 2 ... Saturday 7.
int wochentagSonntagEins(const QDate& tag);

// A weekly budget runs Monday to Sunday and is known by its Sunday.
Zeitraum wochenzeitraum(const QDate& sonntag);
// The end of a weekly budget started on `heute`: the coming Sunday, today
// when it is Sunday.
QDate neuesWochenende(const QDate& heute);
// The calendar month of `heute`.
Zeitraum kalendermonat(const QDate& heute);

// A billing period as the user enters it: day and month of its first and of
// its last day, as typed.
struct Abrechnungsangabe {
    QString tagBeginn;
    QString monatBeginn;
    QString tagEnde;
    QString monatEnde;
};

// The period the entries mean on `heute`: it begins on the latest such day
// not after today and ends on the first such day after its beginning, so a
// period across New Year gets its years right. Otherwise the message that
// tells the user what is wrong (empty field, a date no calendar has, an end
// that has passed, a span that no telephone company bills: 15 to 45 days,
// 76 in Austria).
std::variant<Zeitraum, QString> abrechnungszeitraum(const Abrechnungsangabe& angabe, const QDate& heute, Land land);

// The fields that propose the period following `letzter` (same length in
// months): day and month of its beginning and end.
Abrechnungsangabe folgezeitraum(const Zeitraum& letzter);

// The amount of a new budget as typed: the amount, or the message that
// refuses it (not a number, 0, outside 1 to 3000).
std::variant<Geld, QString> betragPruefen(const QString& text, const QString& waehrungssymbol);

// Where a running budget is heading, at the spending rate of its days so far
// (its first day to today, both counted).
struct Budgetprognose {
    // The day the budget will be used up; nothing when nothing was spent
    // yet or the rest lasts beyond the period's end. Today when it is used up.
    std::optional<QDate> aufgebrauchtAm;
    // What may still be spent per day left (today included); 0 when used up.
    Geld proRestTag;
    // Whole minutes the rest buys at `minutenpreis`; nothing without a price.
    std::optional<long long> restminuten;

    bool operator==(const Budgetprognose&) const = default;
};
Budgetprognose prognose(Geld betrag, Geld verbrauch, const Zeitraum& zeitraum, const QDate& heute,
                        std::optional<Geld> minutenpreis = std::nullopt);

// The forecast in words: when the budget will be used up at the rate so far,
// what is left per day, and (with a price) the minutes the rest buys at the
// current tariff. One line each.
QString prognosetext(const Budgetprognose& p, const tarife::Anzeigeformat& f);

} // namespace tarimon::budgets
