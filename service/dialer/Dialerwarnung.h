// The premium-rate dialer warning as the service runs it: every monitor
// text is checked while `DialerWarning` is on; a premium number that no
// exclusion matches opens the warning window, one window at a time. The
// check never holds the text back: the call is handled (and recorded) as
// any other. A call is warned about once, however many texts it brings.
#pragma once

#include "service/core/bausteine/Dialerbaustein.h"

#include <QString>

#include <functional>

namespace tarimon {

class Benutzereinstellungen;
struct Dienstzustand;

// The window frmDialerWarnfenster.
class Dialerwarnfenster {
public:
    virtual ~Dialerwarnfenster() = default;
    // Shows the warning for `nummer` (or the simulation); `geschlossen` is
    // called when the user closed it, with whether "do not warn again" was
    // ticked.
    virtual void zeigen(const QString& nummer, bool simulation,
                        std::function<void(bool nichtMehrWarnen)> geschlossen) = 0;
};

class Dialerwarnung final : public Dialerbaustein {
public:
    Dialerwarnung(Benutzereinstellungen& einstellungen, Dienstzustand& zustand, Dialerwarnfenster& fenster);

    static constexpr const char* Simulationsnummer = "DIES IST NUR EINE SIMULATION!";

    // One status text of the ISDN monitor.
    void pruefen(const QString& statustext);
    void dialerwarnungSimulieren() override;

private:
    void zeigen(const QString& nummer, bool simulation);

    Benutzereinstellungen& m_einstellungen;
    Dienstzustand& m_zustand;
    Dialerwarnfenster& m_fenster;
    // The number warned about, until a text without it shows that its call
    // has ended.
    QString m_gewarnteNummer;
};

} // namespace tarimon
