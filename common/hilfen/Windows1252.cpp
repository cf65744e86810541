/*
 * Converts between text and Windows-1252 bytes: bytes below 0x80 and from 0xA0 match the character
 * of the same number, while 0x80 to 0x9F go through a 32-entry table. Fixed-width fields are built
 * by encoding and then cutting or filling, and are read back by cutting at the fill.
 */
#include "common/hilfen/Windows1252.h"

#include <array>

namespace tarimon::windows1252 {

namespace {

// 0x80..0x9F; the five free places keep the control character of their
// number, as the system's own conversion does, so every byte survives a
// round trip.
constexpr std::array<char16_t, 32> bereich80 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char zuByte(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (std::size_t i = 0; i < bereich80.size(); ++i) {
        if (bereich80[i] == c)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

} // namespace

QByteArray kodieren(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A surrogate pair is one character and gives one '?'; a lone surrogate also gives one
        // '?', so the byte count never exceeds the text length.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i; // one character outside the BMP, one "?"
            bytes += '?';
        } else if (c.isSurrogate()) {
            bytes += '?';
        } else {
            bytes += zuByte(c.unicode());
        }
    }
    return bytes;
}

QString dekodieren(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        text += QChar(u >= 0x80 && u < 0xA0 ? bereich80[u - 0x80] : char16_t(u));
    }
    return text;
}

QByteArray festesFeld(QStringView text, qsizetype breite, Fuellung fuellung)
{
    if (breite < 0)
        breite = 0;
    // Each character is one byte, so cutting at `breite` bytes never splits a character; "Müller"
    // at width 8 with blanks gives six bytes and two blanks.
    QByteArray feld = kodieren(text).left(breite);
    feld.append(breite - feld.size(), static_cast<char>(fuellung));
    return feld;
}

QString ausFestemFeld(QByteArrayView feld, Fuellung fuellung)
{
    if (fuellung == Fuellung::Nullbyte) {
        // A field with no NUL is taken whole.
        const qsizetype ende = feld.indexOf('\0');
        return dekodieren(ende < 0 ? feld : feld.first(ende));
    }
    qsizetype ende = feld.size();
    while (ende > 0 && feld[ende - 1] == ' ')
        --ende;
    return dekodieren(feld.first(ende));
}

} // namespace tarimon::windows1252
