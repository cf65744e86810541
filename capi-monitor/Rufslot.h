// One call slot: what the D channel told us about one call of one controller.
// leeren() frees the slot but keeps TEI octet, call reference, active and
// incoming until a later message overwrites them.
#pragma once

#include "capi-monitor/Rufnummer.h"

#include <cstdint>

namespace tarimon::capi {

enum class Slotzustand : std::uint8_t {
    Frei = 0,
    Klingelt = 1,  // offered (or any SETUP seen)
    Ruft = 2,      // outgoing call being set up
    Verbunden = 4, // established; `aktiv` tells connected from on hold
};

inline constexpr std::uint8_t TeiRundruf = 0xFF; // broadcast address of an incoming call
inline constexpr std::uint8_t UebertragungsartUnbekannt = 255;

struct Rufslot {
    std::uint8_t teiOktett = 0;    // second LAPD address octet of the last frame for this call
    std::uint16_t rufreferenz = 0; // call reference without its flag bit
    Slotzustand zustand = Slotzustand::Frei;
    bool aktiv = false;                                        // in Verbunden: connected, else on hold
    bool ankommend = false;                                    // came from the network
    Rufnummer nummerA;                                         // called party, or connected number
    Rufnummer nummerB;                                         // calling party
    Rufnummer nummerC;                                         // redirecting number
    int bKanal = 0;                                            // 1, 2, 3 (any) or 0 (not known)
    std::uint8_t uebertragungsart = UebertragungsartUnbekannt; // bearer capability, 255 unknown
    std::uint8_t hoehereSchicht = 0;                           // high layer compatibility, 0 unknown
    int dienstkennung = 0;
    std::int64_t zeitgeberStartMs = 0; // monotonic clock
    std::int64_t zeitlimitMs = 0;      // 0: never expires

    void leeren()
    {
        zustand = Slotzustand::Frei;
        nummerA.leeren();
        nummerB.leeren();
        nummerC.leeren();
        bKanal = 0;
        uebertragungsart = UebertragungsartUnbekannt;
        hoehereSchicht = 0;
        dienstkennung = 0;
        zeitlimitMs = 0;
    }
};

} // namespace tarimon::capi
