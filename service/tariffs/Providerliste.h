// The billing-period rollover of the Internet tariffs (ProviderlisteAktualisieren):
// every tariff whose billing date has come books its monthly base fee, gets
// its next billing date, its free time refilled and its period volume reset.
// Runs at start, at a date change, at recording start and in a recording's
// hourly check. A pass always ends: every new date lies after today, and a
// tariff whose row could not be written is not tried again in the same call.
#pragma once

#include "common/Ergebnis.h"
#include "common/Fehler.h"
#include "service/tariffs/Internettarifquelle.h"
#include "service/tariffs/Providerumgebung.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace tarimon::tarife {

// One tariff that was rolled over.
struct Zeitraumwechsel {
    QString Providername;
    QDate neuerTermin;
    bool freizeitAufgefuellt = false;    // Freisekunden is set: Übrig was refilled
    bool freivolumenAufgefuellt = false; // a free volume is set
};

struct Providerlistenlauf {
    QList<Zeitraumwechsel> wechsel;
    std::optional<Fehler> fehler; // the first error; the other tariffs were still handled
};

class Providerliste {
public:
    // The text of a base-fee row in Verbindungen.
    static constexpr const char16_t* GrundgebuehrTarif = u"Monatsgrundgebühr";

    explicit Providerliste(Internettarifquelle& quelle, Providerumgebung* umgebung = nullptr);

    Providerlistenlauf ProviderlisteAktualisieren(const QDate& heute);

private:
    // A base fee tries this many seconds, from its own one on, for a free key.
    static constexpr int GrundgebuehrSekunden = 60;

    // Books the fee at g.Beginn or, when a connection began in that second,
    // in the next free one (g.Beginn tells where). false: booked already.
    Ergebnis<bool> grundgebuehrBuchen(Grundgebuehrzeile& g);

    Internettarifquelle& m_quelle;
    Providerumgebung* m_umgebung;
};

} // namespace tarimon::tarife
