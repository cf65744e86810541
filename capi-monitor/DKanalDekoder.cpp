// LAPD frame and Q.931 message decoding into the call slots; see the state
// diagram in Rufslottabelle.h for what each message does to a slot.
#include "capi-monitor/DKanalDekoder.h"

#include "capi-monitor/Informationselemente.h"

namespace tarimon::capi {

namespace {

constexpr std::uint8_t Q931Protokoll = 0x08;
constexpr std::uint8_t SteuerReceiveReady = 0x01;
constexpr std::uint8_t SteuerUnnummeriert = 0x03; // UI frame
constexpr std::uint8_t PollFinalBit = 0x10;

void zeitgeberStarten(Rufslot& s, std::int64_t jetztMs, std::int64_t limitMs)
{
    s.zeitgeberStartMs = jetztMs;
    s.zeitlimitMs = limitMs;
}

} // namespace

bool DKanalDekoder::rahmenDekodieren(std::uint32_t controller, Bytes rahmen, std::int64_t jetztMs)
{
    if (!m_tabelle.controllerInBenutzung(controller) || rahmen.size() < 3)
        return false;
    const int ctrl = static_cast<int>(controller);
    const std::uint8_t tei = rahmen[1];
    const std::uint8_t steuer = rahmen[2];

    if ((steuer & 0x01) == 0) {
        // I frame: two control octets, the protocol discriminator, then the
        // call reference length.
        if (rahmen.size() < 6)
            return false;
        schicht3Dekodieren(ctrl, tei, rahmen.subspan(5), jetztMs);
        return true;
    }
    switch (steuer & ~PollFinalBit) {
    case SteuerReceiveReady:
        m_tabelle.schicht2Aktiv(jetztMs);
        return false;
    case SteuerUnnummeriert:
        m_tabelle.schicht2Aktiv(jetztMs);
        if (rahmen.size() < 5 || rahmen[3] != Q931Protokoll)
            return false;
        schicht3Dekodieren(ctrl, tei, rahmen.subspan(4), jetztMs);
        return true;
    default:
        return false;
    }
}

Rufslot& DKanalDekoder::neuerSlot(int controller, bool& neu)
{
    neu = true;
    if (Rufslot* frei = m_tabelle.freierSlot(controller))
        return *frei;
    return m_tabelle.controllerLeeren(controller);
}

void DKanalDekoder::schicht3Dekodieren(int controller, std::uint8_t teiOktett, Bytes nachricht, std::int64_t jetztMs)
{
    if (nachricht.empty() || !m_tabelle.controllerInBenutzung(static_cast<std::uint32_t>(controller)))
        return;
    // Only the flag bit (which side allocated the reference) is dropped:
    // both sides of one call must meet in one slot. A two-octet reference
    // keeps its high octet, so two calls that differ only there stay apart.
    std::uint16_t referenz = 0;
    std::size_t pos = 0;
    switch (nachricht[0]) {
    case 0: // dummy call reference
        pos = 1;
        break;
    case 1:
        if (nachricht.size() < 2)
            return;
        referenz = nachricht[1] & 0x7F;
        pos = 2;
        break;
    case 2:
        if (nachricht.size() < 3)
            return;
        referenz = static_cast<std::uint16_t>(((nachricht[1] & 0x7F) << 8) | nachricht[2]);
        pos = 3;
        break;
    default:
        return;
    }
    if (pos >= nachricht.size())
        return;
    const std::uint8_t typ = nachricht[pos];
    const Bytes elemente = nachricht.subspan(pos + 1);
    Rufslot* gefunden = m_tabelle.suchen(controller, referenz, teiOktett);
    bool neu = false;

    switch (typ) {
    case nachrichtentyp::Setup: {
        Rufslot* s = gefunden ? gefunden : m_tabelle.freierSlot(controller);
        if (!s)
            return; // all ten lines busy: a new call cannot be shown
        s->nummerA.leeren();
        s->nummerB.leeren();
        s->bKanal = 0;
        s->teiOktett = teiOktett;
        s->rufreferenz = referenz;
        s->ankommend = teiOktett == TeiRundruf;
        zeitgeberStarten(*s, jetztMs, s->ankommend ? KlingelnMs : AufbauMs);
        s->zustand = Slotzustand::Klingelt;
        elementeAuswerten(*s, elemente);
        return;
    }
    case nachrichtentyp::SetupAcknowledge: {
        Rufslot& s = gefunden ? *gefunden : neuerSlot(controller, neu);
        if (neu) {
            s.nummerA.leeren();
            s.nummerB.leeren();
            s.bKanal = 0;
            s.ankommend = false;
        }
        s.teiOktett = teiOktett;
        s.rufreferenz = referenz;
        zeitgeberStarten(s, jetztMs, AufbauMs);
        s.zustand = Slotzustand::Ruft;
        elementeAuswerten(s, elemente);
        return;
    }
    case nachrichtentyp::CallProceeding: {
        Rufslot& s = gefunden ? *gefunden : neuerSlot(controller, neu);
        // A call first seen here is one we are dialling. It is set up in
        // full even when the free slot still holds this reference from an
        // earlier call: otherwise it would stay free and invisible.
        if (neu || s.rufreferenz != referenz) {
            s.teiOktett = teiOktett;
            s.rufreferenz = referenz;
            s.ankommend = false;
            s.zustand = Slotzustand::Ruft;
        }
        zeitgeberStarten(s, jetztMs, AufbauMs);
        elementeAuswerten(s, elemente);
        return;
    }
    case nachrichtentyp::Connect:
    case nachrichtentyp::ConnectAcknowledge: {
        Rufslot& s = gefunden ? *gefunden : neuerSlot(controller, neu);
        s.teiOktett = teiOktett;
        s.rufreferenz = referenz;
        s.zeitlimitMs = 0;
        s.zustand = Slotzustand::Verbunden;
        s.aktiv = true;
        elementeAuswerten(s, elemente);
        return;
    }
    case nachrichtentyp::SuspendAcknowledge:
        if (!gefunden)
            return;
        gefunden->zustand = Slotzustand::Verbunden;
        gefunden->aktiv = false;
        gefunden->rufreferenz = referenz;
        zeitgeberStarten(*gefunden, jetztMs, GehaltenMs);
        elementeAuswerten(*gefunden, elemente);
        return;
    case nachrichtentyp::ResumeAcknowledge: {
        Rufslot* s = gefunden ? gefunden : m_tabelle.gehaltenerSlot(controller);
        if (!s)
            s = &neuerSlot(controller, neu);
        s->teiOktett = teiOktett;
        s->rufreferenz = referenz;
        s->zustand = Slotzustand::Verbunden;
        s->aktiv = true;
        s->zeitlimitMs = 0;
        elementeAuswerten(*s, elemente);
        return;
    }
    case nachrichtentyp::Disconnect:
        if (!gefunden || gefunden->teiOktett != teiOktett)
            return;
        gefunden->aktiv = false;
        zeitgeberStarten(*gefunden, jetztMs, AufbauMs);
        return;
    case nachrichtentyp::Release:
    case nachrichtentyp::ReleaseComplete:
        if (!gefunden)
            return;
        // The call was offered to every terminal; once it is released, the
        // offers the other terminals never answered on that channel go too.
        if (const int kanal = gefunden->bKanal; kanal != 0) {
            for (Rufslot& andere : m_tabelle.rufslots(controller)) {
                if (andere.bKanal == kanal && andere.zustand == Slotzustand::Klingelt && andere.teiOktett == TeiRundruf)
                    andere.leeren();
            }
        }
        gefunden->leeren();
        return;
    default:
        return;
    }
}

} // namespace tarimon::capi
