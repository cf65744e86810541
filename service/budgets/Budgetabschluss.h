// The logic of the budget wizard frmBudgetAbschluss: the result of one ended
// period (week or month, already archived by Budgets), then the offer of a
// new budget, for a month its period, and the closing text. The window
// shows `ansicht()`, passes the user's choices in and calls `weiter()`; the
// logic checks them and has Budgets set the new budget.
//
//   Abschluss --weiter--> Angebot --Keins---------------------------> (closed)
//                            |--Erneut/Neu, week--------------------> Fertig
//                            `--Erneut/Neu, month--> Zeitraum --ok--> Fertig
#pragma once

#include "common/Geld.h"
#include "service/budgets/Budgetzeitraum.h"
#include "service/tariffs/Anzeigeformat.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

namespace tarimon::budgets {

enum class Budgetart { Woche, Monat };

// What the wizard asks of the budgets when the user sets a new one.
class Budgetsetzer {
public:
    virtual ~Budgetsetzer() = default;
    virtual void wochenbudgetSetzen(Geld betrag, const QDate& ende) = 0;
    // `abrechnungszeitraum`: the telephone company's billing period (type 1)
    // rather than the calendar month (type 0).
    // Gives the consumption the new period already has.
    virtual Geld monatsbudgetSetzen(Geld betrag, const Zeitraum& zeitraum, bool abrechnungszeitraum) = 0;
};

// One closed period as the wizard reports it.
struct Periodenabschluss {
    Budgetart art = Budgetart::Woche;
    Geld betrag;
    Geld verbrauch;
    Zeitraum zeitraum;
    // The billing period just closed, for a month of that type: the next
    // period is proposed from it.
    std::optional<Zeitraum> abrechnungszeitraum;
};

class Budgetabschluss {
public:
    enum class Seite { Abschluss, Angebot, Zeitraum, Fertig, Geschlossen };
    enum class Wahl { Erneut, NeuerBetrag, Keins };

    struct Ansicht {
        Seite seite = Seite::Abschluss;
        QString ueberschrift; // "Budgetabschluss"
        QString einleitung;   // the month's introduction; empty for a week
        QString zeitraum;
        QString budget;    // "Veranschlagtes Budget:"
        QString gebuehren; // "Tatsächliche Gebühren:"
        QString abschluss; // "Abschluss:"
        bool abschlussRot = false;
        QString urteil;
        // The offer of a new budget.
        QString frage;
        QString wahlErneut;
        QString wahlNeu;
        QString wahlKeins;
        QString angebotHinweis;
        // The month's period.
        QString zeitraumFrage;
        QString wahlKalendermonat;
        QString wahlAbrechnung;
        // The new budget.
        QString fertig;
        QString knopf; // "Weiter >", "Schließen"
        QString prognose;
    };

    Budgetabschluss(Budgetsetzer& setzer, Periodenabschluss periode, tarife::Anzeigeformat format, QDate heute);

    const Ansicht& ansicht() const { return m_ansicht; }
    const Periodenabschluss& periode() const { return m_periode; }

    // The user's choices; the preset ones are the defaults a window without
    // anyone in front of it takes.
    Wahl wahl = Wahl::Erneut;
    QString neuerBetrag;
    bool abrechnungszeitraum = false;
    Abrechnungsangabe angabe;

    // The button "Weiter >" / "Schließen": the next page, or the message that
    // refuses the input (the page stays).
    std::optional<QString> weiter();
    bool geschlossen() const { return m_ansicht.seite == Seite::Geschlossen; }

    // The closing texts of a period: the three amount lines and the verdict.
    static void ergebnistexte(const Periodenabschluss& p, const tarife::Anzeigeformat& f, Ansicht& a);

private:
    void angebotZeigen();
    void fertigZeigen(const QString& text);

    Budgetsetzer& m_setzer;
    Periodenabschluss m_periode;
    tarife::Anzeigeformat m_format;
    QDate m_heute;
    Geld m_neuerBetrag;
    Ansicht m_ansicht;
};

} // namespace tarimon::budgets
