// Q.931 information elements into a call slot. A number's leading octets
// are counted by their extension bits, never by a fixed count.
#include "capi-monitor/Informationselemente.h"

#include <algorithm>
#include <string_view>

namespace tarimon::capi {

namespace {

// International numbers are shown with "00", national ones with "0", as
// they would be dialled from here.
std::string_view praefix(std::uint8_t nummernart)
{
    switch (nummernart & 0x70) {
    case 0x10:
        return "00";
    case 0x20:
        return "0";
    default:
        return {};
    }
}

// Where the digits of a number element begin. Octet 3 (type and plan) is
// always there; each further octet (3a presentation, 3b reason) is there
// only while the octet before it has the extension bit clear. Reading a
// fixed count would swallow the first digit of a number without octet 3a.
std::size_t ziffernAnfang(Bytes inhalt, std::size_t hoechstensOktette)
{
    std::size_t i = 0;
    while (i < inhalt.size() && i < hoechstensOktette) {
        const bool letztes = (inhalt[i] & 0x80) != 0;
        ++i;
        if (letztes)
            break;
    }
    return i;
}

void nummerSetzen(Rufnummer& ziel, Bytes inhalt, std::size_t hoechstensOktette, bool mitPraefix)
{
    if (inhalt.empty())
        return;
    const std::size_t anfang = ziffernAnfang(inhalt, hoechstensOktette);
    const std::string_view vorne = mitPraefix ? praefix(inhalt[0]) : std::string_view{};
    if (auto n = Rufnummer::aus(vorne, inhalt.subspan(anfang)))
        ziel = *n;
}

} // namespace

int dienstkennung(std::uint8_t uebertragungsart, std::uint8_t hoehereSchicht, int bisher)
{
    struct Zuordnung {
        std::uint8_t wert;
        int kennung;
    };
    static constexpr Zuordnung NachUebertragungsart[] = {
        {0x00, 1},  // speech
        {0x08, 2},  // unrestricted digital
        {0x10, 4},  // 3.1 kHz audio
        {0x11, 5},  // 7 kHz audio
        {0x18, 27}, // video
    };
    // The high layer says more about the service than the bearer does.
    static constexpr Zuordnung NachHoehererSchicht[] = {
        {0x01, 16}, // telephony
        {0x04, 17}, // fax group 2/3
        {0x21, 18}, // fax group 4
        {0x24, 19},
    };
    int kennung = bisher;
    for (const Zuordnung& z : NachUebertragungsart) {
        if (z.wert == uebertragungsart)
            kennung = z.kennung;
    }
    for (const Zuordnung& z : NachHoehererSchicht) {
        if (z.wert == hoehereSchicht)
            kennung = z.kennung;
    }
    return kennung;
}

void elementeAuswerten(Rufslot& slot, Bytes elemente)
{
    std::size_t pos = 0;
    while (pos < elemente.size()) {
        const std::uint8_t kennung = elemente[pos];
        if (kennung & 0x80) { // single-octet element
            ++pos;
            continue;
        }
        if (pos + 1 >= elemente.size())
            break; // no room for the length octet
        const std::size_t rest = elemente.size() - (pos + 2);
        const std::size_t laenge = std::min<std::size_t>(elemente[pos + 1], rest);
        const Bytes inhalt = elemente.subspan(pos + 2, laenge);
        pos += 2 + laenge;

        switch (kennung) {
        case element::Traegerdienst:
            if (!inhalt.empty())
                slot.uebertragungsart = inhalt[0] & 0x1F;
            break;
        case element::Kanalkennung:
            if (!inhalt.empty())
                slot.bKanal = inhalt[0] & 0x03;
            break;
        case element::VerbundeneNummer:
            nummerSetzen(slot.nummerA, inhalt, 2, true);
            break;
        case element::RufendeNummer:
            nummerSetzen(slot.nummerB, inhalt, 2, true);
            break;
        case element::GerufeneNummer:
            nummerSetzen(slot.nummerA, inhalt, 1, false);
            break;
        case element::UmleitendeNummer:
            nummerSetzen(slot.nummerC, inhalt, 3, true);
            break;
        case element::HoehereSchicht:
            if (inhalt.size() >= 2)
                slot.hoehereSchicht = inhalt[1] & 0x7F;
            break;
        default:
            break;
        }
    }
    slot.dienstkennung = dienstkennung(slot.uebertragungsart, slot.hoehereSchicht, slot.dienstkennung);
}

} // namespace tarimon::capi
