// The subsystems a live recording calls into that live elsewhere, each
// through the hook interface it owns (service/core/bausteine/): budgets,
// warnings and sounds, the InfoBar, the online services' one-minute tasks,
// automatic disconnection and keep-alive, the modem line. The composition
// root hands in one object per subsystem; one that is not built yet is an
// explicit do-nothing object there, so the recording claims nothing on its
// behalf.
#pragma once

#include "service/core/bausteine/Budgetbaustein.h"
#include "service/core/bausteine/Infobarbaustein.h"
#include "service/core/bausteine/Modembaustein.h"
#include "service/core/bausteine/Onlinebaustein.h"
#include "service/core/bausteine/Trennbaustein.h"
#include "service/core/bausteine/Warnbaustein.h"

namespace tarimon {

struct Aufzeichnungsbausteine {
    Budgetbaustein& budgets;
    Warnbaustein& warnungen;
    Infobarbaustein& infobar;
    Onlinebaustein& online;
    Trennbaustein& trennen;
    Modembaustein& modem;
};

} // namespace tarimon
