// Shows the Euro conversion dialog.
#include "service/database/gui/QtEurofenster.h"

#include "service/database/gui/frmEuroKonvertierung.h"

namespace tarimon::datenbank {

void QtEurofenster::zeigen(EuroKonvertierung& logik)
{
    frmEuroKonvertierung fenster(logik, m_eltern);
    fenster.exec();
}

} // namespace tarimon::datenbank
