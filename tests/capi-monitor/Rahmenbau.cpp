// Byte-level builders of LAPD frames, Q.931 messages and MANUFACTURER
// indications for the tests; lengths are always computed, never typed in.
#include "tests/capi-monitor/Rahmenbau.h"

#include "capi-monitor/Nachrichtenschreiber.h"

namespace tarimon::capi::test {

// Builds one information element: the identifier, a length octet taken from the contents' size,
// then the contents. For example, kanal(2) gives 0x18, 1, 0x8A.
Rahmen element(std::uint8_t kennung, const Rahmen& inhalt)
{
    Rahmen r{kennung, static_cast<std::uint8_t>(inhalt.size())};
    r.insert(r.end(), inhalt.begin(), inhalt.end());
    return r;
}

Rahmen traeger(std::uint8_t uebertragungsart)
{
    return element(0x04, {static_cast<std::uint8_t>(0x80 | uebertragungsart), 0x90, 0xA3});
}

Rahmen kanal(int bKanal)
{
    return element(0x18, {static_cast<std::uint8_t>(0x88 | bKanal)});
}

Rahmen hoehereSchicht(std::uint8_t merkmal)
{
    return element(0x7D, {0x91, static_cast<std::uint8_t>(0x80 | merkmal)});
}

// The header octets come before the digits, and all of them are counted in the length. For
// example, gerufen("4711") gives 0x70, 5, 0x81, '4', '7', '1', '1'.
Rahmen nummer(std::uint8_t kennung, const Rahmen& kopf, std::string_view ziffern)
{
    Rahmen inhalt = kopf;
    inhalt.insert(inhalt.end(), ziffern.begin(), ziffern.end());
    return element(kennung, inhalt);
}

Rahmen gerufen(std::string_view ziffern)
{
    return nummer(0x70, {0x81}, ziffern);
}

Rahmen rufendNational(std::string_view ziffern)
{
    return nummer(0x6C, {0x21, 0x80}, ziffern);
}

Rahmen q931(std::uint8_t referenz, std::uint8_t typ, std::initializer_list<Rahmen> elemente)
{
    // The leading 0x01 is the call-reference length, followed by the one reference octet and the
    // message type. Elements are appended in the order given.
    Rahmen r{0x01, referenz, typ};
    for (const Rahmen& e : elemente)
        r.insert(r.end(), e.begin(), e.end());
    return r;
}

Rahmen q931Lang(std::uint16_t referenz, std::uint8_t typ, std::initializer_list<Rahmen> elemente)
{
    // The reference is written high octet first. For example, 0x0105 gives 0x02, 0x01, 0x05, then
    // the type.
    Rahmen r{0x02, static_cast<std::uint8_t>(referenz >> 8), static_cast<std::uint8_t>(referenz & 0xFF), typ};
    for (const Rahmen& e : elemente)
        r.insert(r.end(), e.begin(), e.end());
    return r;
}

Rahmen ui(std::uint8_t teiOktett, const Rahmen& nachricht)
{
    // The frame's last header octet, 0x08, goes right before the message, because q931 and
    // q931Lang leave the protocol discriminator to the frame.
    Rahmen r{0x02, teiOktett, 0x03, 0x08};
    r.insert(r.end(), nachricht.begin(), nachricht.end());
    return r;
}

Rahmen iRahmen(std::uint8_t teiOktett, const Rahmen& nachricht)
{
    // Like ui, but with one more control octet, so the message starts at offset 5 instead of 4.
    Rahmen r{0x00, teiOktett, 0x02, 0x04, 0x08};
    r.insert(r.end(), nachricht.begin(), nachricht.end());
    return r;
}

Rahmen rr(std::uint8_t teiOktett)
{
    return {0x02, teiOktett, 0x01, 0x05};
}

QByteArray spurAnzeige(bool berkom, std::uint32_t controller, const Rahmen& rahmen, std::uint16_t nummer)
{
    Nachrichtenschreiber n(7, befehl::Manufacturer, unterbefehl::Ind, nummer);
    n.doppelwort(controller);
    if (berkom)
        n.doppelwort(ManuIdBerkom);
    else
        n.doppelwort(ManuIdAvm).doppelwort(0).doppelwort(1);
    // The length octet covers the two zero octets that follow plus the frame. For example,
    // rr(TeiA) has 4 bytes, which gives 6, 0, 0, then the frame. The BERKOM form writes only its
    // ManuID, while the AVM form adds two more double words before this part.
    n.byte(static_cast<std::uint8_t>(rahmen.size() + 2)).byte(0x00).byte(0x00);
    for (std::uint8_t b : rahmen)
        n.byte(b);
    return n.fertig();
}

} // namespace tarimon::capi::test
