// The Internet-tariff part of a recording's tariff state: the tariff loaded at
// recording start, the step price for the hour, free time, free volume, the
// monthly cap and the segment the time fee is counted in. Loaded by
// Kostenzaehler::InternettarifLaden, changed by TarifErmitteln, by every tick
// and by a change of the billing period during the recording.
#pragma once

#include "common/Geld.h"

#include <QDate>
#include <QString>

#include <algorithm>
#include <cstdint>

namespace tarimon::tarife {

struct Internettarifzustand {
    QString provName; // empty: the connection has no Internet tariff
    bool provEnthältTelgebühren = false;
    QDate provNächsterAbrechnungstermin;
    int lAbschlusstag = 1; // billing day of the tariff (0 and Null count as 1)
    std::int32_t ProvFreiminutenGesamt = 0;
    std::int32_t ProvFreiminutenRest = 0;
    std::int32_t provFreiminutenRestBeginn = 0;
    bool provFreiminutenSekundengenau = false;
    std::int32_t provFreiminutenAbzugWegenAbrechnungszeitraumwechsel = 0;
    float slAbrechnungstakt = 0; // 0: no time fee (free time running, or no step known yet)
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
    std::int32_t Nutzbarkeit = 0; // 1: used without dial-up lead time

    // Segment of the Internet time fee (changes at an hour change that changes
    // the step, at the end of the free time and when a cap is lifted by a new
    // billing period).
    std::int32_t lProvSegmentBeginn = 0;
    Geld cProvGebührenVorher;

    // The time part of ProvGebühren, per-connection fee included; it stays at
    // its last value while the cap holds or the free time runs.
    Geld cProvZeitanteil;
    bool fZeitanteilGedeckelt = false;   // the cap held the time part at the last tick
    bool fMaximalgebührGemeldet = false; // the cap event was raised (once per connection)
    Geld cTrafficVerbindung;             // counted bytes of this connection at the last tick

    // Free volume of the period at the last tick, while it is not used up.
    Geld cFreivolumenRest;
    std::int32_t lFreivolumenProzent = 0; // Fix(period / free * 100)
    std::int32_t lFreivolumenBalken = 0;  // Fix(period / free * 200), the bar runs 0..200

    // What the counter window shows.
    QString sProvGebührenBeschriftung;       // caption of the fee line: provName + "-Gebühren:", "Gebühren:"
    QString sProvPreisAnzeige;               // price of a step ("Aktuelle Kosten:"); "-" flat rate, "???" failure
    QString sVolumenPreisAnzeige;            // price of a volume unit once the free volume is used up or absent
    QString sFreizeitAnzeige;                // the allowance, "10 h, 30 min"
    QString sFreizeitHinweis;                // free time used up: when it comes again
    QString sFreivolumenHinweis;             // free volume used up: when it comes again
    bool fDownloadrechner = false;           // offer the download cost calculator (volume unit of at most 1 MB)
    bool fKostenanzeigeVerborgen = false;    // free minute of a tariff with telephone charges and no fee
    bool fTelefoneinheitenVerborgen = false; // billed by volume: the telephone unit counter is hidden

    // Free time left as the tariff table stores it: a free time that ran out
    // is 0, whatever negative value the last tick left.
    std::int32_t übrigeFreisekunden() const { return std::max<std::int32_t>(ProvFreiminutenRest, 0); }
};

} // namespace tarimon::tarife
