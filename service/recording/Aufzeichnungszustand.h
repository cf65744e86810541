// The state of one live recording besides the tariff state: the connection,
// the measured time, the flags of the counter window, what the last tick
// published, the byte counters and what the recording ends with. Plain data:
// the set-up fills it, the tick advances it, the end reads it.
#pragma once

#include "common/Geld.h"
#include "platform/waehlverbindungen/Waehlverbindungen.h"
#include "service/core/bausteine/Budgetstand.h"
#include "service/recording/Verbindungsart.h"

#include <QDateTime>
#include <QString>

#include <cstdint>

namespace tarimon {

// The figures of the last tick that ran to its end, taken together so that the
// stored record never mixes the cost of one tick with the units of another.
struct Tickstand {
    Geld gesamt; // total cost (cVerbindungsgebühren)
    Geld ProvGebühren;
    std::int32_t einheiten = 0; // whole part of the unit count
    std::int32_t ProvFreiminutenRest = 0;
    Geld cGesamtTrafficAbrechnungszeitraumBytes;

    bool operator==(const Tickstand&) const = default;
};

struct Aufzeichnungszustand {
    // The connection.
    Verbindungsart art = Verbindungsart::Dfue;
    QString verbindungsname;
    Verbindungshandle waehlhandle = 0;
    QDateTime verbindungsbeginn;      // after the lead time
    std::int64_t beginnMonotonMs = 0; // the same moment on the monotonic clock

    // Time: t = whole seconds since the start on the monotonic clock minus
    // the seconds of interruptions not billed.
    std::int64_t LastTime = 0; // monotonic milliseconds of the previous tick
    std::int32_t gesamtunterbrochen = 0;
    std::int32_t t = 0;

    // Flags of the counter window.
    bool fMinimiert = false;
    bool fVerbindungBeendet = false;
    bool fEingerichtet = false;
    bool fVomBenutzerGetrennt = false;
    bool fVorEinheitsendeTrennen = false;
    bool fVerbindungAufrechterhalten = false;
    bool fMinutenaufgabenErledigt = false;
    bool Stummschaltung = false;
    bool fInfoBarShown = false;
    bool fInfoBarAutomatisch = false; // opened for a window in full screen, closed with it
    // The sum period shown where it rotates: 1 today, 2 week, 3 month.
    int iSummenzeitraum = 1;
    bool fShutDownIsHappening = false;
    bool fDontDisconnectNow = false;
    std::int16_t AutoTrennen = 0;      // 0 off, 1 on, 2 on and shut down afterwards
    bool fAutomatischGetrennt = false; // AutoTrennen ended the connection (AutoTrennenHwnd 1234567)
    bool fBlinkenAn = false;
    // The unit (whole unit count) in which "Vor Einheitsende trennen" hung up
    // last; -1 before. One hang-up per unit: the connection may take a few
    // ticks to go, and those ticks must still look whether it went.
    std::int64_t lVorEinheitsendeGetrennt = -1;
    int lStundenaufgabenStunde = 0;      // hour + 1 of the hourly tasks run last; 0 none
    std::int32_t lKeepAliveZuletzt = -1; // t of the last keep-alive echo
    bool fEinheitenwarnungRot = false;   // the unit warning's red telephone is shown

    // Publication for budgets and the recovery record.
    Geld cVerbindungsgebühren;
    int lLetzteMinute = -1;
    Geld cLetzteKostenGesichert;
    std::int32_t lLetzteFreiminutenGesichert = 0;
    // Counts 0..10 for zones billed by the second; the record is written when
    // it stands at 10. Starting at 10 writes the first publication at once, so
    // the recovery record exists from then on.
    int iSicherungsdrossel = 10;
    Tickstand stand;

    // Byte counters of a dial-up connection (whole bytes).
    Geld cDatenGesendet;
    Geld cDatenEmpfangen;
    Geld cDatenMB;
    bool fDatenGezaehlt = false;

    // Earlier connections of today, this week and month, and the budgets.
    Geld cSummeHeute;
    Geld cSummeWoche;
    Geld cSummeMonat;
    std::int32_t lDauerHeuteVorher = 0;
    Budgetstand wochenbudget;
    Budgetstand monatsbudget;

    // Shown and stored with the connection.
    QString sIPAdresse;
    QString kommentar;

    // Which hints of the tariff engine the user still wants (read at set-up).
    bool fTippsZeigen = true;
    bool fRueckruftippAus = false;
    bool fProvidertarifTippAus = false;
};

} // namespace tarimon
