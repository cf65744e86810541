// The code page of the fixed-width records and its fields.
#include "common/hilfen/Windows1252.h"

#include <gtest/gtest.h>

using namespace tarimon;
using windows1252::Fuellung;

// Round-trips every byte value 0 to 255: decoding must give exactly one character per byte, so the
// size is 256, and encoding must give the same bytes back. This means positions such as 0x81 must
// also map to a character that encodes back to them.
TEST(Windows1252, AlleBytesHinUndZurueck)
{
    QByteArray alle;
    for (int b = 0; b < 256; ++b)
        alle += static_cast<char>(b);
    const QString text = windows1252::dekodieren(alle);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(windows1252::kodieren(text), alle);
}

// The range 0x80 to 0x9F is where this code page has its own characters, so each entry is checked
// in both directions. The entries 0x81 and 0x9D expect the control character of the same value.
// The entries 0xA4, 0xC4, 0xDF, 0xFC and 0x41 check that positions outside that range map to the
// character of the same number.
TEST(Windows1252, ZeichenDesBereichs80Bis9F)
{
    struct Fall {
        unsigned char byte;
        char16_t zeichen;
    };
    const Fall faelle[] = {
        {0x80, u'€'}, {0x82, u'‚'}, {0x83, u'ƒ'}, {0x84, u'„'}, {0x85, u'…'},   {0x8A, u'Š'},
        {0x93, u'“'}, {0x96, u'–'}, {0x99, u'™'}, {0x9F, u'Ÿ'}, {0x81, 0x0081}, {0x9D, 0x009D},
        {0xA4, u'¤'}, {0xC4, u'Ä'}, {0xDF, u'ß'}, {0xFC, u'ü'}, {0x41, u'A'},
    };
    for (const Fall& f : faelle) {
        const QByteArray byte(1, static_cast<char>(f.byte));
        // The byte is streamed as an int so that a failure names the case as a number and not as a
        // raw character.
        EXPECT_EQ(windows1252::dekodieren(byte), QString(QChar(f.zeichen))) << int(f.byte);
        EXPECT_EQ(windows1252::kodieren(QString(QChar(f.zeichen))), byte) << int(f.byte);
    }
}

// Each character with no place in the code page becomes one "?", and every character that has a
// place is still encoded next to it. In the last case ß becomes 0xDF, „ becomes 0x84, € becomes
// 0x80 and “ becomes 0x93.
TEST(Windows1252, NichtDarstellbaresWirdFragezeichen)
{
    struct Fall {
        const char* text;
        const char* erwartet;
    };
    const Fall faelle[] = {
        {"→", "?"},
        {"Ā", "?"},
        {"\xc2\x80", "?"}, // U+0080: a control character the code page has no place for
        {"a😀b", "a?b"},    // one character outside the BMP is one "?"
        {"Straße „€“", "Stra\xdf"
                       "e \x84\x80\x93"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(windows1252::kodieren(QString::fromUtf8(f.text)), QByteArray(f.erwartet)) << f.text;
    // A high surrogate with no partner is not a valid pair, and it still yields a single "?".
    EXPECT_EQ(windows1252::kodieren(QString(QChar(0xD800))), "?"); // a lone surrogate
}

// festesFeld encodes the text, then pads or cuts the result to the given width in bytes. "Anna" at
// width 6 gains two spaces. "Überlänge" at width 4 keeps only Ü, b, e, r. An empty text becomes
// all padding, and an exact fit is left as it is. The emoji counts as one "?" byte, so "a😀b" fits
// width 3. A negative width gives an empty field.
TEST(Windows1252, FesteFelder)
{
    using namespace std::string_literals;
    struct Fall {
        const char* text;
        qsizetype breite;
        Fuellung fuellung;
        std::string erwartet;
    };
    const Fall faelle[] = {
        {"Anna", 6, Fuellung::Leerzeichen, "Anna  "},
        {"Überlänge", 4, Fuellung::Leerzeichen,
         "\xdc"
         "ber"},
        {"x", 3, Fuellung::Nullbyte, "x\0\0"s},
        {"", 2, Fuellung::Leerzeichen, "  "},
        {"genau", 5, Fuellung::Nullbyte, "genau"},
        {"a😀b", 3, Fuellung::Leerzeichen, "a?b"},
        {"x", -1, Fuellung::Leerzeichen, ""},
    };
    for (const Fall& f : faelle) {
        const QByteArray feld = windows1252::festesFeld(QString::fromUtf8(f.text), f.breite, f.fuellung);
        // The expected bytes are built with an explicit length because some cases hold NUL bytes,
        // and a char pointer would stop at them.
        EXPECT_EQ(feld, QByteArray(f.erwartet.data(), static_cast<qsizetype>(f.erwartet.size()))) << f.text;
    }
}

// ausFestemFeld decodes the field and drops only the padding. With space padding, trailing spaces
// go but leading ones stay, so "  Anna  " becomes "  Anna". With NUL padding, the text ends at the
// first NUL, so the "xy" after it is lost, and trailing spaces are kept.
TEST(Windows1252, FeldLesen)
{
    using namespace std::string_literals;
    struct Fall {
        std::string feld;
        Fuellung fuellung;
        const char* erwartet;
    };
    const Fall faelle[] = {
        {"  Anna  ", Fuellung::Leerzeichen, "  Anna"},
        {"        ", Fuellung::Leerzeichen, ""},
        {"Anna\0\0xy"s, Fuellung::Nullbyte, "Anna"},
        {"Anna  ", Fuellung::Nullbyte, "Anna  "},
        {"M\xfc"
         "nchen \x80",
         Fuellung::Leerzeichen, "München €"},
    };
    for (const Fall& f : faelle) {
        // An explicit size again keeps the embedded NUL bytes.
        const QByteArray feld(f.feld.data(), static_cast<qsizetype>(f.feld.size()));
        EXPECT_EQ(windows1252::ausFestemFeld(feld, f.fuellung), QString::fromUtf8(f.erwartet));
    }
    // In a round trip through a 40-byte field, the €, „, “ and – come back unchanged. Only
    // trailing padding is removed, and this text does not end in a blank.
    const QString text = QStringLiteral("Café „Zürich“ – 5 €");
    EXPECT_EQ(
        windows1252::ausFestemFeld(windows1252::festesFeld(text, 40, Fuellung::Leerzeichen), Fuellung::Leerzeichen),
        text);
}
