// The texts of the warning, suggestion, alarm and notice windows of a live
// recording, as functions of the figures they name. Pure functions: the
// windows only show them, the tests read them.
#pragma once

#include "common/Geld.h"
#include "service/tariffs/Anzeigeformat.h"

#include <QDate>
#include <QString>

#include <cstdint>

namespace tarimon {

namespace tarife {
struct Tarifzustand;
} // namespace tarife

// Which figure a warning pop-up names (MoneyWarnCallType).
enum class Warnart { Geld = 0, Daten = 1, Zeit = 2 };

// The consumption alarms (iVerbrauchsalarmTyp).
enum class Alarmart { Wochenbudget = 0, Monatsbudget = 1, Freizeit = 2, Freivolumen = 3 };

// What a consumption alarm window shows.
struct Alarmtext {
    Alarmart art = Alarmart::Wochenbudget;
    int prozent = 0;
    QString ueberschrift;
    QString text;
    QString betragBeschriftung; // "Budget:", "Freiminuten:", "Freivolumen:"
    QString betrag;
    QString verbraucht;
    QString restBeschriftung; // "Übrig:" or "Überschritten um:"
    QString rest;
    bool ueberschritten = false; // the rest in dark red

    bool operator==(const Alarmtext&) const = default;
};

// What an Internet-tariff event window shows.
struct Kontingenttext {
    QString ueberschrift;
    QString text;

    bool operator==(const Kontingenttext&) const = default;
};

namespace warntexte {

// Pop-ups.
QString zeitwarnung(std::int32_t sekunden);
QString geldwarnung(Geld betrag, const tarife::Anzeigeformat& format);
QString datenwarnung(std::int64_t megabyte);
// The pop-up's text once "Warner abschalten" was ticked.
QString abgeschaltet(Warnart art);

// Break suggestions.
// The threshold as the suggestion names it ("2,50 €", "2 €").
QString pausenbetrag(Geld schwelle, const tarife::Anzeigeformat& format);
QString geldpause(const QString& betrag, bool ganztags);
QString zeitpause(std::int32_t minuten, bool ganztags);
extern const QString PausenErklaerung;
extern const QString PausenBestaetigung;

// Hour and day notices.
QString stundenhinweis(int stunde);
extern const QString TageshinweisUeberschrift;
QString tageshinweis(const QDate& tag);

// Consumption alarms: budgets by consumption and amount; free time by the
// total and the seconds used; free volume by the free bytes and the period's
// bytes (the MB base of the tariff: 1024 or 1000).
Alarmtext budgetalarm(Alarmart art, Geld betrag, Geld verbrauch, const tarife::Anzeigeformat& format);
Alarmtext freizeitalarm(const QString& provName, std::int32_t gesamtSekunden, std::int32_t verbrauchtSekunden);
Alarmtext freivolumenalarm(const QString& provName, Geld freiBytes, Geld zeitraumBytes, std::int32_t basis,
                           int prozent);

// Internet-tariff events.
Kontingenttext maximalgebuehr(const QString& provName, const QDate& naechsterTermin);
Kontingenttext freizeitAufgefuellt(const QString& provName, std::int32_t freisekunden);
Kontingenttext freivolumenAufgefuellt(const QString& provName, Geld freiBytes, std::int32_t basis);
Kontingenttext freizeitAufgebraucht(const tarife::Tarifzustand& t);
Kontingenttext freivolumenAufgebraucht(const tarife::Tarifzustand& t, const tarife::Anzeigeformat& format);

} // namespace warntexte
} // namespace tarimon
