// The budget wizard frmBudgetAbschluss ("Vantor Tarimon - Budget-Assistent"):
// modal, on top, centred. It shows the pages of its logic and passes the
// choices in; the logic checks them and sets the new budget. QtBudgetfenster
// shows it and the used-up notice; without a screen both print their texts
// and take the default choices (or those of the answer file).
#pragma once

#include "common/hilfen/Antwortdatei.h"
#include "service/budgets/Budgets.h"

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace tarimon {

class Dialoge;

namespace budgets {

class frmBudgetAbschluss : public QDialog {
public:
    frmBudgetAbschluss(Budgetabschluss& logik, Dialoge& dialoge, QWidget* eltern = nullptr);

    QLabel* lblUeberschrift = nullptr;
    QLabel* lblEinleitung = nullptr;
    QLabel* lblZeitraum = nullptr;
    QLabel* lblBudget = nullptr;
    QLabel* lblGebuehren = nullptr;
    QLabel* lblAbschluss = nullptr;
    QLabel* lblUrteil = nullptr;
    QLabel* lblFrage = nullptr;
    QRadioButton* optErneut = nullptr;
    QRadioButton* optNeu = nullptr;
    QRadioButton* optKeins = nullptr;
    QLineEdit* txtBetrag = nullptr;
    QLabel* lblZeitraumFrage = nullptr;
    QRadioButton* optKalendermonat = nullptr;
    QRadioButton* optAbrechnung = nullptr;
    QLineEdit* txtTagBeginn = nullptr;
    QLineEdit* txtMonatBeginn = nullptr;
    QLineEdit* txtTagEnde = nullptr;
    QLineEdit* txtMonatEnde = nullptr;
    QLabel* lblFertig = nullptr;
    QLabel* lblPrognose = nullptr;
    QPushButton* cmdWeiter = nullptr;

private:
    void zeigen();
    void weiter();

    Budgetabschluss& m_logik;
    Dialoge& m_dialoge;
    QStackedWidget* m_seiten = nullptr;
};

class QtBudgetfenster final : public Budgetfenster {
public:
    explicit QtBudgetfenster(Dialoge& dialoge);

    // Unattended runs: the wizard's choices from this file (keys
    // "Budgetabschluss.Wahl" = Erneut/Neu/Keins, ".Betrag", ".Zeitraum" =
    // Kalendermonat/Abrechnungszeitraum, ".Beginn" and ".Ende" as "15.12.").
    void antwortdateiVerwenden(Antwortdatei antworten) { m_antworten = std::move(antworten); }

    void abschlussZeigen(Budgetabschluss& assistent) override;
    void aufgebrauchtZeigen(const Aufgebrauchthinweis& hinweis) override;

    // The wizard's page in words, as printed without a screen.
    static QString text(const Budgetabschluss::Ansicht& a);

private:
    void unbeaufsichtigt(Budgetabschluss& assistent);

    Dialoge& m_dialoge;
    std::optional<Antwortdatei> m_antworten;
};

} // namespace budgets
} // namespace tarimon
