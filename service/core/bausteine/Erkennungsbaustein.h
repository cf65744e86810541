// Connection detection as the service window reaches it: the dial-up
// watcher's tick, the ISDN monitor and its texts, manual starts and the
// tray's target lists.
#pragma once

#include <QString>

namespace tarimon {

class Erkennungsbaustein {
public:
    virtual ~Erkennungsbaustein() = default;

    // Builds the detection for the user logged in now, on the tariff tree
    // just filled.
    virtual void erkennungAufbauen() = 0;
    // The dial-up entries and manual targets for the tray menu.
    virtual void telefonbuchAuslesen() = 0;
    // Starts a stored manual target ("/StartMan", "MANUELLE_VERBINDUNGSAUFZEICHNUNG").
    virtual void manuelleVerbindungStarten(const QString& ziel) = 0;
    // Tray: "Neues Verbindungsziel..." and "Verbinden mit" an entry.
    virtual void neuesZielStarten() = 0;
    virtual void dfueEintragWaehlen(const QString& eintrag) = 0;
    // One tick of the watchers (every 1000/500/1200 ms while the service
    // watches); the watchers decide when a recording opens.
    virtual void ueberwachungsTick() = 0;
    // The recording is stored: the watcher looks again (on the next turn of
    // the event loop, unless a new recording opened meanwhile).
    virtual void ueberwachungFortsetzen() = 0;
    // ISDN monitor: start it (and with 99 probe whether CAPI answers);
    // returns the decided watch switch.
    virtual int isdnMonitorStarten(int checkIsdnCapi) = 0;
    virtual void isdnMonitorBeenden() = 0;
    // A text of the ISDN monitor in the CAPI message linker.
    virtual void isdnText(const QString& text) = 0;
    // In the middle of a call that waits in an event loop (an ISDN call's
    // one-second claim): the detection must not be rebuilt meanwhile.
    virtual bool erkennungBeschaeftigt() const = 0;
    // "KENNWORT_GEÄNDERT": the connection database is read with the
    // context's new connect string from now on.
    virtual void datenbankkennwortUebernehmen() = 0;
};

} // namespace tarimon
