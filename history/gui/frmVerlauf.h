// The window "Verbindungsverlauf": the connections of a period (day, week,
// month, billing period, free range) in a list sorted by any column, the
// period's sum, sums per target, tariff zone, category, day, week or month,
// and a chart of the cost per day or month. Comment and categories of a
// connection and the category list can be changed here; figures cannot.
// Export as CSV and printing work on all rows of the period in the order
// shown. Without a screen, questions are printed and not asked.
#pragma once

#include "history/Verlaufsausgabe.h"
#include "history/Verlaufsdatenbank.h"
#include "history/Verlaufsmodell.h"
#include "history/Verlaufstexte.h"
#include "platform/ports/Dialoge.h"

#include <QMainWindow>

class QComboBox;
class QDateEdit;
class QLabel;
class QTabWidget;
class QTableView;
class QTableWidget;

namespace tarimon::verlauf {

class Kostendiagramm;

class frmVerlauf : public QMainWindow {
    Q_OBJECT
public:
    frmVerlauf(const Verlaufsdatenbank& db, Verlaufstexte texte, int abrechnungstag, const QDate& heute,
               Dialoge& dialoge, QWidget* eltern = nullptr);

    // The period of that kind around `tag`, or the free range from `von` to `bis`.
    void zeitraumWaehlen(Zeitraumart art, const QDate& tag);
    void freienZeitraumWaehlen(const QDate& von, const QDate& bis);
    void blaettern(int schritte);
    Zeitraum zeitraum() const { return m_modell.zeitraum(); }

    // The menu commands without their dialogs; false after a box when the
    // database or the file refused.
    bool exportieren(const QString& pfad, Zahlenformat format);
    bool kommentarSetzen(int zeile, const QString& kommentar);
    bool kategorienSetzen(int zeile, const QStringList& namen);
    void summenNach(Gruppierung gruppierung);
    void diagrammNach(bool tage);
    // Reads the period again (after the category list changed, for instance).
    void aktualisieren();

    Verlaufsmodell& modell() { return m_modell; }
    QTableView* tblVerbindungen = nullptr;
    QTableWidget* tblSummen = nullptr;
    QLabel* lblSumme = nullptr;
    Kostendiagramm* picDiagramm = nullptr;
    QTabWidget* tabAnsicht = nullptr;
    QComboBox* cmbZeitraum = nullptr;
    QComboBox* cmbSummen = nullptr;
    QComboBox* cmbDiagramm = nullptr;
    QDateEdit* dtpVon = nullptr;
    QDateEdit* dtpBis = nullptr;

public slots:
    void mnuExportieren_Click();
    void mnuDrucken_Click();
    void mnuKommentar_Click();
    void mnuKategorienZuordnen_Click();
    void mnuKategorienVerwalten_Click();

private:
    void menuesAnlegen();
    void zeitraumLaden(const Zeitraum& z);
    void summenZeigen();
    void diagrammZeigen();
    int gewaehlteZeile() const;
    bool gelungen(const Erfolg& e);
    Zeitraumart art() const;

    const Verlaufsdatenbank& m_db;
    Verlaufstexte m_texte;
    int m_abrechnungstag;
    Dialoge& m_dialoge;
    Verlaufsmodell m_modell;
    bool m_wirdGesetzt = false; // the date fields are being set from code
};

} // namespace tarimon::verlauf
