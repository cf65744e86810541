// The call slots of all controllers: ten per controller, at most eight
// controllers. Every lookup stays inside the slots of the controller it is
// asked for, so one controller's calls never land in another's lines.
// Times are milliseconds of the monotonic clock (64 bit, never wrap).
//
// Life of a slot:
//
//   Frei --SETUP--------------------------> Klingelt
//   Frei/Klingelt --SETUP ACK / new CALL PROC--> Ruft
//   any --CONNECT / CONNECT ACK / RESUME ACK--> Verbunden (aktiv)
//   Verbunden --SUSPEND ACK--> Verbunden (on hold, 180 s)
//   any --DISCONNECT--> (not active, 30 s)
//   any --RELEASE / RELEASE COMPLETE / time-out / no layer 2 for 60 s--> Frei
#pragma once

#include "capi-monitor/Rufslot.h"

#include <array>
#include <cstdint>
#include <span>

namespace tarimon::capi {

class Rufslottabelle {
public:
    static constexpr int MaxController = 8;
    static constexpr int SlotsJeController = 10;
    // Without a receive-ready or unnumbered frame for this long the line is
    // taken as dead and every call on it as gone.
    static constexpr std::int64_t Schicht2StilleMs = 60'000;

    struct Zeilen {
        const Rufslot* eins = nullptr;
        const Rufslot* zwei = nullptr;
    };

    // All slots free, `controllerAnzahl` (cut to 0..8) controllers in use,
    // layer 2 taken as active at `jetztMs`.
    explicit Rufslottabelle(int controllerAnzahl = 0, std::int64_t jetztMs = 0);

    int controllerAnzahl() const { return m_controllerAnzahl; }
    void setzeControllerAnzahl(int anzahl);
    bool controllerInBenutzung(std::uint32_t controller) const
    {
        return controller >= 1 && controller <= static_cast<std::uint32_t>(m_controllerAnzahl);
    }

    // The ten slots of controller 1..8 (not checked against the controllers in use).
    std::span<Rufslot, SlotsJeController> rufslots(int controller);
    std::span<const Rufslot, SlotsJeController> rufslots(int controller) const;

    // The busy slot of this call: same call reference, and the frame's TEI
    // octet or the broadcast one.
    Rufslot* suchen(int controller, std::uint16_t rufreferenz, std::uint8_t teiOktett);
    Rufslot* freierSlot(int controller);
    // The first slot on hold (Verbunden, not active).
    Rufslot* gehaltenerSlot(int controller);
    // Frees all ten slots of the controller and hands out its first.
    Rufslot& controllerLeeren(int controller);

    void schicht2Aktiv(std::int64_t jetztMs) { m_letzteSchicht2Ms = jetztMs; }
    std::int64_t letzteSchicht2Aktivitaet() const { return m_letzteSchicht2Ms; }

    // Frees the first busy slot that has run out: all of them once layer 2 has
    // been silent too long, else those whose own time-out has passed. One
    // pass frees at most one slot; returns whether it freed one.
    bool einenAbgelaufenenFreigeben(std::int64_t jetztMs);
    // Passes until nothing more runs out; returns how many were freed.
    int abgelaufeneFreigeben(std::int64_t jetztMs);

    // The slots shown on the two lines of a controller: established calls on
    // their B channel first, then calls being set up, then offered ones.
    Zeilen zeilen(int controller) const;

private:
    std::array<Rufslot, MaxController * SlotsJeController> m_slots{};
    int m_controllerAnzahl = 0;
    std::int64_t m_letzteSchicht2Ms = 0;
};

} // namespace tarimon::capi
