// The editor "Eigenschaften von <carrier>": general data, zones, tariff
// times of weekdays and weekends, the holiday rule, the export. Every change
// is written at once, one transaction per action (Carrierbestand). In wizard
// mode it shows only the zones and the tariff times, with "< Zurück",
// "Weiter >" and "Abbrechen", and reports how it was left.
#pragma once

#include "carrier-tool/Assistent.h"
#include "carrier-tool/Carrierbestand.h"
#include "carrier-tool/Rueckfragen.h"
#include "carrier-tool/Urladresse.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QTabWidget;
class QTreeWidget;

namespace tarimon::carrier {

struct Editorumgebung {
    Carrierbestand& bestand;
    Rueckfragen& fragen;
    Land land = Land::Deutschland;
    std::function<void()> benachrichtigen;
    Carrierbestand::Schluesselwechsel schluesselwechsel;
    QString desktop;
    Urloeffner* urloeffner = nullptr; // nothing: the desktop's
};

class frmEigenschaften : public QDialog {
    Q_OBJECT
public:
    frmEigenschaften(Editorumgebung& umgebung, QString carrier, bool assistent, QWidget* eltern = nullptr);
    ~frmEigenschaften() override;

    int eigenschaftenAusfuehren();
    Editorende assistentAusfuehren();

protected:
    void reject() override;

private:
    void laden();
    void zonenZeigen(const QString& auswahl = {});
    void baenderZeigen();
    QString gewaehlteZone() const;
    Tagart tagart() const;
    int gewaehltesBand() const; // index in m_baender, -1 for none

    void zoneBearbeiten(bool neu);
    void zoneEntfernen();
    void bandBearbeiten(bool neu);
    void bandEntfernen();
    void kopieren();
    void okGedrueckt();
    void weiterGedrueckt();
    void zurueckGedrueckt();
    void exportieren();
    void oeffnen(const std::optional<QUrl>& adresse, const QString& fehlertext);
    bool fehler(const Erfolg& e, const QString& was);
    void geaendert();

    Editorumgebung& m_u;
    QString m_carrier;
    bool m_assistent = false;
    Editorende m_ende = Editorende::Abgebrochen;
    bool m_nameGefragt = false; // the question about a band without name, once per editor
    std::vector<Tarifzone> m_zonen;
    std::vector<Tarifband> m_baender;
    Carrierzeile m_zeile;

    QTabWidget* m_seiten;
    QLineEdit* txtNetzkennzahl;
    QPlainTextEdit* txtBeschreibung;
    QLineEdit* txtServicetelefon;
    QLineEdit* txtEMail;
    QLineEdit* txtWebseite;
    QLabel* lblTarifstand;
    QTreeWidget* lstZonen;
    QComboBox* cmbZone;
    QTabBar* tabTage;
    QStackedWidget* m_tagSeiten;
    QTreeWidget* lstBaender;
    QCheckBox* chkFeiertage;
    QPushButton* cmdOk;
    QPushButton* cmdZurueck;
    QPushButton* cmdAbbrechen;
};

} // namespace tarimon::carrier
