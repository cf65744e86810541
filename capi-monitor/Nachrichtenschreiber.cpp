// Appends little-endian parameters; the total length is written last, from
// the bytes actually there.
#include "capi-monitor/Nachrichtenschreiber.h"

namespace tarimon::capi {

Nachrichtenschreiber::Nachrichtenschreiber(std::uint16_t applId, std::uint8_t befehl, std::uint8_t unterbefehl,
                                           std::uint16_t nummer)
{
    // The header fills bytes 0 to 7 in this order: length at 0, application id at 2, command at 4,
    // subcommand at 5, message number at 6.
    wort(0); // total length, filled in by fertig()
    wort(applId);
    byte(befehl);
    byte(unterbefehl);
    wort(nummer);
}

Nachrichtenschreiber& Nachrichtenschreiber::byte(std::uint8_t wert)
{
    m_bytes.append(static_cast<char>(wert));
    return *this;
}

Nachrichtenschreiber& Nachrichtenschreiber::wort(std::uint16_t wert)
{
    // Low byte first, so 0x1234 is appended as 0x34, then 0x12.
    byte(static_cast<std::uint8_t>(wert & 0xFF));
    return byte(static_cast<std::uint8_t>(wert >> 8));
}

Nachrichtenschreiber& Nachrichtenschreiber::doppelwort(std::uint32_t wert)
{
    // The low word goes first, so the four bytes end up least significant first.
    wort(static_cast<std::uint16_t>(wert & 0xFFFF));
    return wort(static_cast<std::uint16_t>(wert >> 16));
}

Nachrichtenschreiber& Nachrichtenschreiber::struktur(std::initializer_list<std::uint8_t> inhalt)
{
    byte(static_cast<std::uint8_t>(inhalt.size()));
    for (std::uint8_t b : inhalt)
        byte(b);
    return *this;
}

QByteArray Nachrichtenschreiber::fertig() const
{
    // Works on a copy, so the writer stays usable, and every later call reports the length at that
    // moment.
    QByteArray ergebnis = m_bytes;
    // The length counts the header too: a header plus one doppelwort gives 12.
    const auto laenge = static_cast<std::uint16_t>(ergebnis.size());
    ergebnis[0] = static_cast<char>(laenge & 0xFF);
    ergebnis[1] = static_cast<char>(laenge >> 8);
    return ergebnis;
}

} // namespace tarimon::capi
