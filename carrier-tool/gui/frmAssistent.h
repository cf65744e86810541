// The window of the wizard: one page at a time with "< Zurück", "Weiter >"
// and "Abbrechen"; the logic (Assistent) decides, the window shows.
#pragma once

#include "carrier-tool/Assistent.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTreeWidget;

namespace tarimon::carrier {

class frmAssistent : public QDialog {
    Q_OBJECT
public:
    explicit frmAssistent(Assistent& assistent, QWidget* eltern = nullptr);

protected:
    void closeEvent(QCloseEvent* ereignis) override;
    void reject() override;

private:
    void zeigen();
    void listeZeigen();
    void nachAktion();

    Assistent& m_assistent;
    QLabel* m_ueberschrift;
    QStackedWidget* m_seiten;
    QLabel* m_text;
    QTreeWidget* cmbCarrier;
    QLineEdit* txtName;
    QPushButton* cmdZurueck;
    QPushButton* cmdWeiter;
    QPushButton* cmdAbbrechen;
};

} // namespace tarimon::carrier
