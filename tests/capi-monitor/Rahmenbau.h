// Builds the D-channel frames the tests feed to the decoder: LAPD frames
// around Q.931 messages with a one-octet call reference, and the
// information elements as a line would carry them.
#pragma once

#include "capi-monitor/CapiNachricht.h"

#include <QByteArray>

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace tarimon::capi::test {

using Rahmen = std::vector<std::uint8_t>;

inline constexpr std::uint8_t Rundruf = 0xFF; // TEI 127, an incoming call offered to all
inline constexpr std::uint8_t TeiA = 0x81;    // TEI 64, the first terminal
inline constexpr std::uint8_t TeiB = 0x83;    // TEI 65, the second terminal

inline Bytes bytes(const Rahmen& r)
{
    return {r.data(), r.size()};
}

Rahmen element(std::uint8_t kennung, const Rahmen& inhalt);
// Bearer capability with the given transfer capability.
Rahmen traeger(std::uint8_t uebertragungsart);
// Channel identification of a basic-rate interface: 1, 2 or 3 (any).
Rahmen kanal(int bKanal);
Rahmen hoehereSchicht(std::uint8_t merkmal);
// Called party number: type octet 0x81 (unknown, ISDN plan), then digits.
Rahmen gerufen(std::string_view ziffern);
// A number element with its leading octets as given (type, 3a, 3b).
Rahmen nummer(std::uint8_t kennung, const Rahmen& kopf, std::string_view ziffern);
// Calling party number of national type with octet 3a (presentation allowed).
Rahmen rufendNational(std::string_view ziffern);

// A Q.931 message: protocol discriminator left to the frame; begins with the
// call reference length 1.
Rahmen q931(std::uint8_t referenz, std::uint8_t typ, std::initializer_list<Rahmen> elemente = {});
// The same with a two-octet call reference.
Rahmen q931Lang(std::uint16_t referenz, std::uint8_t typ, std::initializer_list<Rahmen> elemente = {});

// Unnumbered information frame (the network's broadcast SETUP).
Rahmen ui(std::uint8_t teiOktett, const Rahmen& nachricht);
// Information frame with two control octets.
Rahmen iRahmen(std::uint8_t teiOktett, const Rahmen& nachricht);
// Receive-ready frame: layer 2 is alive.
Rahmen rr(std::uint8_t teiOktett);

// MANUFACTURER_IND carrying a frame, as the AVM or the BERKOM trace sends it.
QByteArray spurAnzeige(bool berkom, std::uint32_t controller, const Rahmen& rahmen, std::uint16_t nummer = 1);

} // namespace tarimon::capi::test
