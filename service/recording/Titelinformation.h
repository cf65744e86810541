// The short status text a recording appends to the title of the window the
// user works in ("Gebühren: 1,23 € · 12 min · Heute: 4,56 €"): which items it
// shows (by hand or chosen from the tariff), and the text of one tick. Pure
// functions of the settings, the recording state and the tariff state; where
// the text goes is Titelanzeige's job.
#pragma once

#include "common/einstellungen/Einstellungen.h"
#include "service/recording/Aufzeichnungszustand.h"
#include "service/tariffs/Anzeigeformat.h"
#include "service/tariffs/Tarifzustand.h"

#include <QString>

#include <cstdint>

namespace tarimon {

// The user's title settings, read once at the start of a recording.
struct Titeleinstellungen {
    bool an = true;                  // ShowInfoInTitlebars
    bool automatisch = true;         // TitleShowAutomatic: the items follow the tariff
    bool kosten = true;              // TitleShow
    bool kostenAuchNull = false;     // TitleShowAlways2
    bool dauer = true;               // ConnTimeShow
    bool summe = true;               // ShowSum
    int summenzeitraum = 1;          // ShowSumPeriod: 1 today, 2 week, 3 month, 4 rotating
    bool daten = false;              // ShowData
    bool einheitenrest = true;       // ShowRestOfUnit
    bool einheitenrestImmer = false; // ShowRestOfUnitAlways
    bool freizeit = true;            // ShowFreeTimeRest
    bool freivolumen = true;         // ShowFreeTrafficRest
    bool dialoge = false;            // TitleShowDialog
    bool browsernameEntfernen = false;
    bool kurz = false; // TitleShowUseShortLabels

    static Titeleinstellungen lesen(Einstellungen& einstellungen);
};

// The items of the text for this recording.
struct Titelauswahl {
    bool kosten = false;
    bool kostenAuchNull = false;
    bool dauer = false;
    bool summe = false;
    bool daten = false;
    bool einheitenrest = false;
    // The rest of the unit is shown while fewer seconds than this are left.
    std::int32_t einheitenrestSchwelle = 16;
    bool freizeit = false;
    bool freivolumen = false;
    bool kurz = false;

    bool operator==(const Titelauswahl&) const = default;
};

struct Titeltext {
    QString text;  // empty: nothing to show
    QString marke; // the label of the first item shown ("Gebühren: ")
};

class Titelinformation {
public:
    // Rest of the unit shown always: a threshold no unit reaches.
    static constexpr std::int32_t SchwelleImmer = 3000;
    // Otherwise in the last 15 seconds of a unit.
    static constexpr std::int32_t SchwelleZuletzt = 16;

    // The items: as set, or chosen from the tariff of the recording.
    static Titelauswahl auswahl(const Titeleinstellungen& e, const tarife::Tarifzustand& tarif);
    // The text of this tick. `summenzeitraum` 1, 2 or 3: the sum of today,
    // this week or this month.
    static Titeltext text(const Titelauswahl& a, int summenzeitraum, const Aufzeichnungszustand& z,
                          const tarife::Tarifzustand& tarif, const tarife::Anzeigeformat& format);
    // "12 min" up to an hour, "1 h, 1 min" from 61 minutes on.
    static QString dauer(std::int64_t sekunden);
};

} // namespace tarimon
