// In-memory fake of the dial-up networking port: the same answers as the real
// backends for gone handles, unknown entries and addresses not yet known.
#include "tests/support/waehlverbindungen/FalscheWaehlverbindungen.h"

#include "common/Fehler.h"
#include "platform/waehlverbindungen/Eintragsname.h"
#include "platform/waehlverbindungen/Waehlzustand.h"

#include <algorithm>

namespace tarimon::test {

namespace {

Fehler verbindungFehlt(Verbindungshandle handle)
{
    // Shared by every operation that needs a live handle and finds none; %1 is the numeric handle.
    return Fehler{fehlernr::Waehlverbindung, QStringLiteral("Die DFÜ-Verbindung %1 besteht nicht (mehr).").arg(handle)};
}

} // namespace

void FalscheWaehlverbindungen::eintragHinzufuegen(const QString& name, const Eintragseigenschaften& eigenschaften)
{
    m_eintraege[name] = eigenschaften;
}

Verbindungshandle FalscheWaehlverbindungen::verbindungHinzufuegen(const QString& eintrag, long zustand)
{
    // Handles count up from 1 and are never reused, so a removed handle stays unknown.
    const Verbindungshandle handle = m_naechsterHandle++;
    m_verbindungen.push_back({handle, eintrag, zustand, {}, QStringLiteral("192.0.2.%1").arg(handle % 254 + 1)});
    return handle;
}

void FalscheWaehlverbindungen::zustandSetzen(Verbindungshandle handle, long zustand)
{
    // Setters do nothing for an unknown or removed handle, so a test may touch a connection the
    // code under test has already hung up.
    if (Verbindung* v = finden(handle))
        v->zustand = zustand;
}

void FalscheWaehlverbindungen::datenHinzufuegen(Verbindungshandle handle, std::int64_t gesendet, std::int64_t empfangen)
{
    if (Verbindung* v = finden(handle)) {
        // Counts add up across calls.
        v->statistik.gesendet += gesendet;
        v->statistik.empfangen += empfangen;
    }
}

void FalscheWaehlverbindungen::ipAdresseSetzen(Verbindungshandle handle, const QString& adresse)
{
    if (Verbindung* v = finden(handle))
        v->ipAdresse = adresse;
}

void FalscheWaehlverbindungen::verbindungEntfernen(Verbindungshandle handle)
{
    std::erase_if(m_verbindungen, [handle](const Verbindung& v) { return v.handle == handle; });
}

void FalscheWaehlverbindungen::fehlschlagenLassen(Operation operation, Fehler fehler)
{
    m_fehler[operation] = std::move(fehler);
}

FalscheWaehlverbindungen::Verbindung* FalscheWaehlverbindungen::finden(Verbindungshandle handle)
{
    // The pointer points into m_verbindungen and stays valid only until that vector is next
    // changed in size.
    for (Verbindung& v : m_verbindungen) {
        if (v.handle == handle)
            return &v;
    }
    return nullptr;
}

std::optional<Fehler> FalscheWaehlverbindungen::fehlerFuer(Operation operation) const
{
    const auto it = m_fehler.find(operation);
    if (it == m_fehler.end())
        return std::nullopt;
    return it->second;
}

Ergebnis<std::vector<Waehlverbindung>> FalscheWaehlverbindungen::verbindungen()
{
    if (auto f = fehlerFuer(Operation::Verbindungen))
        return *f;
    std::vector<Waehlverbindung> liste;
    for (const Verbindung& v : m_verbindungen)
        liste.push_back({v.handle, v.eintrag});
    return liste;
}

Ergebnis<long> FalscheWaehlverbindungen::verbindungszustand(Verbindungshandle handle)
{
    if (auto f = fehlerFuer(Operation::Verbindungszustand))
        return *f;
    const Verbindung* v = finden(handle);
    // An unknown handle is no error here: it reads as Getrennt, like a connection that has ended.
    return v ? v->zustand : waehlzustand::Getrennt;
}

Erfolg FalscheWaehlverbindungen::auflegen(Verbindungshandle handle)
{
    // The hang-up is recorded even when an injected error then fails it.
    m_aufgelegt.push_back(handle);
    if (auto f = fehlerFuer(Operation::Auflegen))
        return *f;
    // With auflegenTrenntSofort(false), the connection stays listed in its last state until the
    // test removes it.
    if (m_sofortGetrennt)
        verbindungEntfernen(handle);
    return {};
}

Ergebnis<QStringList> FalscheWaehlverbindungen::eintraege()
{
    if (auto f = fehlerFuer(Operation::Eintraege))
        return *f;
    QStringList namen;
    // Names come out in std::map order, sorted by QString comparison, not in the order they were
    // added.
    for (const auto& [name, eigenschaften] : m_eintraege)
        namen << name;
    return namen;
}

Ergebnis<Eintragseigenschaften> FalscheWaehlverbindungen::eintragseigenschaften(const QString& eintrag)
{
    if (auto f = fehlerFuer(Operation::Eintragseigenschaften))
        return *f;
    // The name is checked before the lookup, so an invalid name gives pruefeEintragsname's error
    // rather than "does not exist".
    if (const Erfolg name = pruefeEintragsname(eintrag); !name)
        return name.fehler();
    const auto it = m_eintraege.find(eintrag);
    if (it == m_eintraege.end())
        return Fehler{fehlernr::Waehlverbindung, QStringLiteral("Den DFÜ-Eintrag „%1“ gibt es nicht.").arg(eintrag)};
    return it->second;
}

Ergebnis<QString> FalscheWaehlverbindungen::ipAdresse(Verbindungshandle handle)
{
    if (auto f = fehlerFuer(Operation::IpAdresse))
        return *f;
    const Verbindung* v = finden(handle);
    if (!v)
        return verbindungFehlt(handle);
    // A connection that is not Verbunden, or whose address was set empty, gives a "not yet known"
    // error naming its entry.
    if (v->zustand != waehlzustand::Verbunden || v->ipAdresse.isEmpty())
        return Fehler{fehlernr::Waehlverbindung,
                      QStringLiteral("Die IP-Adresse der DFÜ-Verbindung „%1“ ist noch nicht bekannt.").arg(v->eintrag)};
    return v->ipAdresse;
}

Ergebnis<Verbindungsstatistik> FalscheWaehlverbindungen::statistik(Verbindungshandle handle)
{
    if (auto f = fehlerFuer(Operation::Statistik))
        return *f;
    const Verbindung* v = finden(handle);
    if (!v)
        return verbindungFehlt(handle);
    return v->statistik;
}

Erfolg FalscheWaehlverbindungen::waehlen(const QString& eintrag)
{
    // Unlike the other operations, an invalid name fails before the dial is recorded and before
    // any injected error.
    if (const Erfolg name = pruefeEintragsname(eintrag); !name)
        return name;
    // Recorded before the error and existence checks, so gewaehlt() also lists dials that then
    // failed.
    m_gewaehlt << eintrag;
    if (auto f = fehlerFuer(Operation::Waehlen))
        return *f;
    if (!m_eintraege.count(eintrag))
        return Fehler{fehlernr::Waehlverbindung, QStringLiteral("Den DFÜ-Eintrag „%1“ gibt es nicht.").arg(eintrag)};
    // Each successful dial adds a new handle in state Verbunden, even for an entry that is already
    // connected.
    if (m_sofortVerbunden)
        verbindungHinzufuegen(eintrag, waehlzustand::Verbunden);
    return {};
}

Erfolg FalscheWaehlverbindungen::waehlenStandard()
{
    // The empty string marks the default entry in gewaehlt(); an injected Waehlen error fails this
    // call too.
    m_gewaehlt << QString();
    if (auto f = fehlerFuer(Operation::Waehlen))
        return *f;
    if (m_standard.isEmpty())
        return Fehler{fehlernr::Waehlverbindung, QStringLiteral("Es ist keine Standard-DFÜ-Verbindung festgelegt.")};
    if (m_sofortVerbunden)
        verbindungHinzufuegen(m_standard, waehlzustand::Verbunden);
    return {};
}

bool FalscheWaehlverbindungen::internetVerbunden()
{
    // Online when LAN is set or any listed connection is Verbunden; injected errors do not affect
    // this.
    return m_lan || std::any_of(m_verbindungen.begin(), m_verbindungen.end(),
                                [](const Verbindung& v) { return v.zustand == waehlzustand::Verbunden; });
}

} // namespace tarimon::test
