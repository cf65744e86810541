// What the counter window shows after a tick: every label text and bar value,
// computed by the logic so the window only copies them into its widgets.
// Empty texts and missing values leave a line hidden or untouched, as noted.
#pragma once

#include <QString>

#include <optional>

namespace tarimon {

// One budget block of the panel (week or month), when the budget is active.
struct Budgetanzeige {
    QString sVerbraucht;
    QString sUebrig;
    bool uebrigRot = false;   // overspent: dark red, else dark blue
    QString sProzent;         // "37 % verbraucht", "100 %, 12 % überschritten"
    long long balkenWert = 0; // in ten-thousandths of the currency, up to the amount
    long long balkenMaximum = 0;
    // Where the budget is heading at the rate of its period so far, and the
    // minutes the rest buys at the current unit price.
    QString sPrognose;

    bool operator==(const Budgetanzeige&) const = default;
};

// A budget block's fixed lines: its heading and "Budget:" amount, or the
// line that says there is none (then the other lines are hidden).
struct Budgetkopf {
    bool aktiv = false;
    QString kopf;   // "Monatsbudget (bis 31. Dezember)"
    QString betrag; // the amount, or "Für diesen Monat wurde kein Budget festgelegt."

    bool operator==(const Budgetkopf&) const = default;
};

struct Zaehleranzeige {
    QString sVerbunden;                      // "Verbunden:" 00:01:05 (hours may have more digits)
    QString sUhrzeit;                        // "Aktuelle Uhrzeit:" hh:mm
    QString sEinheiten;                      // "3  ·  Restzeit: 45 sek"
    std::optional<int> einheitenFortschritt; // unit bar; nothing leaves it as it is

    QString sKosten;        // telephone cost, or the whole total
    QString sProvGebuehren; // Internet fees; empty: the line is not shown
    QString sGesamt;

    // Free time of the Internet tariff, while some was left at the start.
    bool freizeitSichtbar = false;
    QString sFreiminutenProzent;
    QString sFreiminutenRest;
    QString sFreiminutenVerbraucht;
    std::optional<int> freiminutenBalken;
    QString sFreizeitHinweis; // free time used up: when it comes again; empty: hidden

    QString sVolumenpreis;       // price of a volume unit once the free volume is used up or absent; empty: hidden
    QString sFreivolumenHinweis; // free volume used up: when it comes again; empty: hidden

    // Data tab (dial-up connections).
    bool datenSichtbar = false;
    QString sGesendetBytes, sGesendetMB, sGesendetGB;
    QString sEmpfangenBytes, sEmpfangenMB, sEmpfangenGB;
    QString sGesamtBytes, sGesamtMB, sGesamtGB;
    bool zeitraumSichtbar = false; // with an Internet tariff: the billing period
    QString sZeitraumBytes, sZeitraumMB, sZeitraumGB;
    bool freivolumenSichtbar = false; // free volume not yet used up
    QString sFreivolumenBytes, sFreivolumenMB, sFreivolumenGB;
    QString sFreivolumenProzent;
    std::optional<int> volumenBalken; // 0..200

    std::optional<Budgetanzeige> wochenbudget;
    std::optional<Budgetanzeige> monatsbudget;

    bool operator==(const Zaehleranzeige&) const = default;
};

} // namespace tarimon
