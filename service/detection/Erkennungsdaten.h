// What connection detection reads from the databases: the Internet tariffs
// of the tariff database "TRProvider.dat" (tariff lists, dial-in numbers,
// free allowances), the end of the last recorded connection to a target,
// and whether the monthly budget is used up. Each question is a hook with a
// default that answers as a missing database does (no tariffs, no earlier
// connection): the dialogs then offer "(Keiner)" only and the notice leaves
// those lines empty. Implementations over the database layer override them;
// names go into SQL only as bound parameters.
#pragma once

#include "common/Ergebnis.h"
#include "common/hilfen/Land.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace tarimon {

class Einstellungen;

// The free allowance of an Internet tariff, as the connection notice shows
// it (table Provider; null fields are nothing).
struct Freikontingent {
    std::optional<std::int64_t> freisekunden;    // `Freisekunden`: free time per period
    std::int64_t uebrigSekunden = 0;             // `Übrig`: free time left
    std::optional<std::int64_t> kontingentBytes; // `DatenvolumenZeitraumKontingentBytes`
    std::optional<std::int64_t> angefallenBytes; // `DatenvolumenZeitraumAngefallenBytes`
    std::optional<int> datenvolumenBasis;        // `DatenvolumenBasis`: 1024 (also null) or decimal
};

class Erkennungsdaten {
public:
    virtual ~Erkennungsdaten() = default;

    // Names of the Internet tariffs of the country, in the table's order.
    virtual Ergebnis<QStringList> providerDesLandes(Land /*land*/) { return QStringList{}; }
    // Tariffs with a dial-in number (`Providereinwähldaten`.`Einwählnummer`)
    // equal to the normalised number, and tariffs without any dial-in number.
    virtual Ergebnis<QStringList> providerMitEinwahlnummer(const QString& /*nummer*/) { return QStringList{}; }
    virtual Ergebnis<QStringList> providerOhneEinwahlnummern() { return QStringList{}; }
    // `EnthältTelefongebühren` of the tariff: it replaces the telephone tariff.
    virtual Ergebnis<bool> enthaeltTelefongebuehren(const QString& /*provider*/) { return false; }
    // Nothing when the tariff does not exist.
    virtual Ergebnis<std::optional<Freikontingent>> freikontingent(const QString& /*provider*/)
    {
        return std::optional<Freikontingent>{};
    }
    // Latest `Ende` of the recorded connections with this name in the user's
    // connection database; nothing when there is none.
    virtual Ergebnis<std::optional<QDateTime>> letzteVerbindungEnde(const QString& /*verbindungsname*/)
    {
        return std::optional<QDateTime>{};
    }
    // The monthly budget is above 0, its period runs on `heute` and the
    // amount used has reached it; the default reads the amounts last saved
    // (`MBudgetDM`, `MBudgetEnd`, `MBudgetCurrent`). A period that has ended
    // locks nobody out, even before its closing has run.
    virtual bool monatsbudgetErreicht(const Einstellungen& einstellungen, const QDate& heute);
};

} // namespace tarimon
