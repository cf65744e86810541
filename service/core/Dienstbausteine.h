// The subsystems the counter service joins, each through the hook interface
// it owns (service/core/bausteine/). The composition root (Tarimon's main)
// creates one object per subsystem and hands the service these references; a
// subsystem that is not built yet is an explicit do-nothing object there.
// The start-up, the shutdown and the message linker call the hooks; they
// never see a subsystem's state.
#pragma once

#include "service/core/bausteine/Aufzeichnungsbaustein.h"
#include "service/core/bausteine/Benutzerbaustein.h"
#include "service/core/bausteine/Budgetbaustein.h"
#include "service/core/bausteine/Datenbankbaustein.h"
#include "service/core/bausteine/Dialerbaustein.h"
#include "service/core/bausteine/Erinnerungsbaustein.h"
#include "service/core/bausteine/Erkennungsbaustein.h"
#include "service/core/bausteine/Modembaustein.h"
#include "service/core/bausteine/Onlinebaustein.h"
#include "service/core/bausteine/Tarifbaustein.h"

#include <QString>

namespace tarimon {

struct Dienstbausteine {
    Benutzerbaustein& benutzer;
    Datenbankbaustein& datenbank;
    Tarifbaustein& tarife;
    Erkennungsbaustein& erkennung;
    Aufzeichnungsbaustein& aufzeichnung;
    Budgetbaustein& budgets;
    Erinnerungsbaustein& erinnerungen;
    Onlinebaustein& online;
    Modembaustein& modem;
    Dialerbaustein& dialer;
};

// What the start-up asks of the service window itself.
class Dienstoberflaeche {
public:
    virtual ~Dienstoberflaeche() = default;

    virtual void erinnerungstimerStarten() = 0;
    virtual void tagestimerSetzen(bool an) = 0; // Timer1
    virtual void autoWaehlTimerSetzen(bool an) = 0;
    // Tray icon "Überwachen" with the watcher tooltip, watcher timer on and
    // one watcher tick at once.
    virtual void ueberwachungStarten() = 0;
    virtual void modemMenueeintragZeigen(bool sichtbar) = 0;
    virtual void abmeldeMenueeintrag(const QString& beschriftung, bool sichtbar) = 0;
    virtual void beendenMenueeintragZeigen(bool sichtbar) = 0;
    virtual void autoVerbindenMenueeintragHaken(bool an) = 0;
};

} // namespace tarimon
