// The InfoBar's settings (section "InfoBar" of the user, and
// "ShowInfoBarOnStart" of the options): which fields it shows, where it
// stands, how it behaves towards the mouse. Read when the bar opens, written
// by its properties window.
#pragma once

#include "common/Ergebnis.h"
#include "common/einstellungen/Einstellungen.h"

#include <optional>

namespace tarimon {

struct Infobareinstellungen {
    bool summeAnzeigen = true;      // ShowSumField
    int summenzeitraum = 1;         // SumFieldPeriod: 1 today, 2 week, 3 month, 4 rotating
    bool restAnzeigen = true;       // ShowRestField
    bool restFreizeit = true;       // ShowFreeTimeInRestField: free time or volume instead of the unit
    bool symbolleisteImmer = false; // ToolbarAlwaysVisible
    int posLinks = 0;               // PosLeft in twips; 0: the default position
    std::optional<int> posOben;     // PosTop in twips
    bool immerVorn = true;          // AlwaysOnTop
    bool fliehen = true;            // EscapeFromMouse
    bool fluchtAnimieren = true;    // AnimateEscape
    bool zeitInMinuten = false;     // ShowTimeInMinutes
    bool beiVollbild = true;        // AutoshowIfIEFullscreen
    bool transparent = false;       // ShowTransparent
    int deckkraft = 200;            // ShowTransparentOpacity, 0..255
    bool beimStart = false;         // ShowInfoBarOnStart (options)

    bool operator==(const Infobareinstellungen&) const = default;

    static Infobareinstellungen lesen(const Einstellungen& einstellungen);
    // Everything but the position. The switches the bar has always written
    // as words are written as "True"/"False", the others as numbers.
    Erfolg schreiben(Einstellungen& einstellungen) const;
    // The position in twips, as "Position speichern" keeps it.
    static Erfolg positionSchreiben(Einstellungen& einstellungen, int links, int oben);
};

} // namespace tarimon
