// The tariff subsystem as the counter service joins it: the service's
// tariff tree over the logged-in user's carriers, and the billing-period
// rollover of the Internet tariffs at start and on a new day. Detection and
// the recording read the tree and the carriers from here.
#pragma once

#include "service/core/Benutzereinstellungen.h"
#include "service/core/Prozesskontext.h"
#include "service/core/bausteine/Tarifbaustein.h"
#include "service/tariffs/Tarifbaum.h"
#include "service/tariffs/TarifdatenDatenbank.h"

#include <functional>
#include <memory>

namespace tarimon {

class Dialoge;
class Uhr;

namespace tarife {

class Tarifdienst final : public Tarifbaustein {
public:
    // `tarifdatenbankBereit` brings the tariff database to the current
    // format before its tariffs roll over; false leaves them for later.
    Tarifdienst(Benutzereinstellungen& einstellungen, const Prozesskontext& kontext, Dialoge& dialoge, const Uhr& uhr,
                std::function<bool()> tarifdatenbankBereit);
    ~Tarifdienst() override;

    void tarifbaumFuellen() override;
    QString gewaehlterTarif() const override;
    bool tarifbaumHatKnoten() const override;
    void tarifbaumNeuAufbauen() override;
    void datenbankkennwortUebernehmen() override;
    void providerlisteAktualisieren() override;

    // Valid after tarifbaumFuellen(); made anew at every start-up.
    Tarifbaum* baum() { return m_baum.get(); }
    Tarifdatenquelle* tarifdaten() { return m_daten.get(); }
    Tarifbaum::Einstellungen baumeinstellungen();
    // Runs after a billing period rolled over: its base fee may have become
    // a row of the connections, which the budgets then count.
    void nachGrundgebuehrenMit(std::function<void()> aufruf) { m_nachGrundgebuehren = std::move(aufruf); }

private:
    // A tree that could not read the user's carriers keeps the built-in
    // ones; the user learns why, unless there is no database at all (he
    // declined one).
    void fuellfehlerMelden(const Erfolg& ergebnis);

    Benutzereinstellungen& m_einstellungen;
    const Prozesskontext& m_kontext;
    Dialoge& m_dialoge;
    const Uhr& m_uhr;
    std::function<bool()> m_tarifdatenbankBereit;
    std::function<void()> m_nachGrundgebuehren;
    std::unique_ptr<TarifdatenDatenbank> m_daten;
    std::unique_ptr<Tarifbaum> m_baum;
};

} // namespace tarife
} // namespace tarimon
