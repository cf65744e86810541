// The Euro conversion dialog: the currency list, the backup check box and
// "Umrechnen". It only shows; EuroKonvertierung decides, converts and asks
// before the dialog closes unfinished.
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace tarimon::datenbank {

class EuroKonvertierung;

class frmEuroKonvertierung : public QDialog {
    Q_OBJECT
public:
    explicit frmEuroKonvertierung(EuroKonvertierung& logik, QWidget* eltern = nullptr);

    QLabel* lblHinweis = nullptr;
    QComboBox* cboWaehrung = nullptr;
    QCheckBox* chkSicherung = nullptr;
    QPushButton* cmdUmrechnen = nullptr;
    QPushButton* cmdAbbrechen = nullptr;

public slots:
    // Escape, "Abbrechen" and the close box: only after the user confirmed.
    void reject() override;

private:
    void umrechnen();

    EuroKonvertierung& m_logik;
};

} // namespace tarimon::datenbank
