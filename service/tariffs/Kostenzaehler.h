// The tariff engine of one live recording: determines the telephone and the
// Internet tariff in force (TarifErmitteln) and turns them, tick by tick, into
// units, remaining unit time and cost (KostenBerechnen, DatenvolumenBerechnen).
// Units and billing steps are paid in advance: each is charged in full the
// moment it begins. The wall-clock time comes in with every call; the
// service's selection and options come in as Tarifauswahl.
//
//   AufzeichnungEinrichten ──► ticks: EinheitenBerechnen
//                                      │ hour differs from bTarifStunde?
//                                      ├─ no ──────────────────────────┐
//                                      ├─ unit still running: wait ────┤ (old tariff stays)
//                                      └─ a unit began since the last tick,
//                                         in the new hour (Austria: at │
//                                         once): TarifErmitteln(0),    │
//                                         re-based as of that second,  │
//                                         EinheitenBerechnen again ────┤
//                                                                       ▼
//                                 GebuehrenBerechnen: telephone cost, Internet time fee,
//                                 total, free time (ran out: TarifErmitteln(9), fee again)
//   DatenvolumenBerechnen (dial-up): period volume, free volume, volume fee.
//   InternettarifLaden comes before AufzeichnungEinrichten; the recording's
//   hourly tasks call AbrechnungszeitraumImLaufPruefen.
//   RueckrufErkannt: from then on the tariff is frozen ("free"), the units
//   already begun stay charged, nothing is looked up again.
#pragma once

#include "common/Ergebnis.h"
#include "service/tariffs/Anzeigeformat.h"
#include "service/tariffs/Internettarif.h"
#include "service/tariffs/Internettarifquelle.h"
#include "service/tariffs/Providerliste.h"
#include "service/tariffs/Tarifauswahl.h"
#include "service/tariffs/Tarifdatenquelle.h"
#include "service/tariffs/Tarifereignisse.h"
#include "service/tariffs/Tarifzustand.h"
#include "service/tariffs/Umstellungsdaten.h"

#include <QDateTime>
#include <QString>

#include <cstdint>

namespace tarimon::tarife {

namespace modus {
inline constexpr int Stundenwechsel = 0;      // accepted hour change, or a callback
inline constexpr int Aufzeichnungsbeginn = 1; // recording start
inline constexpr int Freizeitende = 9;        // the Internet tariff's free time ran out
} // namespace modus

class Kostenzaehler {
public:
    enum class Stundenwechsel { Keiner, Wartet, Uebernommen };

    // Without Internet tariffs: a recording that names one cannot load it.
    Kostenzaehler(Tarifdatenquelle& daten, Anzeigeformat format = {}, Tarifereignisse* ereignisse = nullptr);
    Kostenzaehler(Tarifdatenquelle& daten, Internettarifquelle& internet, Anzeigeformat format = {},
                  Tarifereignisse* ereignisse = nullptr);
    Kostenzaehler(const Kostenzaehler&) = delete;
    Kostenzaehler& operator=(const Kostenzaehler&) = delete;

    const Tarifzustand& zustand() const { return m_z; }
    Tarifzustand& zustand() { return m_z; }

    // Set-up of the telephone tariff at recording start: zone parameters, the
    // first lookup and the hour it was made for. A failure to read the tables
    // keeps the defaults (no tariff known) and is returned for the caller.
    Erfolg AufzeichnungEinrichten(Tarifauswahl& auswahl, const QDateTime& jetzt);

    // The Internet tariff of the recording, before AufzeichnungEinrichten.
    // `pflege` keeps the billing periods of the tariff tables (rollover,
    // first billing date); without it nothing is written. On an error the
    // recording has no Internet tariff (provName empty); a tariff without
    // row keeps its name and the lookup shows the hint.
    Erfolg InternettarifLaden(const QString& provName, const QDateTime& jetzt, Providerliste* pflege = nullptr);

    // Billing mode, first seconds-exact second and base fee of a zone from the
    // tables; the built-in carriers and an empty carrier have none.
    Erfolg ZonenparameterLaden(const Tarifauswahl& auswahl);

    // Determines the tariff in force at `jetzt` and updates the state. For
    // modus 0 a changed unit length or price re-bases the cost segment with
    // `umstellung` (by default taken from the last tick). A failure to read
    // the tables keeps the previous tariff and is returned.
    Erfolg TarifErmitteln(int modus, Tarifauswahl& auswahl, const QDateTime& jetzt);
    Erfolg TarifErmitteln(int modus, Tarifauswahl& auswahl, const QDateTime& jetzt, const Umstellungsdaten& umstellung);

    // One tick with t billable seconds: units, hour change, cost, Internet
    // time fee, total and free time.
    void KostenBerechnen(std::int32_t t, const QDateTime& jetzt, Tarifauswahl& auswahl);
    // The steps of a tick, for a tick loop that has work of its own between them.
    void EinheitenBerechnen(std::int32_t t);
    Stundenwechsel StundenwechselBehandeln(std::int32_t t, const QDateTime& jetzt, Tarifauswahl& auswahl);
    void GebuehrenBerechnen(std::int32_t t, const QDateTime& jetzt, Tarifauswahl& auswahl);
    // The byte counters of a dial-up connection after the tick: period volume,
    // free volume, volume fee; ProvGebühren and the total include the fee.
    void DatenvolumenBerechnen(std::int64_t gesendet, std::int64_t empfangen);

    // The recording's hourly check: when the billing date of the Internet
    // tariff has come, the new period starts in the recording (free time,
    // free volume and the period sums start again) and `pflege` rolls the
    // tables over.
    Abrechnungswechsel AbrechnungszeitraumImLaufPruefen(std::int32_t t, const QDate& heute, Providerliste* pflege);

    // The dial-up connection turned out to be a callback.
    Erfolg RueckrufErkannt(Tarifauswahl& auswahl, const QDateTime& jetzt);

    // At recording end: a connection that never produced a total costs its
    // first unit.
    void MindestgebuehrAnwenden();

    // Texts and values of the counter window.
    QString Einheitenanzeige() const;
    QString Tariftext(const Tarifauswahl& auswahl) const;
    std::int32_t Fortschrittswert() const;
    // The unit length as whole seconds, at least one.
    std::int32_t gerundeteEinheit() const;
    Umstellungsdaten UmstellungsdatenErmitteln() const;

private:
    // The position at t in the running cost segment.
    struct Einheitenstand {
        std::int32_t seg = 0;
        float uf = 0;
        std::int32_t restzeit = 0;
    };
    Einheitenstand einheitenBei(std::int32_t t) const;
    void StandardpreisSetzen(const Tarifauswahl& auswahl);
    Erfolg DatenbanktarifAnwenden(const Tarifauswahl& auswahl, int tagtarif, int stunde, const QDate& heute);
    void TarifzeitFehlt(const Tarifauswahl& auswahl, int stunde, bool ungueltig);
    void DarstellungBerechnen();
    void TelefonkostenBerechnen(std::int32_t t);
    void TelefoneinheitUmstellen(int modus, float sekundenVorher, float preisVorher,
                                 const Umstellungsdaten& umstellung);
    void RueckrufAnwenden();
    Tarifwechselmeldung MeldungErstellen(const Tarifauswahl& auswahl, int stunde, const QString& tarifVorher,
                                         float sekundenVorher, float preisVorher) const;
    void hinweis(Hinweisart art, const QString& text);

    Tarifdatenquelle& m_daten;
    Anzeigeformat m_format;
    Tarifereignisse* m_ereignisse;
    Internettarif m_internettarif;
    Tarifzustand m_z;
    bool m_tickGelaufen = false;                // a tick has charged the running unit
    std::int32_t m_zuletztGeseheneSekunde = -1; // t of the last tick that looked for an hour change
    bool m_rueckrufAngewendet = false;
};

} // namespace tarimon::tarife
