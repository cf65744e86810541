// The weekly and monthly budget of the logged-in user: kept in memory while
// the service runs, read from the settings section {U}"Budget" at start,
// recomputed from the connection database on request, counted on by the live
// recording and saved at shutdown. A period that has ended is archived in the
// table Budgets and reset, and the budget wizard offers a new one; a budget
// used up is announced at start.
//
// Each budget: inactive (amount 0) -> active with a period -> ended (the day
// after its last day) -> archived and reset -> inactive or, from the wizard,
// active with a new period. An ended period counts as inactive everywhere,
// also before it is closed.
#pragma once

#include "common/Ergebnis.h"
#include "common/Geld.h"
#include "service/budgets/Budgetabschluss.h"
#include "service/core/bausteine/Budgetbaustein.h"
#include "service/tariffs/Anzeigeformat.h"

#include <QDate>
#include <QString>

#include <functional>

namespace tarimon {

class Dialoge;
class Einstellungen;
class Uhr;
struct Prozesskontext;

namespace budgets {

// The notice at start that a budget is used up.
struct Aufgebrauchthinweis {
    QString ueberschrift;
    QString text;
    QString zeitraum; // "Dieser Abrechnungsmonat" / "Diese Woche"
    QString budget;
    QString verbrauch;
    QString differenz; // |amount - consumption|
};
Aufgebrauchthinweis aufgebrauchtHinweis(Budgetart art, Geld betrag, Geld verbrauch, const tarife::Anzeigeformat& f);

// The windows of the budgets, shown modally.
class Budgetfenster {
public:
    virtual ~Budgetfenster() = default;
    virtual void abschlussZeigen(Budgetabschluss& assistent) = 0;
    virtual void aufgebrauchtZeigen(const Aufgebrauchthinweis& hinweis) = 0;
};

// The sums and the archive in the connection database.
class Budgetdaten {
public:
    Budgetdaten(QString pfad, QString verbindung) : m_pfad(std::move(pfad)), m_verbindung(std::move(verbindung)) {}
    // The cost of the connections that began on the days of `zeitraum`: from
    // its first day 00:00 to before the day after its last, so a connection
    // that begins at midnight belongs to one period only.
    Ergebnis<Geld> summe(const QDate& beginn, const QDate& ende) const;
    // One closed period as a row of Budgets.
    Erfolg archivieren(const QString& budgettyp, const QString& zeitraum, const QDate& beginn, Geld betrag,
                       Geld verbrauch) const;

private:
    QString m_pfad;
    QString m_verbindung;
};

class Budgets final : public Budgetbaustein, public Budgetsetzer {
public:
    struct Periode {
        bool aktiv = false;
        Geld betrag;
        QDate beginn; // the month's first day; a week's is its end - 6
        QDate ende;
        Geld verbrauch;
    };

    Budgets(std::function<Einstellungen&()> einstellungen, const Prozesskontext& kontext, const Uhr& uhr,
            Dialoge& dialoge, Budgetfenster& fenster);

    // Budgetbaustein
    void budgetsLesen() override;
    void budgetsAktualisieren() override;
    void budgetverbrauchWiederhergestellt(Geld monat, Geld woche) override;
    void budgetsSichern() override;
    Budgetstand wochenbudget(const QDate& heute) override;
    Budgetstand monatsbudget(const QDate& heute) override;
    void budgetverbrauchGeaendert(const Budgetstand& woche, const Budgetstand& monat) override;
    void budgetperiodenAbschliessen(const QDate& heute) override;

    // Budgetsetzer: the wizard's new budgets.
    void wochenbudgetSetzen(Geld betrag, const QDate& ende) override;
    Geld monatsbudgetSetzen(Geld betrag, const budgets::Zeitraum& zeitraum, bool abrechnungszeitraum) override;

    const Periode& woche() const { return m_woche; }
    const Periode& monat() const { return m_monat; }
    // The period has ended or the budget is used up, and neither the wizard
    // nor the notice has dealt with it yet.
    bool MBudgetOut = false;
    bool WBudgetOut = false;
    // The wizard is open (a restore request brings it to the front).
    bool abschlussOffen() const { return m_abschlussOffen; }

private:
    Einstellungen& einstellungen() { return m_einstellungen(); }
    Budgetdaten daten() const;
    tarife::Anzeigeformat format() const;
    // Reads one budget from the settings; false when it has none.
    bool lesen(Budgetart art, Periode& p);
    // Archives and resets the ended period of `art` and runs the wizard.
    // Nothing is reset when the archive row cannot be written: the closing
    // then runs again at the next occasion.
    void abschliessen(Budgetart art, const QDate& heute);
    void verbrauchSichern();

    std::function<Einstellungen&()> m_einstellungen;
    const Prozesskontext& m_kontext;
    const Uhr& m_uhr;
    Dialoge& m_dialoge;
    Budgetfenster& m_fenster;
    Periode m_woche;
    Periode m_monat;
    bool m_abschlussOffen = false;
};

} // namespace budgets
} // namespace tarimon
