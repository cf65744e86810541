// Everything a live recording works with, handed in by the counter service:
// clocks, dialogs, settings, the service's contexts and members, the service
// itself, the other subsystems' hooks, where records are stored, and the
// tariff and dial-up ports. Pointers may be null where a subsystem is absent.
#pragma once

#include "common/einstellungen/Einstellungen.h"
#include "platform/ports/Dialoge.h"
#include "platform/ports/Fensterwelt.h"
#include "platform/ports/Uhr.h"
#include "platform/waehlverbindungen/Waehlverbindungen.h"
#include "service/core/Dienstzustand.h"
#include "service/core/Prozesskontext.h"
#include "service/recording/Aufzeichnungsbausteine.h"
#include "service/recording/Aufzeichnungsdaten.h"
#include "service/recording/Autostartprozesse.h"
#include "service/recording/Dienstanbindung.h"
#include "service/recording/Verbindungsspeicher.h"
#include "service/tariffs/Anzeigeformat.h"
#include "service/tariffs/Internettarifquelle.h"
#include "service/tariffs/Providerliste.h"
#include "service/tariffs/Tarifdatenquelle.h"

#include <chrono>

namespace tarimon {

struct Aufzeichnungsumgebung {
    const Uhr& uhr;
    Dialoge& dialoge;
    Einstellungen& einstellungen;
    Prozesskontext& prozess;        // folders, user; `aufzeichnungAktiv`
    Verbindungskontext& verbindung; // read at set-up, cleared at the end
    Dienstzustand& dienst;          // tariff selection, modem and manual tariffs, rights
    Dienstanbindung& anbindung;
    Aufzeichnungsbausteine bausteine; // the other subsystems, each through its own hooks
    Verbindungsspeicher& speicher;
    Autostartprozesse& prozesse;
    tarife::Tarifdatenquelle& tarifdaten;
    tarife::Anzeigeformat format;
    Waehlverbindungen* waehl = nullptr;                    // dial-up networking
    tarife::Internettarifquelle* internettarife = nullptr; // Internet tariffs and their periods
    tarife::Providerliste* providerpflege = nullptr;       // billing-period rollover during the recording
    Aufzeichnungsdaten* daten = nullptr;                   // earlier connections, auto-run programs
    std::chrono::milliseconds trAppGrenze{10000};          // longest wait for TRApp to report
    // Nobody can see or click the windows (no screen): the summary prints its
    // texts and takes its default at once.
    bool ohneBildschirm = false;
    // The desktop's windows: the title information and the InfoBar for a
    // window in full screen. Nothing: none can be seen.
    Fensterwelt* fensterwelt = nullptr;
};

} // namespace tarimon
