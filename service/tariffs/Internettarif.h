// The Internet tariff of one recording: loading it at recording start, the
// step price for the hour (the Internet part of TarifErmitteln), and per tick
// the time fee with long steps and the monthly cap, the free time and the data
// volume with its free allowance and volume fee; and the change of the billing
// period while the recording runs. Works on the Tarifzustand the caller passes;
// Kostenzaehler owns one and calls it at the points of its tick and lookup.
#pragma once

#include "common/Ergebnis.h"
#include "service/tariffs/Anzeigeformat.h"
#include "service/tariffs/Internettarifquelle.h"
#include "service/tariffs/Providerliste.h"
#include "service/tariffs/Tarifauswahl.h"
#include "service/tariffs/Tarifereignisse.h"
#include "service/tariffs/Tarifzustand.h"

#include <QDateTime>

#include <cstdint>
#include <optional>

namespace tarimon::tarife {

// What a change of the billing period during a recording did.
struct Abrechnungswechsel {
    bool gewechselt = false;
    bool freizeitAufgefuellt = false;    // the free-time alarm thresholds start again
    bool freivolumenAufgefuellt = false; // the free-volume alarm thresholds start again
    std::optional<Fehler> fehler;        // the tables could not be brought up to date
};

class Internettarif {
public:
    Internettarif(Internettarifquelle* quelle, Anzeigeformat format, Tarifereignisse* ereignisse);

    // Loads the tariff `provName` into z.internet (an empty name: none). A
    // billing date that has come is rolled over by `pflege`; without it the
    // new period is only counted in memory and nothing is written, as a price
    // calculation needs. A missing Provider row keeps the name, so the lookup
    // can tell the user; a database error leaves the recording without
    // Internet tariff (provName empty) and is returned.
    Erfolg laden(Tarifzustand& z, const QString& provName, const QDateTime& jetzt, Providerliste* pflege);

    // The Internet part of TarifErmitteln: the step and its price for the hour
    // of `jetzt`, or the free minute of a tariff that includes the telephone
    // charges. A database error is returned; the caller restores the state.
    Erfolg ermitteln(Tarifzustand& z, Tarifauswahl& auswahl, const QDateTime& jetzt);

    // After the lookup of an accepted hour change: a new step or price starts
    // a new segment at t.
    void segmentBeiStundenwechsel(Tarifzustand& z, std::int32_t t, float taktVorher, float preisVorher);

    // Tick: the time part of the fees and ProvGebühren.
    void zeitgebuehrBerechnen(Tarifzustand& z, std::int32_t t);
    // Tick: the free time left; true when it ran out at this tick.
    bool freizeitBerechnen(Tarifzustand& z, std::int32_t t);
    // The free time ran out at t: the paid steps count from here.
    void freizeitBeenden(Tarifzustand& z, std::int32_t t);
    // Tick of a dial-up connection: counted bytes, period volume, free volume
    // and volume fee, and with them ProvGebühren and the total.
    void datenvolumenBerechnen(Tarifzustand& z, std::int64_t gesendet, std::int64_t empfangen);

    // Hourly check: when the billing date has come, the new period starts in
    // the recording and `pflege` rolls the tables over.
    Abrechnungswechsel abrechnungszeitraumImLauf(Tarifzustand& z, std::int32_t t, const QDate& heute,
                                                 Providerliste* pflege);

private:
    void telefontarifErsetzen(Tarifzustand& z, Tarifauswahl& auswahl) const;
    void hinweis(Hinweisart art, const QString& text) const;

    Internettarifquelle* m_quelle;
    Anzeigeformat m_format;
    Tarifereignisse* m_ereignisse;
};

} // namespace tarimon::tarife
