#include "service/recording/Verbindungsdatensatz.h"

#include "service/recording/Dauertext.h"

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

// The field holds 16 bits; a connection of more units than that (a
// one-second unit for over nine hours) keeps its row with the most it holds.
std::int16_t einheitenfeld(std::int32_t einheiten)
{
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(einheiten, std::numeric_limits<std::int16_t>::min(),
                                                              std::numeric_limits<std::int16_t>::max()));
}

// A fee-only Internet tariff can cost more than the total shows as
// telephone share; the telephone share never goes below 0.
Geld telefonanteil(Geld gesamt, Geld providergebuehren)
{
    return std::max(gesamt - providergebuehren, Geld());
}

std::optional<QString> kategorienfeld(const QStringList& kategorien)
{
    if (kategorien.isEmpty())
        return std::nullopt;
    return kategorien.join(QStringLiteral(", ")).left(Verbindungsdatensatz::KategorienBreite);
}

// `Tarif`, `Tarifzone`, `Provider` and `Carriername` are 50 characters wide;
// a longer text is cut there rather than failing the whole row.
constexpr qsizetype Namensbreite = 50;

std::optional<QString> namensfeld(const QString& name)
{
    return wennNichtLeer(name.left(Namensbreite));
}

} // namespace

Verbindungsdatensatz Verbindungsdatensatz::erstellen(const Zusammenfassungsdaten& d, const Zusammenfassungseingaben& e)
{
    Verbindungsdatensatz r;
    r.Beginn = d.beginn;
    r.Ende = d.ende;
    r.Gebühren = d.varVerbGebühren;
    r.Telefongebühren = telefonanteil(d.varVerbGebühren, d.ProvGebühren);
    if (!d.provName.isEmpty()) {
        r.Providergebühren = d.ProvGebühren;
        r.Provider = namensfeld(d.provName);
    }
    r.DauerStr = d.sDauer.isEmpty() ? QStringLiteral("1 Sekunde") : d.sDauer;
    r.Dauer = d.dauer;
    r.DatenEmpfangen = wennPositiv(d.cDatenEmpfangen);
    r.DatenGesendet = wennPositiv(d.cDatenGesendet);
    r.DatenGesamt = wennPositiv(d.cGesamtTrafficVerbindungAufgerundet);
    if (!d.DontSaveCategories)
        r.Kategorien = kategorienfeld(e.kategorien);
    r.Einheiten = einheitenfeld(d.IsSekundengenau ? 0 : d.Verbindungseinheiten);
    r.Tarifzone = namensfeld(d.Tarifzone);
    r.Carriername = namensfeld(d.Carrier);
    if (!d.verbindungsname.isEmpty()) {
        r.Verbindung = d.verbindungsname;
        r.IPAdresse = wennNichtLeer(d.sIPAdresse);
    } else {
        r.Verbindung = wennNichtLeer(e.verbindungsname.trimmed());
    }
    r.Tarif = namensfeld(d.sTarifverlauf);
    r.Kommentar = e.kommentar.trimmed();
    return r;
}

Verbindungsdatensatz Verbindungsdatensatz::ausWiederherstellung(const Wiederherstellungssatz& s,
                                                                const QStringList& kategorien)
{
    Verbindungsdatensatz r;
    r.Beginn = s.verbindungsbeginn;
    r.Ende = s.geschrieben;
    // A record written in the second the connection began (or, with the
    // clock set back, before it) still stands for a connection of a second.
    if (r.Beginn.secsTo(r.Ende) <= 0)
        r.Ende = r.Beginn.addSecs(1);
    r.Gebühren = s.gesamt;
    r.Kategorien = kategorienfeld(kategorien);
    r.Telefongebühren = telefonanteil(s.gesamt, s.ProvGebühren);
    r.Carriername = namensfeld(s.Carrier);
    if (!s.provName.isEmpty()) {
        r.Provider = namensfeld(s.provName);
        r.Providergebühren = s.ProvGebühren;
    }
    r.Dauer = static_cast<std::int32_t>(
        std::clamp<qint64>(r.Beginn.secsTo(r.Ende), 1, std::numeric_limits<std::int32_t>::max()));
    r.DauerStr = Dauertext::aus(r.Dauer);
    r.Einheiten = einheitenfeld(s.einheiten);
    r.Tarifzone = namensfeld(s.Tarifzone);
    r.Verbindung = wennNichtLeer(s.verbindungsname);
    r.Tarif = namensfeld(s.sTarifverlauf);
    r.Kommentar = wennNichtLeer(s.kommentar);
    r.IPAdresse = wennNichtLeer(s.sIPAdresse);
    if (s.datenGesendet != Geld())
        r.DatenGesendet = s.datenGesendet;
    if (s.datenEmpfangen != Geld())
        r.DatenEmpfangen = s.datenEmpfangen;
    r.DatenGesamt = wennPositiv(s.datenGesendet + s.datenEmpfangen);
    return r;
}

} // namespace tarimon
