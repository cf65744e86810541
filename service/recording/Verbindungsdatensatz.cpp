#include "service/recording/Verbindungsdatensatz.h"

#include <algorithm>
#include <limits>

namespace tarimon {

namespace {

std::optional<QString> wennNichtLeer(const QString& text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

std::optional<Geld> wennPositiv(Geld wert)
{
    return wert > Geld() ? std::optional<Geld>(wert) : std::nullopt;
}

} // namespace

Verbindungsdatensatz Verbindungsdatensatz::erstellen(const Zusammenfassungsdaten& d, const Zusammenfassungseingaben& e)
{
    Verbindungsdatensatz r;
    r.Beginn = d.beginn;
    r.Ende = d.ende;
    r.Gebühren = d.varVerbGebühren;
    // A fee-only Internet tariff can cost more than the total shows as
    // telephone share; the telephone share never goes below 0.
    r.Telefongebühren = std::max(d.varVerbGebühren - d.ProvGebühren, Geld());
    if (!d.provName.isEmpty()) {
        r.Providergebühren = d.ProvGebühren;
        r.Provider = d.provName;
    }
    r.DauerStr = d.sDauer.isEmpty() ? QStringLiteral("1 Sekunde") : d.sDauer;
    r.Dauer = d.dauer;
    r.DatenEmpfangen = wennPositiv(d.cDatenEmpfangen);
    r.DatenGesendet = wennPositiv(d.cDatenGesendet);
    r.DatenGesamt = wennPositiv(d.cGesamtTrafficVerbindungAufgerundet);
    if (!e.kategorien.isEmpty() && !d.DontSaveCategories)
        r.Kategorien = e.kategorien.join(QStringLiteral(", ")).left(KategorienBreite);
    // The field holds 16 bits; a connection of more units than that (a
    // one-second unit for over nine hours) keeps its row with the most it holds.
    const std::int32_t einheiten = d.IsSekundengenau ? 0 : d.Verbindungseinheiten;
    r.Einheiten = static_cast<std::int16_t>(std::clamp<std::int32_t>(
        einheiten, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
    r.Tarifzone = wennNichtLeer(d.Tarifzone);
    r.Carriername = wennNichtLeer(d.Carrier);
    if (!d.verbindungsname.isEmpty()) {
        r.Verbindung = d.verbindungsname;
        r.IPAdresse = wennNichtLeer(d.sIPAdresse);
    } else {
        r.Verbindung = wennNichtLeer(e.verbindungsname.trimmed());
    }
    r.Tarif = wennNichtLeer(d.sTarifverlauf.left(50));
    r.Kommentar = e.kommentar.trimmed();
    return r;
}

} // namespace tarimon
