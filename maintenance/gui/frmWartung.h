// The maintenance window: four measures from top to bottom, each with
// "Informationen" and its action button, and "Beenden". A button goes grey
// once its measure is done (the repair's never does). The logic (Wartung)
// decides, the window shows.
#pragma once

#include "maintenance/Wartung.h"

#include <QDialog>

#include <map>

class QPushButton;

namespace tarimon {
class Dialoge;
}

namespace tarimon::notdienst {

class frmWartung : public QDialog {
    Q_OBJECT
public:
    frmWartung(Wartung& logik, Dialoge& dialoge, QWidget* eltern = nullptr);

    QPushButton* knopf(Massnahme massnahme) const { return m_knoepfe.at(massnahme); }
    QPushButton* cmdBeenden;

protected:
    void showEvent(QShowEvent* ereignis) override;

private:
    void zeigen();

    Wartung& m_logik;
    Dialoge& m_dialoge;
    std::map<Massnahme, QPushButton*> m_knoepfe;
};

} // namespace tarimon::notdienst
