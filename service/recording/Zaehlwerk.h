// The tick of a live recording: from a snapshot of clocks and connection it
// advances the recording state and the tariff engine and returns the effects
// to carry out. It shows nothing, writes nothing and calls no platform port;
// the recording carries the effects out after the tick, so a tick never runs
// inside another one.
//
//   set up ──first tick──► counting ──tick──► counting ...
//                            │  connection gone, AutoTrennen window gone
//                            │  (ISDN/manual), "beenden" effect
//                            ├──────────────────────────────────────► ended
//                            │  "Vor Einheitsende trennen" (< 8 s left, once
//                            │  per unit), AutoTrennen window gone (dial-up)
//                            └──► hang-up asked ──tick──► counting until the
//                                                         connection is gone
//
// An accepted hour change runs the tick once more with the new tariff.
#pragma once

#include "service/recording/Aufzeichnungszustand.h"
#include "service/recording/Momentaufnahme.h"
#include "service/recording/Tarifmeldungen.h"
#include "service/recording/Tickwirkungen.h"
#include "service/tariffs/Anzeigeformat.h"
#include "service/tariffs/Kostenzaehler.h"
#include "service/tariffs/Tarifauswahl.h"

#include <cstdint>

namespace tarimon {

class Zaehlwerk {
public:
    // A tick more than this late (or a clock this far back) is an interruption.
    static constexpr int UnterbrechungVorwaerts = 7;
    static constexpr int UnterbrechungRueckwaerts = -6;
    static constexpr int Takt = 700;          // ms
    static constexpr int SchnellerTakt = 100; // ms, for units under 5 s

    Zaehlwerk(tarife::Kostenzaehler& zaehler, tarife::Tarifauswahl& auswahl, Tarifmeldungen& meldungen,
              Aufzeichnungszustand& zustand, tarife::Anzeigeformat format);

    Tickwirkungen tick(const Momentaufnahme& moment);

    // "Verbindung trennen": hangs a dial-up connection up, ends a manual
    // recording, and explains for modem and ISDN that they cannot be hung up.
    Tickwirkungen trennen();

    // A window blocked the recording for a while: that time is connection
    // time, not an interruption.
    void unterbrechungVerwerfen(std::int64_t monotonMs) { m_z.LastTime = monotonMs; }

    // Whole seconds on the monotonic clock since the connection start.
    std::int64_t sekundenSeitBeginn(std::int64_t monotonMs) const;
    // Billable seconds at that moment.
    std::int32_t abrechenbareSekunden(std::int64_t monotonMs) const;

    // The recovery record of the figures published last.
    Wiederherstellungssatz wiederherstellungssatz(const QDateTime& geschrieben) const;
    // Tick interval for the tariff in force.
    int intervall() const;

private:
    void schritt(const Momentaufnahme& m, Tickwirkungen& w, bool wiederholung);
    // false: the tick ends here.
    bool verbindungPruefen(const Momentaufnahme& m, Tickwirkungen& w);
    bool autoTrennenPruefen(const Momentaufnahme& m, Tickwirkungen& w);
    void datenZaehlen(const Verbindungsstatistik& statistik);
    void veroeffentlichen(const Momentaufnahme& m, Tickwirkungen& w);
    void meldungenUebernehmen(const Momentaufnahme& m, Tickwirkungen& w);

    tarife::Kostenzaehler& m_zaehler;
    tarife::Tarifauswahl& m_auswahl;
    Tarifmeldungen& m_meldungen;
    Aufzeichnungszustand& m_z;
    tarife::Anzeigeformat m_format;
};

} // namespace tarimon
