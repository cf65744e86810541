// The start window of the maintenance tool: a welcome, "Info", "Abbrechen"
// and "Weiter >", which leads on only while the counter service does not
// run. The logic (Willkommen) decides, the window shows.
#pragma once

#include "maintenance/Willkommen.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace tarimon {
class Dialoge;
}

namespace tarimon::notdienst {

class frmWillkommen : public QDialog {
    Q_OBJECT
public:
    frmWillkommen(Willkommen& logik, Dialoge& dialoge, QWidget* eltern = nullptr);

    // accept(): on to the maintenance window; reject(): the user cancelled.

    QLabel* lblUeberschrift;
    QLabel* lblText;
    QLabel* lblHinweis;
    QPushButton* cmdInfo;
    QPushButton* cmdAbbrechen;
    QPushButton* cmdWeiter;
    QPushButton* cmdDienstBeenden;

private:
    void zeigen();
    void schritt(Willkommen::Schritt s);

    Willkommen& m_logik;
    Dialoge& m_dialoge;
};

} // namespace tarimon::notdienst
