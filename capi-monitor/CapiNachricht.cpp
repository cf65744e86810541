// Bounds-checked little-endian reads of a CAPI message; the header's length
// is believed only as far as the bytes go.
#include "capi-monitor/CapiNachricht.h"

namespace tarimon::capi {

CapiNachricht::CapiNachricht(Bytes bytes)
{
    if (bytes.size() < KopfLaenge)
        return;
    const std::size_t gesamt = bytes[0] | (bytes[1] << 8);
    if (gesamt < KopfLaenge)
        return;
    // A header that claims more than arrived is believed only as far as the
    // bytes go: the parameters behind the end are simply missing.
    m_bytes = bytes.first(gesamt < bytes.size() ? gesamt : bytes.size());
    m_gueltig = true;
}

std::optional<std::uint8_t> CapiNachricht::byte(std::size_t pos) const
{
    if (pos >= m_bytes.size())
        return std::nullopt;
    return m_bytes[pos];
}

std::optional<std::uint16_t> CapiNachricht::wort(std::size_t pos) const
{
    if (pos > m_bytes.size() || m_bytes.size() - pos < 2)
        return std::nullopt;
    return static_cast<std::uint16_t>(m_bytes[pos] | (m_bytes[pos + 1] << 8));
}

std::optional<std::uint32_t> CapiNachricht::doppelwort(std::size_t pos) const
{
    if (pos > m_bytes.size() || m_bytes.size() - pos < 4)
        return std::nullopt;
    return static_cast<std::uint32_t>(m_bytes[pos]) | (static_cast<std::uint32_t>(m_bytes[pos + 1]) << 8) |
           (static_cast<std::uint32_t>(m_bytes[pos + 2]) << 16) | (static_cast<std::uint32_t>(m_bytes[pos + 3]) << 24);
}

std::optional<Bytes> CapiNachricht::struktur(std::size_t pos) const
{
    const auto kurz = byte(pos);
    if (!kurz)
        return std::nullopt;
    std::size_t anfang = pos + 1;
    std::size_t laenge = *kurz;
    if (laenge == 0xFF) {
        const auto lang = wort(pos + 1);
        if (!lang)
            return std::nullopt;
        laenge = *lang;
        anfang = pos + 3;
    }
    if (anfang > m_bytes.size() || m_bytes.size() - anfang < laenge)
        return std::nullopt;
    return m_bytes.subspan(anfang, laenge);
}

} // namespace tarimon::capi
