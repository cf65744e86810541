// The first-contact wizard for an unknown dial-up entry. It shows the page
// its logic (DfueZielAssistent) is on and hands every click to it; the
// logic decides which page follows, what is stored and whether the window
// may close.
#pragma once

#include "service/detection/DfueZielAssistent.h"
#include "service/tariffs/gui/TarifbaumAnsicht.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace tarimon {

class frmSetRasZoneNeu : public QDialog {
    Q_OBJECT
public:
    explicit frmSetRasZoneNeu(DfueZielAssistent& logik, QWidget* eltern = nullptr);

    QLabel* lblKopf = nullptr;
    QLabel* imgWarnung = nullptr;
    QLabel* lblInfo = nullptr;
    QRadioButton* optJa = nullptr;
    QRadioButton* optNein = nullptr;
    QLabel* lblInternettarif = nullptr;
    QComboBox* cboInternettarif = nullptr;
    QCheckBox* chkMehrTarife = nullptr;
    QLabel* lblTelefontarif = nullptr;
    tarife::TarifbaumAnsicht* tvwTarife = nullptr;
    QPushButton* cmdTrennen = nullptr;
    QPushButton* Command2 = nullptr;

public slots:
    // The close box and Escape: allowed only where the logic allows it.
    void reject() override;

protected:
    void showEvent(QShowEvent* ereignis) override;

private:
    void anzeigen();
    void weiter();

    DfueZielAssistent& m_logik;
};

} // namespace tarimon
