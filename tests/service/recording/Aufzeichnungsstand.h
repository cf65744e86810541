// A live recording's surroundings made of fakes, for the tests of the
// recording and of its windows: a temporary profile with the user's settings,
// the clock, message boxes, the contexts, the service link, the other
// subsystems' hooks, the record store, processes, tariffs and the dial-up port.
#pragma once

#include "common/einstellungen/Einstellungen.h"
#include "common/einstellungen/Einstellungsspeicher.h"
#include "service/core/Dienstzustand.h"
#include "service/core/Prozesskontext.h"
#include "service/recording/Aufzeichnungsumgebung.h"
#include "service/tariffs/TarifdatenImSpeicher.h"
#include "tests/service/recording/Aufzeichnungsattrappen.h"
#include "tests/support/TemporaeresProfil.h"
#include "tests/support/ports/FalscheUhr.h"
#include "tests/support/ports/SkriptDialoge.h"
#include "tests/support/waehlverbindungen/FalscheWaehlverbindungen.h"

#include <QLocale>

#include <chrono>

namespace tarimon::test {

struct Aufzeichnungsstand {
    TemporaeresProfil profil;
    Einstellungsspeicher speicher{profil.pfad("config/tarimon/einstellungen.db")};
    Einstellungen einstellungen{speicher, {}, {profil.pfad("data/tarimon/"), QLocale(), Land::Deutschland}};
    FalscheUhr uhr;
    SkriptDialoge dialoge;
    Prozesskontext prozess;
    Verbindungskontext verbindung;
    Dienstzustand dienst;
    AnbindungImTest anbindung;
    BausteineImTest bausteine;
    SpeicherImTest zeilen;
    ProzesseImTest prozesse;
    tarife::TarifdatenImSpeicher tarifdaten;
    FalscheWaehlverbindungen waehl;

    // The recording's surroundings over these fakes; `daten`: earlier
    // connections and auto-run programs, nothing when there are none.
    Aufzeichnungsumgebung umgebungMit(Aufzeichnungsdaten* daten)
    {
        return {uhr,
                dialoge,
                einstellungen,
                prozess,
                verbindung,
                dienst,
                anbindung,
                bausteine,
                zeilen,
                prozesse,
                tarifdaten,
                {},
                &waehl,
                nullptr,
                nullptr,
                daten,
                std::chrono::milliseconds(100)};
    }
};

} // namespace tarimon::test
