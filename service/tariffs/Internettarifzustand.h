// The Internet-tariff part of a recording's tariff state. The engine carries
// these fields through every tick so that the Internet tariffs can be plugged
// in without changing the state; nothing in the telephone engine sets them.
#pragma once

#include "common/Geld.h"

#include <QDate>
#include <QString>

#include <cstdint>

namespace tarimon::tarife {

struct Internettarifzustand {
    QString provName; // empty: the connection has no Internet tariff
    bool provEnthältTelgebühren = false;
    QDate provNächsterAbrechnungstermin;
    std::int32_t ProvFreiminutenGesamt = 0;
    std::int32_t ProvFreiminutenRest = 0;
    std::int32_t provFreiminutenRestBeginn = 0;
    bool provFreiminutenSekundengenau = false;
    std::int32_t provFreiminutenAbzugWegenAbrechnungszeitraumwechsel = 0;
    float slAbrechnungstakt = 0;
    float slTaktPreis = 0;
    std::int32_t lBlockVorlauf = 0;
    Geld cVerbindungsentgelt;
    Geld cMaximalgebühr;
    Geld cProvGebührenZeitraum;
    Geld cProvTrafficKontingent;
    Geld cTrafficAngefallenVorher;
    Geld provTrafficAngefallenAbzugWegenAbrechnungszeitraumwechsel;
    Geld cGesamtTrafficAbrechnungszeitraumBytes;
    std::int32_t lDatenvolumenUmfang = 1;
    std::int32_t lProvDatenvolumenBasis = 0;
    Geld cTrafficEinheitBytes;
    float slTrafficEinheitPreis = 0;
    Geld cDatenvolumenAufrunden;
    Geld cTrafficVersatz;
    Geld cVolumenGebühren;
    Geld cVolumenGebührenVorher;
    bool bProvDatenvolumenAufgebrauchtBenachrichtigt = false;

    // Segment of the Internet time fee (changes at an accepted hour change
    // and when the free time runs out).
    std::int32_t lProvSegmentBeginn = 0;
    Geld cProvGebührenVorher;
};

} // namespace tarimon::tarife
