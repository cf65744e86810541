// The service's side of the message linker: the commands TRApp and
// Carrierwerk deliver as text ("COMMAND" or "COMMAND|+|parameter"), handled
// one at a time on the service's thread, and the commands the service sends
// to TRApp. Unknown commands are ignored; a command that would close the
// service is carried out on the next turn of the event loop.
#pragma once

#include "service/core/Dienstbausteine.h"
#include "service/core/Dienstzustand.h"
#include "service/core/Prozesskontext.h"

#include <QString>

namespace tarimon {

class Einstellungen;

struct Linkertext {
    QString befehl;
    QString parameter;

    // Splits at the first "|+|"; everything after it, further "|+|"
    // included, is the parameter.
    static Linkertext zerlegen(const QString& text);
    // "BEFEHL" or "BEFEHL|+|parameter" when the parameter is not empty.
    QString text() const;
};

// What the message linker asks of the service window.
class Linkerfenster {
public:
    virtual ~Linkerfenster() = default;
    // Delivers a command to TRApp's linker when TRApp runs; dropped otherwise.
    virtual void anTRAppSenden(const Linkertext& text) = 0;
    virtual void beendenVormerken() = 0;  // carried out on the next turn of the event loop
    virtual void abmeldenVormerken() = 0; // carried out on the next turn of the event loop
    virtual void autoWaehlTimerSetzen(bool an) = 0;
    virtual void autoVerbindenMenueeintragHaken(bool an) = 0;
    virtual void abmeldeMenueeintragZeigen(bool sichtbar) = 0;
    virtual void modemMenueeintragZeigen(bool sichtbar) = 0;
    virtual void tooltipAktualisieren() = 0;
    virtual bool isdnMonitorLaeuft() const = 0;
};

class Nachrichtenverbinder {
public:
    Nachrichtenverbinder(Dienstzustand& zustand, Prozesskontext& kontext, const Verbindungskontext& verbindung,
                         Einstellungen& einstellungen, const Dienstbausteine& bausteine, Linkerfenster& fenster);

    // Handles one text; the answer goes back to the sender (empty for all
    // commands of today: replies travel as commands of their own).
    QString empfangen(const QString& text);

    // Re-reads the watcher switches and starts or stops the ISDN monitor.
    void ueberwachungsartenAktualisieren();

private:
    Dienstzustand& m_zustand;
    Prozesskontext& m_kontext;
    const Verbindungskontext& m_verbindung;
    Einstellungen& m_einstellungen;
    Dienstbausteine m_bausteine;
    Linkerfenster& m_fenster;
};

} // namespace tarimon
