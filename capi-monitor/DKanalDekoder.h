// Decodes the D-channel frames of the manufacturer trace: LAPD (layer 2)
// frames and the DSS1 / Q.931 messages they carry, into the call slots of
// the controller the frame was seen on. Every length and offset is checked
// against the frame; a frame too short, a call reference of unknown length,
// a controller not in use or a message without a matching slot is ignored.
#pragma once

#include "capi-monitor/CapiNachricht.h"
#include "capi-monitor/Rufslottabelle.h"

namespace tarimon::capi {

namespace nachrichtentyp {
inline constexpr std::uint8_t CallProceeding = 0x02;
inline constexpr std::uint8_t Setup = 0x05;
inline constexpr std::uint8_t Connect = 0x07;
inline constexpr std::uint8_t SetupAcknowledge = 0x0D;
inline constexpr std::uint8_t ConnectAcknowledge = 0x0F;
inline constexpr std::uint8_t SuspendAcknowledge = 0x2D;
inline constexpr std::uint8_t ResumeAcknowledge = 0x2E;
inline constexpr std::uint8_t Disconnect = 0x45;
inline constexpr std::uint8_t Release = 0x4D;
inline constexpr std::uint8_t ReleaseComplete = 0x5A;
} // namespace nachrichtentyp

class DKanalDekoder {
public:
    static constexpr std::int64_t KlingelnMs = 15'000;  // offered incoming call
    static constexpr std::int64_t AufbauMs = 30'000;    // dialling, and after DISCONNECT
    static constexpr std::int64_t GehaltenMs = 180'000; // suspended call

    explicit DKanalDekoder(Rufslottabelle& tabelle) : m_tabelle(tabelle) {}

    // One LAPD frame seen on `controller` (1..8). Returns whether it carried
    // a layer-3 message, i.e. whether the lines may have changed.
    bool rahmenDekodieren(std::uint32_t controller, Bytes rahmen, std::int64_t jetztMs);

    // One Q.931 message, beginning with the call reference length; `teiOktett`
    // is the second address octet of the frame that carried it.
    void schicht3Dekodieren(int controller, std::uint8_t teiOktett, Bytes nachricht, std::int64_t jetztMs);

private:
    // A slot for a call not seen before: the first free one, else the
    // controller's slots are all freed and its first one is used.
    Rufslot& neuerSlot(int controller, bool& neu);

    Rufslottabelle& m_tabelle;
};

} // namespace tarimon::capi
