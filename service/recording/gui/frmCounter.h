// The counter window "Vantor Tarimon - [Verbunden]" of a live recording with
// its tray icon: it shows what its logic (Aufzeichnung) computed and hands
// every command to it. The service opens it with oeffnen(); the window goes
// away by itself once the connection is stored.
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

#include <memory>

namespace tarimon {

class frmCounter : public QWidget, public Zaehleransicht {
    Q_OBJECT
public:
    // The service's way in: creates the window for the connection in the
    // umgebung's connection context and runs EinstellungenTreffen. The
    // umgebung (and the Kategorienquelle) must outlive the window, which
    // deletes itself after `abgeschlossen`.
    static frmCounter* oeffnen(Aufzeichnungsumgebung& umgebung, Kategorienquelle* kategorien,
                               const Aufzeichnungsbeginn& beginn);

    frmCounter(Aufzeichnungsumgebung& umgebung, Kategorienquelle* kategorien, QWidget* eltern = nullptr);
    ~frmCounter() override;

    Aufzeichnung& logik() { return *m_logik; }
    Zusammenfassung* zusammenfassung() const { return m_zusammenfassung; }

    // Zaehleransicht
    void einrichten(const Einrichtungsanzeige& anzeige) override;
    void anzeigen(const Zaehleranzeige& anzeige) override;
    void trayTippSetzen(const QString& tipp) override;
    void ipAdresseSetzen(const QString& adresse) override;
    bool hinweisZeigen(const Aufzeichnungshinweis& hinweis) override;
    void zeigen(bool minimiert) override;
    void auflegenZeigen() override;
    void verbergen() override;
    void zusammenfassungOeffnen(const Zusammenfassungsdaten& daten) override;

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

protected:
    void closeEvent(QCloseEvent* ereignis) override;
    void changeEvent(QEvent* ereignis) override;

private:
    void trayEinrichten(const Einrichtungsanzeige& anzeige);

    Aufzeichnungsumgebung& m_umgebung;
    Kategorienquelle* m_kategorien;
    std::unique_ptr<Aufzeichnung> m_logik;
    QSystemTrayIcon* m_tray = nullptr;
    QPointer<QWidget> m_auflegen;
    QPointer<Zusammenfassung> m_zusammenfassung;
    QWidget* m_seiteDaten = nullptr;
    bool m_programmSchliesst = false;
};

} // namespace tarimon
