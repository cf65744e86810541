// Read-only view of one CAPI 2.0 message in the standard's little-endian
// layout (8-byte header, then the parameters). Every read is checked against
// the bytes really there and against the header's total length, whichever is
// shorter; a read past the end gives nothing instead of touching memory.
#pragma once

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace tarimon::capi {

using Bytes = std::span<const std::uint8_t>;

inline Bytes bytesVon(const QByteArray& b)
{
    return {reinterpret_cast<const std::uint8_t*>(b.constData()), static_cast<std::size_t>(b.size())};
}

namespace befehl {
inline constexpr std::uint8_t Connect = 0x02;
inline constexpr std::uint8_t ConnectActive = 0x03;
inline constexpr std::uint8_t Disconnect = 0x04;
inline constexpr std::uint8_t Info = 0x08;
inline constexpr std::uint8_t ConnectB3 = 0x82;
inline constexpr std::uint8_t ConnectB3Active = 0x83;
inline constexpr std::uint8_t DisconnectB3 = 0x84;
inline constexpr std::uint8_t DataB3 = 0x86;
inline constexpr std::uint8_t Manufacturer = 0xFF;
} // namespace befehl

namespace unterbefehl {
inline constexpr std::uint8_t Req = 0x80;
inline constexpr std::uint8_t Conf = 0x81;
inline constexpr std::uint8_t Ind = 0x82;
inline constexpr std::uint8_t Resp = 0x83;
} // namespace unterbefehl

// The manufacturer identifiers of the two trace flavours, as 32-bit values.
inline constexpr std::uint32_t ManuIdAvm = 0x214D5641;    // "AVM!" in message order
inline constexpr std::uint32_t ManuIdBerkom = 0x42435320; // " SCB" in message order

inline constexpr std::size_t KopfLaenge = 8;
// The parameter that follows every header: controller, PLCI or NCCI.
inline constexpr std::size_t AdressePosition = 8;

class CapiNachricht {
public:
    explicit CapiNachricht(Bytes bytes);

    // At least a whole header, and a total length that covers it.
    bool gueltig() const { return m_gueltig; }
    // The usable bytes: the header's total length cut to what is there.
    std::size_t laenge() const { return m_bytes.size(); }
    Bytes bytes() const { return m_bytes; }

    std::uint16_t applId() const { return wort(2).value_or(0); }
    std::uint8_t befehl() const { return byte(4).value_or(0); }
    std::uint8_t unterbefehl() const { return byte(5).value_or(0); }
    std::uint16_t nummer() const { return wort(6).value_or(0); }
    std::optional<std::uint32_t> adresse() const { return doppelwort(AdressePosition); }

    std::optional<std::uint8_t> byte(std::size_t pos) const;
    std::optional<std::uint16_t> wort(std::size_t pos) const;
    std::optional<std::uint32_t> doppelwort(std::size_t pos) const;
    // The content of the CAPI struct at `pos` (length byte first, 0xFF
    // followed by a 16-bit length for long ones); nothing when the struct
    // claims more bytes than the message holds.
    std::optional<Bytes> struktur(std::size_t pos) const;

private:
    Bytes m_bytes;
    bool m_gueltig = false;
};

} // namespace tarimon::capi
