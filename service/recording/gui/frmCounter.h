// The counter window "Vantor Tarimon - [Verbunden]" of a live recording with
// its tray icon: it shows what its logic (Aufzeichnung) computed and hands
// every command to it. The recording's joining object (Aufzeichnungsdienst)
// owns the logic, creates the window as its view and joins the two with
// logikAnschliessen(); it deletes the window once the connection is stored.
#pragma once

#include "service/budgets/Kategorienquelle.h"
#include "service/budgets/gui/Zusammenfassung.h"
#include "service/recording/Aufzeichnung.h"
#include "service/recording/Zaehleransicht.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTextEdit>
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

    QTabWidget* tabs = nullptr;
    QLabel* lblZiel = nullptr;
    QLabel* lblBeginn = nullptr;
    QLabel* lblTarif = nullptr;
    QLabel* lblVerbunden = nullptr;
    QLabel* lblEinheitenBeschriftung = nullptr;
    QLabel* lblEinheiten = nullptr;
    QProgressBar* prgEinheit = nullptr;
    QLabel* lblKosten = nullptr;
    QLabel* lblProvGebuehren = nullptr;
    QLabel* lblGesamt = nullptr;
    QLabel* lblUhrzeit = nullptr;
    QLabel* lblTarifHinweis = nullptr;
    QLabel* lblIpAdresse = nullptr;
    QLabel* lblGesendet = nullptr;
    QLabel* lblEmpfangen = nullptr;
    QLabel* lblDatenGesamt = nullptr;
    QLabel* lblZeitraum = nullptr;
    QLabel* lblFreivolumen = nullptr;
    QLabel* lblMonatsbudget = nullptr;
    QLabel* lblWochenbudget = nullptr;
    QTextEdit* txtKommentar = nullptr;
    QCheckBox* chkVorEinheitsende = nullptr;
    QPushButton* cmdTrennen = nullptr;
    QPushButton* cmdMinimieren = nullptr;
    // In the tray menu.
    QAction* mnuStummschalten = nullptr;
    QAction* mnuAutoTrennen = nullptr;
    QAction* mnuAufrechterhalten = nullptr;

protected:
    void closeEvent(QCloseEvent* ereignis) override;
    void changeEvent(QEvent* ereignis) override;

private:
    void trayEinrichten(const Einrichtungsanzeige& anzeige);

    Aufzeichnungsumgebung& m_umgebung;
    Kategorienquelle* m_kategorien;
    Aufzeichnung* m_logik = nullptr;
    QSystemTrayIcon* m_tray = nullptr;
    QPointer<QWidget> m_auflegen;
    QPointer<Zusammenfassung> m_zusammenfassung;
    QWidget* m_seiteDaten = nullptr;
    bool m_programmSchliesst = false;
};

} // namespace tarimon
