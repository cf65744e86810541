// The dialog "Manuell starten mit neuem Verbindungsziel". It shows the state
// of its logic (ManuellesZiel) and hands every input to it.
#pragma once

#include "service/detection/ManuellesZiel.h"
#include "service/tariffs/gui/TarifbaumAnsicht.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

namespace tarimon {

class frmVerbNeu : public QDialog {
    Q_OBJECT
public:
    explicit frmVerbNeu(ManuellesZiel& logik, QWidget* eltern = nullptr);

    QLineEdit* txtName = nullptr;
    QComboBox* cboInternettarif = nullptr;
    tarife::TarifbaumAnsicht* tvwTarife = nullptr;
    QCheckBox* chkSpeichern = nullptr;
    QPushButton* cmdStarten = nullptr;
    QPushButton* cmdAbbrechen = nullptr;

protected:
    void showEvent(QShowEvent* ereignis) override;

private:
    void anzeigen();
    void starten();

    ManuellesZiel& m_logik;
};

} // namespace tarimon
