// The first-contact dialog for an unknown ISDN number. It shows the state of
// its logic (IsdnZielAbfrage) and hands every input to it.
#pragma once

#include "service/detection/IsdnZielAbfrage.h"
#include "service/tariffs/gui/TarifbaumAnsicht.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tarimon {

class frmSetISDNZone : public QDialog {
    Q_OBJECT
public:
    explicit frmSetISDNZone(IsdnZielAbfrage& logik, QWidget* eltern = nullptr);

    QLabel* lblHilfe = nullptr;
    QLineEdit* txtVerbName = nullptr;
    QComboBox* cboInternettarif = nullptr;
    tarife::TarifbaumAnsicht* tvwTarife = nullptr;
    QPushButton* cmdAufzeichnen = nullptr;
    QPushButton* cmdNieAufzeichnen = nullptr;
    QPushButton* cmdAbbrechen = nullptr;

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* ereignis) override;

private:
    void anzeigen();
    void schritt(IsdnZielAbfrage::Schritt s);

    IsdnZielAbfrage& m_logik;
};

} // namespace tarimon
