// The detection's windows on screen: the dialogs run modally with exec(), the
// notice is shown alone (a new one replaces the old one).
#pragma once

#include "service/detection/Erkennungsfenster.h"
#include "service/detection/gui/frmFoundRNAConn.h"

#include <QPointer>

namespace tarimon {

class QtErkennungsfenster final : public Erkennungsfenster {
public:
    void dfueZielErfragen(DfueZielAssistent& assistent, const std::function<void()>& waehrenddessen) override;
    void isdnZielErfragen(IsdnZielAbfrage& abfrage) override;
    void manuellesZielErfragen(ManuellesZiel& dialog) override;
    void verbindungshinweisZeigen(const Verbindungshinweis& hinweis) override;
    void verbindungshinweisSchliessen() override;

private:
    QPointer<frmFoundRNAConn> m_hinweis;
};

} // namespace tarimon
