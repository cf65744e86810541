// The Q.931 information elements TRCapi reads into a call slot: bearer
// capability, channel, the four kinds of number and the high layer, then the
// service code derived from them. Lengths never reach past the message:
// an element's length is cut to what remains of it.
#pragma once

#include "capi-monitor/CapiNachricht.h"
#include "capi-monitor/Rufslot.h"

namespace tarimon::capi {

namespace element {
inline constexpr std::uint8_t Traegerdienst = 0x04;    // bearer capability
inline constexpr std::uint8_t Kanalkennung = 0x18;     // channel identification
inline constexpr std::uint8_t VerbundeneNummer = 0x4C; // connected number
inline constexpr std::uint8_t RufendeNummer = 0x6C;    // calling party number
inline constexpr std::uint8_t GerufeneNummer = 0x70;   // called party number
inline constexpr std::uint8_t UmleitendeNummer = 0x74; // redirecting number
inline constexpr std::uint8_t HoehereSchicht = 0x7D;   // high layer compatibility
} // namespace element

// Reads the elements that follow the message type into the slot and derives
// its service code.
void elementeAuswerten(Rufslot& slot, Bytes elemente);

// The reported service code: from the transfer capability, overridden by the
// high layer; values without a code leave `bisher`.
int dienstkennung(std::uint8_t uebertragungsart, std::uint8_t hoehereSchicht, int bisher);

} // namespace tarimon::capi
