// What one tick (or a command of the counter window) asks to be carried out:
// hang up, end the recording, write the recovery record, show labels, tray
// tip, hints and notices, run the hourly and one-minute tasks, change the
// timer. The tick only decides; the recording carries these out after it.
#pragma once

#include "service/recording/Aufzeichnungshinweis.h"
#include "service/recording/Wiederherstellungssatz.h"
#include "service/recording/Zaehleranzeige.h"
#include "service/tariffs/Tarifwechselmeldung.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace tarimon {

struct Tickwirkungen {
    bool auflegen = false;          // hang the dial-up connection up
    bool beenden = false;           // the recording ends now
    bool waehlhandleLeeren = false; // the dial-up connection is gone: clear its handle
    std::optional<Wiederherstellungssatz> wiederherstellungssatz;
    std::optional<Zaehleranzeige> anzeige; // not while minimised
    QString trayTipp;                      // empty: unchanged
    int intervallMs = 0;                   // tick interval from now on; 0: unchanged

    std::optional<int> keepAliveZiel; // 0..5: one echo to that keep-alive address
    std::optional<bool> autoTrennenBlinken;
    bool minutenaufgaben = false;
    std::optional<std::int32_t> stundenaufgaben; // with t

    QList<Aufzeichnungshinweis> hinweise;
    QList<tarife::Tarifwechselmeldung> tarifwechsel;
    bool freizeitAufgebraucht = false;
    bool freivolumenAufgebraucht = false;
    bool maximalgebuehrErreicht = false;
    bool budgetverbrauchGeaendert = false;

    // InfoBar and warnings (their windows do the rest).
    bool infobarEinheitenbalkenLeeren = false;
    bool infobarAktualisieren = false;
    bool einheitenwarnung = false;
    bool warnungen = false;
};

} // namespace tarimon
