// The detection's windows on screen.
#include "service/detection/gui/QtErkennungsfenster.h"

#include "service/detection/gui/frmSetISDNZone.h"
#include "service/detection/gui/frmSetRasZoneNeu.h"
#include "service/detection/gui/frmVerbNeu.h"

#include <QTimer>

namespace tarimon {

void QtErkennungsfenster::dfueZielErfragen(DfueZielAssistent& assistent, const std::function<void()>& waehrenddessen)
{
    frmSetRasZoneNeu fenster(assistent);
    // While the modal wizard runs, waehrenddessen is called every 500 ms; the timer lives on this
    // stack and stops when exec() returns.
    QTimer beobachter;
    beobachter.setInterval(500);
    // Capturing by reference is fine because exec() below blocks until the wizard closes.
    QObject::connect(&beobachter, &QTimer::timeout, &fenster, [&waehrenddessen] {
        if (waehrenddessen)
            waehrenddessen();
    });
    beobachter.start();
    fenster.exec();
}

void QtErkennungsfenster::isdnZielErfragen(IsdnZielAbfrage& abfrage)
{
    frmSetISDNZone fenster(abfrage);
    fenster.exec();
}

void QtErkennungsfenster::manuellesZielErfragen(ManuellesZiel& dialog)
{
    frmVerbNeu fenster(dialog);
    fenster.exec();
}

void QtErkennungsfenster::verbindungshinweisZeigen(const Verbindungshinweis& hinweis)
{
    verbindungshinweisSchliessen();
    // Closing the old notice deletes it (WA_DeleteOnClose), and the QPointer then turns null.
    m_hinweis = new frmFoundRNAConn(hinweis);
    m_hinweis->zeigen();
}

void QtErkennungsfenster::verbindungshinweisSchliessen()
{
    // The pointer is null once the notice has closed itself and been deleted.
    if (m_hinweis)
        m_hinweis->close();
}

} // namespace tarimon
