// The tariff state of one live recording: the telephone tariff in force, the
// cost segment it is counted in, the outputs of the last tick and what the
// counter window should show. Filled by Kostenzaehler::TarifErmitteln and
// advanced by Kostenzaehler::KostenBerechnen; one instance per recording.
#pragma once

#include "common/Geld.h"
#include "service/tariffs/Internettarifzustand.h"

#include <QString>

#include <cstdint>

namespace tarimon::tarife {

// Unit lengths with a meaning of their own: the first unit lasts the whole call.
namespace einheit {
inline constexpr float KeinTarif = 32000.0f;    // no carrier, or no tariff time for the hour
inline constexpr float Einmalbetrag = 32700.0f; // one charge for the whole call (0180-2/-4)
inline constexpr float Kostenlos = 32760.0f;    // free-call number or callback
inline bool istSonderwert(float sekunden)
{
    return sekunden == KeinTarif || sekunden == Einmalbetrag || sekunden == Kostenlos;
}
} // namespace einheit

struct Tarifzustand {
    // Telephone tariff in force.
    QString sTarifzeit;
    // A fresh state knows no tariff yet: starting from the "no tariff" unit
    // keeps every division by the unit length defined before the first lookup.
    float slEinheitSekunden = einheit::KeinTarif;
    float slEinheitPreis = 0;
    bool IsSekundengenau = false;
    std::int32_t lBeginnSekundengenau = 0;
    float slSchritteSekundenGenau = 0; // step length of a seconds-exact zone
    Geld cGrundgebühr;
    bool IsCallback = false;
    QString sTarifverlauf;
    QString sPreisAnzeige;
    QString sTarifHinweis;
    bool fEinheitenVerborgen = false;   // unit counter and unit progress hidden
    bool fFortschrittVerborgen = false; // unit progress hidden
    bool fPreisAnzeigeVerborgen = false;
    std::uint8_t bTarifStunde = 0;

    // Presentation derived from the tariff.
    QString sEinheitenBeschriftung; // "Einheiten à 90 sek:", "Verbindungssekunden:" ...
    float slFortschrittMaximum = 0;
    bool fSchnellerTakt = false;       // tick every 100 ms instead of 700 ms
    bool fEinheitenwarnungAus = false; // seconds-exact step below 3 s: no unit warning, no disconnect before unit end

    // Cost segment: where the units of the current tariff are counted from.
    std::int32_t lSegmentBeginn = 0;
    float slEinheitenVorher = 0;
    Geld cKostenVorher;

    // Outputs of the last tick.
    std::int32_t seg = 0;
    float uf = 0;
    std::int32_t lRestzeit = 0;
    float slEinheitenzahl = 0;
    Geld cTelefongebühren;
    Geld ProvGebühren;
    Geld cGesamt;

    Internettarifzustand internet;
};

} // namespace tarimon::tarife
