// Builds one CAPI 2.0 message in the standard's little-endian layout: the
// header first, parameters appended in order; fertig() fills in the total
// length, so a message can never state a length other than its own.
#pragma once

#include <QByteArray>

#include <cstdint>

namespace tarimon::capi {

class Nachrichtenschreiber {
public:
    Nachrichtenschreiber(std::uint16_t applId, std::uint8_t befehl, std::uint8_t unterbefehl, std::uint16_t nummer);

    Nachrichtenschreiber& byte(std::uint8_t wert);
    Nachrichtenschreiber& wort(std::uint16_t wert);
    Nachrichtenschreiber& doppelwort(std::uint32_t wert);
    // A CAPI struct: its length byte, then the content (short structs only).
    Nachrichtenschreiber& struktur(std::initializer_list<std::uint8_t> inhalt);
    Nachrichtenschreiber& leereStruktur() { return byte(0); }

    QByteArray fertig() const;

private:
    QByteArray m_bytes;
};

} // namespace tarimon::capi
