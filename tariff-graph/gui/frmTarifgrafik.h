// The window "Tarifgrafik": the tariff caption with its call-by-call prefix,
// the length of the connection, the tabs of the three views (costs "V", unit
// lengths "E", list "T"), the chart and the list of bands; menus for the
// tariff, the clipboard, the view and day type, the Austrian variants and the
// favourites. It holds widgets only and forwards to Tarifgrafik, which
// decides; a timer redraws the chart when the minute changes.
#pragma once

#include "platform/ports/Dialoge.h"
#include "platform/ports/Programmstarter.h"
#include "tariff-graph/Tarifblickbefehl.h"
#include "tariff-graph/Tarifgrafik.h"

#include <QMainWindow>

#include <optional>

class QActionGroup;
class QComboBox;
class QLabel;
class QMenu;
class QStackedWidget;
class QTabBar;
class QToolButton;
class QTreeWidget;

namespace tarimon::tarifgrafik {

class Diagrammfeld;
class Tarifblickstart;
class frmTariftree;

class frmTarifgrafik : public QMainWindow {
    Q_OBJECT
public:
    frmTarifgrafik(Tarifgrafik& grafik, Tarifblickstart& start, Dialoge& dialoge, Programmstarter& starter,
                   Ansicht ansicht = Ansicht::Verbindungsgebuehren, QWidget* eltern = nullptr);
    ~frmTarifgrafik() override;

    // Shows a tariff (command line, selector, favourite).
    void tarifAnzeigen(const QString& schluessel);
    // Draws the chart or fills the list for the current view.
    void anzeigen();
    void ansichtWaehlen(Ansicht ansicht);
    void tagtypWaehlen(int tagtyp);
    // The text of `cmbDauer` changed.
    void dauerGeaendert(const QString& text);
    void favoritHinzufuegen(const QString& schluessel);
    void kopieren();
    void vergleichen(const QString& schluessel);
    void vergleichBeenden();
    // From the menu (aus dem Baum false) or the selector's pop-up.
    void eigenschaften(const QString& schluessel, bool internettarif, bool ausDemBaum);

    Diagrammfeld* diagramm() const { return m_diagramm; }
    QTreeWidget* liste() const { return m_liste; }
    QTabBar* reiter() const { return m_reiter; }
    QComboBox* dauerfeld() const { return m_cmbDauer; }
    QMenu* favoritenmenue() const { return m_favoritenmenue; }
    QLabel* ueberschrift() const { return m_ueberschrift; }
    // The timer's check: redraws when the minute of the clock has changed.
    void minutenPruefen();

protected:
    void closeEvent(QCloseEvent* ereignis) override;
    void changeEvent(QEvent* ereignis) override;
    void keyPressEvent(QKeyEvent* ereignis) override;

private:
    void menuesAufbauen();
    void favoritenmenueAufbauen();
    void favoritenVerwalten();
    void speichernUnter();
    void auswahlOeffnen(bool zumVergleich);
    void neuesFenster(const QString& schluessel);
    void einheitenReiter(bool vorhanden);
    void texteSetzen(const Bandliste& liste);
    void listeFuellen(const Bandliste& liste);
    Ansicht ansicht() const;

    Tarifgrafik& m_grafik;
    Tarifblickstart& m_start;
    Dialoge& m_dialoge;
    Programmstarter& m_starter;

    QToolButton* m_tarifknopf;
    QLabel* m_ueberschrift;
    QLabel* m_vorwahl;
    QLabel* m_eine;
    QComboBox* m_cmbDauer;
    QLabel* m_kostet;
    QTabBar* m_reiter;
    QStackedWidget* m_stapel;
    Diagrammfeld* m_diagramm;
    QTreeWidget* m_liste;
    QLabel* m_statuszeile;
    QMenu* m_tarifmenue = nullptr;
    QMenu* m_favoritenmenue = nullptr;
    QActionGroup* m_tagtypen = nullptr;
    QActionGroup* m_ansichten = nullptr;
    QAction* m_einheitenAktion = nullptr;
    QAction* m_favoritenVerwalten = nullptr;
    QAction* m_vergleichEnde = nullptr;
    frmTariftree* m_auswahl = nullptr;
    bool m_auswahlZumVergleich = false;
    std::optional<Tarifwahl> m_vergleich;
    QString m_minute;
    QString m_gemeldet; // the missing tariff whose warning was shown
    bool m_fuellt = false;
};

} // namespace tarimon::tarifgrafik
