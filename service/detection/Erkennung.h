// Connection detection as the counter service uses it: the user's targets,
// the dial-up watcher, the tray target lists, the manual starts (stored
// target, new target dialog, "/StartMan", the message linker) and dialling
// an entry from "Verbinden mit". One per logged-in user; the service window
// forwards its hooks, timer ticks and menu commands here.
#pragma once

#include "service/detection/Erkennungsumgebung.h"
#include "service/detection/IsdnZielAbfrage.h"
#include "service/detection/Verbindungsueberwachung.h"
#include "service/detection/Verbindungsziele.h"
#include "service/detection/Zielumgebung.h"

#include <optional>

namespace tarimon {

class Erkennung {
public:
    explicit Erkennung(Erkennungsumgebung umgebung);
    Erkennung(const Erkennung&) = delete;
    Erkennung& operator=(const Erkennung&) = delete;

    Verbindungsziele& ziele() { return m_ziele; }
    Erkennungsumgebung& umgebung() { return m_umgebung; }
    Verbindungsueberwachung& ueberwachung() { return m_ueberwachung; }

    // One tick of CheckRNA_Timer (dial-up part).
    void ueberwachungsTick() { m_ueberwachung.tick(); }

    // Rebuilds both tray target lists: the manual targets, and at most 80
    // dial-up entries sorted by character code ("Verbinden mit" is hidden
    // without entries or when they cannot be read). Counts go to
    // `manconns` and `RASConns`.
    void TelefonbuchAuslesen();

    // While a connection is counted a manual start is refused with this text.
    static inline const QString LaufendeAufzeichnungMeldung = QStringLiteral(
        "Es wird bereits eine Verbindung aufgezeichnet.\n\nEine weitere Verbindungsaufzeichnung kann erst gestartet "
        "werden, wenn die laufende Aufzeichnung beendet ist.");

    // Starts the stored manual target of that name (tray list, "/StartMan",
    // "MANUELLE_VERBINDUNGSAUFZEICHNUNG"); a name without stored tariff keeps
    // the tree's selection. Refused while a recording runs.
    void manuelleVerbindungStarten(const QString& name);
    // The tray command "Mit neuem Verbindungsziel...". Refused while a
    // recording runs.
    void neuesZielStarten();
    // "Verbinden mit": dials the entry through the dial-up port.
    void dfueEintragWaehlen(const QString& eintrag);

    // The ISDN first contact for the ISDN handler: asks, stores, selects the
    // chosen tariff in the service's tree and names the connection; "never"
    // and "Abbrechen" clear the ISDN flag. ISDNZonenAngabeNow is set meanwhile.
    IsdnZielentscheidung isdnZielErfragen(const QString& nummer, const QString& hilfetext);

private:
    // A recording runs already: the user is told, and nothing is started.
    bool aufzeichnungLaeuftSchon();
    // StartNewConn: tray lists, day check, manual flag, recording.
    void neueVerbindungStarten(const QString& name, const QString& internettarif);

    Erkennungsumgebung m_umgebung;
    Verbindungsziele m_ziele;
    Zielumgebung m_zielumgebung;
    Verbindungsueberwachung m_ueberwachung;
};

} // namespace tarimon
