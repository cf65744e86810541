// The counter window "Vantor Tarimon - [Verbunden]" of a live recording with
// its tray icon: it shows what its logic (Aufzeichnung) computed and hands
// every command to it. The recording's joining object (Aufzeichnungsdienst)
// owns the logic, creates the window as its view and joins the two with
// logikAnschliessen(); it deletes the window once the connection is stored.
//
// Six tabs in this order: "Verbindung", "Internet-Tarif" (with an Internet
// tariff), "Datenvolumen" (dial-up), "Budgets", "Aktionen" (the action
// toolbar with its hover help) and "Kommentar"; below them the minimise
// check box, "Bewerten...", "Minimieren" and "Verbindung trennen".
#pragma once

#include "service/budgets/Kategorienquelle.h"
#include "service/budgets/gui/Zusammenfassung.h"
#include "service/recording/Aufzeichnung.h"
#include "service/recording/Zaehleransicht.h"
#include "service/recording/gui/frmDownloadCalculator.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QWidget>

namespace tarimon {

class frmCounter : public QWidget, public Zaehleransicht {
    Q_OBJECT
public:
    // The umgebung (and the Kategorienquelle) must outlive the window.
    frmCounter(Aufzeichnungsumgebung& umgebung, Kategorienquelle* kategorien, QWidget* eltern = nullptr);
    ~frmCounter() override;

    // The logic this window shows and hands its commands to; once, before
    // the logic's set-up runs. It must outlive the window.
    void logikAnschliessen(Aufzeichnung& logik);
    // The summary window while it stands open.
    Zusammenfassung* zusammenfassung() const { return m_zusammenfassung; }
    frmDownloadCalculator* downloadrechner() const { return m_downloadrechner; }

    // Zaehleransicht
    void einrichten(const Einrichtungsanzeige& anzeige) override;
    void anzeigen(const Zaehleranzeige& anzeige) override;
    void trayTippSetzen(const QString& tipp) override;
    void symboleZeigen(bool einheitenwarnung, bool stumm, bool vorEinheitsende) override;
    void trennzustandZeigen(bool autoTrennen, bool aufrechterhalten) override;
    void ipAdresseSetzen(const QString& adresse) override;
    void zeigen(bool minimiert) override;
    void auflegenZeigen() override;
    void verbergen() override;
    void zusammenfassungOeffnen(const Zusammenfassungsdaten& daten) override;
    void zusammenfassungBestaetigen() override;
    void kategorienNeuLaden() override;
    void infobarZustandZeigen() override;
    void downloadrechnerZeigen() override;

    // The tray icon's buttons, as the tray reports them.
    void trayLinksklick();
    void trayMittelklick();
    // The tray menu's first entry follows the window: "Minimieren" while it
    // is visible, else "Verbindungsstatus".
    void trayMenueVorbereiten();
    // The action toolbar's button under the mouse changed: its place
    // (separators counted), -1 when the mouse left the buttons.
    void aktionUnterMaus(int platz);
    QString trayTipp() const { return m_trayTipp; }

    QTabWidget* tabs = nullptr;
    // Verbindung
    QLabel* lblZiel = nullptr;
    QLineEdit* txtIpAdresse = nullptr;
    QLabel* lblIpAdresseBeschriftung = nullptr;
    QLabel* lblBeginn = nullptr;
    QLabel* lblUhrzeit = nullptr;
    QLabel* lblVerbunden = nullptr;
    QLabel* lblTarif = nullptr;
    QLabel* lblPreisAnzeige = nullptr;
    QLabel* lblEinheitenBeschriftung = nullptr;
    QLabel* lblEinheiten = nullptr;
    QLabel* lblKostenBeschriftung = nullptr;
    QLabel* lblKosten = nullptr;
    QLabel* lblProvGebuehrenBeschriftung = nullptr;
    QLabel* lblProvGebuehren = nullptr;
    QLabel* lblGesamtBeschriftung = nullptr;
    QLabel* lblGesamt = nullptr;
    QProgressBar* Fortschritt = nullptr;
    QLabel* lblTarifHinweis = nullptr;
    // Internet-Tarif
    QLabel* lblProvName = nullptr;
    QLabel* lblProvPreis = nullptr;
    QGroupBox* fraFreizeit = nullptr;
    QLabel* lblFreiminuten = nullptr;
    QLabel* lblFreiminutenVerbraucht = nullptr;
    QLabel* lblFreiminutenUebrig = nullptr;
    QProgressBar* prgFreiminuten = nullptr;
    QLabel* lblFreiminutenProzent = nullptr;
    QLabel* lblFreizeitHinweis = nullptr;
    QPushButton* cmdEigenschaften = nullptr;
    // Datenvolumen
    QLabel* lblGesendet[3] = {};
    QLabel* lblEmpfangen[3] = {};
    QLabel* lblDatenGesamt[3] = {};
    QGroupBox* fraZeitraum = nullptr;
    QLabel* lblFrei[3] = {};
    QLabel* lblZeitraum[3] = {};
    QLabel* lblFreivolumen[3] = {};
    QProgressBar* prgVolumen = nullptr;
    QLabel* lblVolumenProzent = nullptr;
    QLabel* lblVolumenpreis = nullptr;
    QLabel* lblFreivolumenHinweis = nullptr;
    // Budgets: [0] month, [1] week
    QGroupBox* fraBudget[2] = {};
    QLabel* lblBudget[2] = {};
    QLabel* lblBudgetVerbraucht[2] = {};
    QLabel* lblBudgetUebrig[2] = {};
    QLabel* lblBudgetProzent[2] = {};
    QLabel* lblBudgetPrognose[2] = {};
    QProgressBar* prgBudget[2] = {};
    // Aktionen
    QLabel* lblAktionenEinleitung = nullptr;
    QToolBar* tlbAktionen = nullptr;
    QLabel* lblAktionKopf = nullptr;
    QLabel* lblAktionBeschreibung = nullptr;
    QAction* tbInfoBar = nullptr;
    QAction* tbStummschalten = nullptr;
    QAction* tbAutoTrennen = nullptr;
    QAction* tbVorEinheitsende = nullptr;
    QAction* tbUpdates = nullptr;
    QAction* tbSystemuhrzeit = nullptr;
    QAction* tbAufrechterhalten = nullptr;
    QAction* tbTarifgrafik = nullptr;
    QAction* tbMeinTarimon = nullptr;
    // Kommentar
    QTextEdit* txtKommentar = nullptr;
    // Below the tabs
    QCheckBox* chkMinimieren = nullptr;
    QPushButton* cmdBewerten = nullptr;
    QPushButton* cmdMinimieren = nullptr;
    QPushButton* cmdTrennen = nullptr;
    // The tray menu
    QMenu* mnuTray = nullptr;
    QAction* mnuVerbindungsstatus = nullptr;
    QAction* mnuInfoBar = nullptr;
    QAction* mnuStummschalten = nullptr;
    QAction* mnuAutoTrennen = nullptr;
    QAction* mnuAufrechterhalten = nullptr;
    QAction* mnuBewerten = nullptr;
    QAction* mnuVorEinheitsende = nullptr;
    QAction* mnuTrennen = nullptr;

protected:
    void closeEvent(QCloseEvent* ereignis) override;
    void changeEvent(QEvent* ereignis) override;
    void keyPressEvent(QKeyEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    QWidget* seiteVerbindung();
    QWidget* seiteInternettarif();
    QWidget* seiteDatenvolumen();
    QWidget* seiteBudgets();
    QWidget* seiteAktionen();
    QWidget* seiteKommentar();
    void trayEinrichten(const Einrichtungsanzeige& anzeige);
    void tabGewechselt(int index);
    void statusZeigen(bool kommentar);

    Aufzeichnungsumgebung& m_umgebung;
    Kategorienquelle* m_kategorien;
    Aufzeichnung* m_logik = nullptr;
    Einrichtungsanzeige m_einrichtung;
    QSystemTrayIcon* m_tray = nullptr;
    QString m_trayTipp;
    QString m_volumenpreis; // the data tab's price of a volume unit, while shown
    QPointer<QWidget> m_auflegen;
    QPointer<Zusammenfassung> m_zusammenfassung;
    QPointer<frmDownloadCalculator> m_downloadrechner;
    QWidget* m_seiteInternet = nullptr;
    QWidget* m_seiteDaten = nullptr;
    QWidget* m_seiteAktionen = nullptr;
    QWidget* m_seiteKommentar = nullptr;
    int m_letzterTab = 0;
    bool m_aktionenGesehen = false;
    bool m_trayKlickLaeuft = false;
    bool m_programmSchliesst = false;
};

} // namespace tarimon
