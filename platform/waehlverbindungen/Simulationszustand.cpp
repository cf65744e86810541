// JSON form of the simulated dial-up world; reading checks every field, so
// a damaged or hand-broken file is an error and not a half-filled state.
#include "platform/waehlverbindungen/Simulationszustand.h"

#include "common/Fehler.h"
#include "platform/waehlverbindungen/Eintragsname.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <set>

namespace tarimon {

namespace {

// Structural faults of the file carry the prefix that calls it damaged; a file of another format
// is reported on its own below and does not get this prefix.
Fehler formatfehler(const QString& was)
{
    return Fehler{fehlernr::Waehlverbindung, QStringLiteral("Die Simulationsdatei ist beschädigt: %1").arg(was)};
}

// A whole number in the file, or nothing when the value is of another kind.
std::optional<std::int64_t> ganzzahl(const QJsonValue& wert)
{
    // JSON numbers arrive as doubles, so anything else, such as a string "5", is refused rather
    // than converted.
    if (!wert.isDouble())
        return std::nullopt;
    const std::int64_t zahl = wert.toInteger();
    // The round trip catches fractional values: for 2.5 the integer read back no longer equals the
    // double, so nothing is returned; 3.0 passes as 3.
    if (static_cast<double>(zahl) != wert.toDouble())
        return std::nullopt;
    return zahl;
}

} // namespace

// Returns the first entry with this name; after ausJson or eintragAnlegen names are unique, so it
// is the only one.
const SimulierterEintrag* Simulationszustand::eintrag(const QString& name) const
{
    for (const SimulierterEintrag& e : eintraege) {
        if (e.name == name)
            return &e;
    }
    return nullptr;
}

// The first connection with this handle; ausJson refuses duplicate handles and new ones come from
// naechsterHandle, so there is at most one.
SimulierteVerbindung* Simulationszustand::verbindung(Verbindungshandle handle)
{
    for (SimulierteVerbindung& v : verbindungen) {
        if (v.handle == handle)
            return &v;
    }
    return nullptr;
}

const SimulierteVerbindung* Simulationszustand::verbindung(Verbindungshandle handle) const
{
    // Shares the search with the non-const overload; that overload only returns a pointer and
    // changes nothing.
    return const_cast<Simulationszustand*>(this)->verbindung(handle);
}

// Looks up by entry name rather than handle; callers use it to refuse a second connection to the
// same entry.
SimulierteVerbindung* Simulationszustand::verbindungZu(const QString& name)
{
    for (SimulierteVerbindung& v : verbindungen) {
        if (v.eintrag == name)
            return &v;
    }
    return nullptr;
}

// Writes every field that ausJson reads back, with numbers as qint64 so they become JSON numbers.
QByteArray Simulationszustand::alsJson() const
{
    QJsonArray eintragsliste;
    for (const SimulierterEintrag& e : eintraege) {
        eintragsliste.append(QJsonObject{
            {QStringLiteral("name"), e.name},
            {QStringLiteral("landeskennzahl"), static_cast<qint64>(e.eigenschaften.landeskennzahl)},
            {QStringLiteral("vorwahl"), e.eigenschaften.vorwahl},
            {QStringLiteral("rufnummer"), e.eigenschaften.rufnummer},
            {QStringLiteral("landUndVorwahl"), e.eigenschaften.landUndVorwahlVerwenden},
        });
    }
    QJsonArray verbindungsliste;
    for (const SimulierteVerbindung& v : verbindungen) {
        verbindungsliste.append(QJsonObject{
            {QStringLiteral("handle"), static_cast<qint64>(v.handle)},
            {QStringLiteral("eintrag"), v.eintrag},
            {QStringLiteral("zustand"), static_cast<qint64>(v.zustand)},
            {QStringLiteral("gesendet"), static_cast<qint64>(v.gesendet)},
            {QStringLiteral("empfangen"), static_cast<qint64>(v.empfangen)},
            {QStringLiteral("ipAdresse"), v.ipAdresse},
        });
    }
    // The root carries Format so that ausJson can refuse files of any other format.
    const QJsonObject wurzel{
        {QStringLiteral("format"), Format},
        {QStringLiteral("eintraege"), eintragsliste},
        {QStringLiteral("standardeintrag"), standardeintrag},
        {QStringLiteral("lan"), lan},
        {QStringLiteral("traeger"), traeger},
        {QStringLiteral("naechsterHandle"), static_cast<qint64>(naechsterHandle)},
        {QStringLiteral("verbindungen"), verbindungsliste},
    };
    return QJsonDocument(wurzel).toJson(QJsonDocument::Indented);
}

Ergebnis<Simulationszustand> Simulationszustand::ausJson(const QByteArray& json)
{
    Simulationszustand zustand;
    // Empty or whitespace-only content gives the default state: no entries, no connections,
    // naechsterHandle 1.
    if (json.trimmed().isEmpty())
        return zustand; // a file just created with touch

    QJsonParseError fehler;
    const QJsonDocument dokument = QJsonDocument::fromJson(json, &fehler);
    // The message names the parser's error and the byte offset where it occurred.
    if (fehler.error != QJsonParseError::NoError)
        return formatfehler(QStringLiteral("%1 an Stelle %2.").arg(fehler.errorString()).arg(fehler.offset));
    if (!dokument.isObject())
        return formatfehler(QStringLiteral("kein JSON-Objekt."));
    const QJsonObject wurzel = dokument.object();

    // A missing or non-integer format counts as damage; a different integer gets its own message
    // naming both formats.
    const auto format = ganzzahl(wurzel.value(QStringLiteral("format")));
    if (!format)
        return formatfehler(QStringLiteral("die Formatangabe fehlt."));
    if (*format != Format)
        return Fehler{fehlernr::Waehlverbindung,
                      QStringLiteral("Die Simulationsdatei hat das Format %1; diese Version kennt nur Format %2.")
                          .arg(*format)
                          .arg(Format)};

    // Names seen so far, so a second entry with the same name is caught while reading.
    std::set<QString> namen;
    // A missing or non-array "eintraege" gives no entries; a non-object element becomes an empty
    // object whose empty name then goes to pruefeEintragsname.
    for (const QJsonValue& wert : wurzel.value(QStringLiteral("eintraege")).toArray()) {
        const QJsonObject o = wert.toObject();
        SimulierterEintrag e;
        e.name = o.value(QStringLiteral("name")).toString();
        if (const Erfolg gueltig = pruefeEintragsname(e.name); !gueltig)
            return formatfehler(gueltig.fehler().beschreibung);
        if (!namen.insert(e.name).second)
            return formatfehler(QStringLiteral("der Eintrag „%1“ steht doppelt darin.").arg(e.name));
        // The phone-book fields are optional: a missing or non-integer country code becomes 0,
        // missing strings empty, a missing flag false.
        e.eigenschaften.landeskennzahl =
            static_cast<long>(ganzzahl(o.value(QStringLiteral("landeskennzahl"))).value_or(0));
        e.eigenschaften.vorwahl = o.value(QStringLiteral("vorwahl")).toString();
        e.eigenschaften.rufnummer = o.value(QStringLiteral("rufnummer")).toString();
        e.eigenschaften.landUndVorwahlVerwenden = o.value(QStringLiteral("landUndVorwahl")).toBool();
        zustand.eintraege.push_back(std::move(e));
    }
    // Restores the sorted-by-name order that eintragAnlegen's lower_bound relies on, whatever
    // order the file lists them in.
    std::sort(zustand.eintraege.begin(), zustand.eintraege.end(),
              [](const SimulierterEintrag& a, const SimulierterEintrag& b) { return a.name < b.name; });
    // The default entry is taken as it stands and not checked against the entries.
    zustand.standardeintrag = wurzel.value(QStringLiteral("standardeintrag")).toString();
    zustand.lan = wurzel.value(QStringLiteral("lan")).toBool();
    zustand.traeger = wurzel.value(QStringLiteral("traeger")).toBool();

    // Example: connections with handles 2 and 5 and a stored naechsterHandle of 3 give max(3, 6) =
    // 6.
    std::int64_t groessterHandle = 0;
    for (const QJsonValue& wert : wurzel.value(QStringLiteral("verbindungen")).toArray()) {
        const QJsonObject o = wert.toObject();
        SimulierteVerbindung v;
        const auto handle = ganzzahl(o.value(QStringLiteral("handle")));
        const auto zustandszahl = ganzzahl(o.value(QStringLiteral("zustand")));
        const auto gesendet = ganzzahl(o.value(QStringLiteral("gesendet")));
        const auto empfangen = ganzzahl(o.value(QStringLiteral("empfangen")));
        v.eintrag = o.value(QStringLiteral("eintrag")).toString();
        // The handle must be a positive integer not used by a connection already read;
        // zustand.verbindung searches only those pushed so far.
        if (!handle || *handle <= 0 || zustand.verbindung(*handle))
            return formatfehler(QStringLiteral("eine Verbindung hat kein eindeutiges Handle."));
        // The message can use *handle because the check above already passed.
        if (v.eintrag.isEmpty() || !zustandszahl || !gesendet || !empfangen || *gesendet < 0 || *empfangen < 0)
            return formatfehler(QStringLiteral("die Verbindung %1 ist unvollständig.").arg(*handle));
        v.handle = *handle;
        // The state number is taken as it is, without checking it against known states.
        v.zustand = static_cast<long>(*zustandszahl);
        v.gesendet = *gesendet;
        v.empfangen = *empfangen;
        // The address is optional and stays empty when missing.
        v.ipAdresse = o.value(QStringLiteral("ipAdresse")).toString();
        groessterHandle = std::max(groessterHandle, v.handle);
        zustand.verbindungen.push_back(std::move(v));
    }
    // A hand-edited file may lag behind its own handles; never hand one out twice.
    zustand.naechsterHandle =
        std::max(ganzzahl(wurzel.value(QStringLiteral("naechsterHandle"))).value_or(1), groessterHandle + 1);
    return zustand;
}

} // namespace tarimon
