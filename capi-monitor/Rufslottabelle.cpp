// The slot table: lookups per controller, expiry one slot per pass, and the
// choice of the two lines each controller shows.
#include "capi-monitor/Rufslottabelle.h"

#include <algorithm>

namespace tarimon::capi {

// The count goes through setzeControllerAnzahl to be clamped the same way as later changes. Layer
// 2 counts as active from jetztMs, so the 60 s of silence are measured from construction.
Rufslottabelle::Rufslottabelle(int controllerAnzahl, std::int64_t jetztMs) : m_letzteSchicht2Ms(jetztMs)
{
    setzeControllerAnzahl(controllerAnzahl);
    for (Rufslot& s : m_slots)
        s.leeren();
}

void Rufslottabelle::setzeControllerAnzahl(int anzahl)
{
    // Counts out of range are clamped rather than refused: 12 gives 8, -3 gives 0, and 0 makes
    // statustext write no lines.
    m_controllerAnzahl = std::clamp(anzahl, 0, MaxController);
}

std::span<Rufslot, Rufslottabelle::SlotsJeController> Rufslottabelle::rufslots(int controller)
{
    // Controllers count from 1, so controller 3 starts at slot (3-1)*10 = 20 and covers slots
    // 20..29; the caller must keep controller within 1..8.
    return std::span<Rufslot, SlotsJeController>(m_slots.data() + (controller - 1) * SlotsJeController,
                                                 SlotsJeController);
}

std::span<const Rufslot, Rufslottabelle::SlotsJeController> Rufslottabelle::rufslots(int controller) const
{
    return std::span<const Rufslot, SlotsJeController>(m_slots.data() + (controller - 1) * SlotsJeController,
                                                       SlotsJeController);
}

Rufslot* Rufslottabelle::suchen(int controller, std::uint16_t rufreferenz, std::uint8_t teiOktett)
{
    for (Rufslot& s : rufslots(controller)) {
        // A slot stored with the broadcast TEI matches a frame with any TEI; the first match in
        // slot order wins.
        if (s.zustand != Slotzustand::Frei && s.rufreferenz == rufreferenz &&
            (s.teiOktett == teiOktett || s.teiOktett == TeiRundruf))
            return &s;
    }
    return nullptr;
}

Rufslot* Rufslottabelle::freierSlot(int controller)
{
    for (Rufslot& s : rufslots(controller)) {
        if (s.zustand == Slotzustand::Frei)
            return &s;
    }
    return nullptr;
}

Rufslot* Rufslottabelle::gehaltenerSlot(int controller)
{
    for (Rufslot& s : rufslots(controller)) {
        if (s.zustand == Slotzustand::Verbunden && !s.aktiv)
            return &s;
    }
    return nullptr;
}

Rufslot& Rufslottabelle::controllerLeeren(int controller)
{
    for (Rufslot& s : rufslots(controller))
        s.leeren();
    // The slots were just emptied, so the caller gets this controller's first slot, now free.
    return rufslots(controller)[0];
}

bool Rufslottabelle::einenAbgelaufenenFreigeben(std::int64_t jetztMs)
{
    // The comparison is strict: with the last layer-2 activity at 1000, a time of 61000 is not yet
    // silent but 61001 is.
    const bool schicht2Still = jetztMs - m_letzteSchicht2Ms > Schicht2StilleMs;
    for (Rufslot& s : m_slots) {
        if (s.zustand == Slotzustand::Frei)
            continue;
        // A zeitlimitMs of 0 means no time-out of its own; with start 5000 and limit 30000, the
        // slot runs out once jetztMs is above 35000.
        if (schicht2Still || (s.zeitlimitMs != 0 && s.zeitgeberStartMs + s.zeitlimitMs < jetztMs)) {
            s.leeren();
            return true;
        }
    }
    return false;
}

int Rufslottabelle::abgelaufeneFreigeben(std::int64_t jetztMs)
{
    int anzahl = 0;
    // Each pass frees one busy slot, which is skipped from then on, so the loop ends after at most
    // 80 passes.
    while (einenAbgelaufenenFreigeben(jetztMs))
        ++anzahl;
    return anzahl;
}

Rufslottabelle::Zeilen Rufslottabelle::zeilen(int controller) const
{
    const auto s = rufslots(controller);
    // The first slot in `zustand` on `kanal`, passing over `ausser`.
    auto erster = [&s](Slotzustand zustand, int kanal, const Rufslot* ausser = nullptr) -> const Rufslot* {
        for (const Rufslot& r : s) {
            if (r.zustand == zustand && r.bKanal == kanal && &r != ausser)
                return &r;
        }
        return nullptr;
    };
    auto oder = [](const Rufslot* a, const Rufslot* b) { return a ? a : b; };

    // Established calls sit on their own B channel; a call whose channel is
    // not known yet fills whichever line is left.
    const Rufslot* a = oder(erster(Slotzustand::Verbunden, 1), erster(Slotzustand::Verbunden, 0));
    const Rufslot* b = oder(erster(Slotzustand::Verbunden, 2), erster(Slotzustand::Verbunden, 0, a));
    Zeilen z;
    // Calls being set up only fill a line that has no established call.
    z.eins = oder(a, oder(erster(Slotzustand::Ruft, 1), erster(Slotzustand::Ruft, 0)));
    z.zwei = oder(b, oder(erster(Slotzustand::Ruft, 2), erster(Slotzustand::Ruft, 0, z.eins)));
    // Offered calls come last, and only for a line that is still empty.
    if (!z.eins)
        z.eins = oder(erster(Slotzustand::Klingelt, 1), erster(Slotzustand::Klingelt, 0));
    if (!z.zwei)
        z.zwei = oder(erster(Slotzustand::Klingelt, 2), erster(Slotzustand::Klingelt, 0, z.eins));
    return z;
}

} // namespace tarimon::capi
