// The tariff engine of one live recording: determines the telephone tariff in
// force (TarifErmitteln) and turns it, tick by tick, into units, remaining
// unit time and cost (KostenBerechnen). Units are paid in advance: a unit is
// charged in full the moment it begins. The wall-clock time comes in with
// every call; the service's selection and options come in as Tarifauswahl.
//
//   AufzeichnungEinrichten ──► ticks: EinheitenBerechnen
//                                      │ hour differs from bTarifStunde?
//                                      ├─ no ──────────────────────────┐
//                                      ├─ unit still running: wait ────┤ (old tariff stays)
//                                      └─ new unit began (Austria: at once):
//                                           TarifErmitteln(0), re-base, │
//                                           EinheitenBerechnen again ───┤
//                                                                       ▼
//                                                             GebuehrenBerechnen
//   RueckrufErkannt: from then on the tariff is frozen ("free"), the units
//   already begun stay charged, nothing is looked up again.
#pragma once

#include "common/Ergebnis.h"
#include "service/tariffs/Anzeigeformat.h"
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

    Kostenzaehler(Tarifdatenquelle& daten, Anzeigeformat format = {}, Tarifereignisse* ereignisse = nullptr);

    const Tarifzustand& zustand() const { return m_z; }
    Tarifzustand& zustand() { return m_z; }

    // Set-up of the telephone tariff at recording start: zone parameters, the
    // first lookup and the hour it was made for. A failure to read the tables
    // keeps the defaults (no tariff known) and is returned for the caller.
    Erfolg AufzeichnungEinrichten(Tarifauswahl& auswahl, const QDateTime& jetzt);

    // Billing mode, first seconds-exact second and base fee of a zone from the
    // tables; the built-in carriers and an empty carrier have none.
    Erfolg ZonenparameterLaden(const Tarifauswahl& auswahl);

    // Determines the tariff in force at `jetzt` and updates the state. For
    // modus 0 a changed unit length or price re-bases the cost segment with
    // `umstellung` (by default taken from the last tick). A failure to read
    // the tables keeps the previous tariff and is returned.
    Erfolg TarifErmitteln(int modus, Tarifauswahl& auswahl, const QDateTime& jetzt);
    Erfolg TarifErmitteln(int modus, Tarifauswahl& auswahl, const QDateTime& jetzt, const Umstellungsdaten& umstellung);

    // One tick with t billable seconds: units, hour change, cost and total.
    void KostenBerechnen(std::int32_t t, const QDateTime& jetzt, Tarifauswahl& auswahl);
    // The steps of a tick, for a tick loop that has work of its own between them.
    void EinheitenBerechnen(std::int32_t t);
    Stundenwechsel StundenwechselBehandeln(std::int32_t t, const QDateTime& jetzt, Tarifauswahl& auswahl);
    void GebuehrenBerechnen(std::int32_t t);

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
    void StandardpreisSetzen(const Tarifauswahl& auswahl);
    Erfolg DatenbanktarifAnwenden(const Tarifauswahl& auswahl, int tagtarif, int stunde, const QDate& heute);
    void TarifzeitFehlt(const Tarifauswahl& auswahl, int stunde, bool ungueltig);
    void DarstellungBerechnen();
    void RueckrufAnwenden();
    Tarifwechselmeldung MeldungErstellen(const Tarifauswahl& auswahl, int stunde, const QString& tarifVorher,
                                         float sekundenVorher, float preisVorher) const;
    void hinweis(Hinweisart art, const QString& text);

    // Hook points of the Internet tariffs: they do nothing until the Internet
    // tariffs are built. Each stands where the tick or the lookup consults them.
    void InternetTarifteilErmitteln(int modus, Tarifauswahl& auswahl, const QDateTime& jetzt);
    void InternetSegmentBeiStundenwechsel(std::int32_t t);
    void InternetZeitgebuehrBerechnen(std::int32_t t);
    void InternetFreizeitBerechnen(std::int32_t t);

    Tarifdatenquelle& m_daten;
    Anzeigeformat m_format;
    Tarifereignisse* m_ereignisse;
    Tarifzustand m_z;
    bool m_tickGelaufen = false; // a tick has charged the running unit
    bool m_rueckrufAngewendet = false;
};

} // namespace tarimon::tarife
