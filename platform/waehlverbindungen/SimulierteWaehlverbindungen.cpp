// Simulated dial-up networking: every operation reads or changes the shared
// state file through Simulationsdatei.
#include "platform/waehlverbindungen/SimulierteWaehlverbindungen.h"

#include "common/Fehler.h"
#include "platform/waehlverbindungen/Eintragsname.h"
#include "platform/waehlverbindungen/Waehlzustand.h"

#include <QDir>

#include <algorithm>
#include <limits>

namespace tarimon {

namespace {

// Every error of this backend carries fehlernr::Waehlverbindung.
Fehler simfehler(const QString& text)
{
    return Fehler{fehlernr::Waehlverbindung, text};
}

Fehler eintragFehlt(const QString& name)
{
    return simfehler(QStringLiteral("Den DFÜ-Eintrag „%1“ gibt es nicht.").arg(name));
}

Fehler verbindungFehlt(Verbindungshandle handle)
{
    return simfehler(QStringLiteral("Die DFÜ-Verbindung %1 besteht nicht (mehr).").arg(handle));
}

// The running connection with this handle, as the file has it now.
Ergebnis<SimulierteVerbindung> laufendeVerbindung(Simulationsdatei& datei, Verbindungshandle handle)
{
    // Goes through lesen, so an unchanged file is not parsed again; returns a copy, so the caller
    // keeps nothing pointing into the temporary state.
    const Ergebnis<Simulationszustand> z = datei.lesen();
    if (!z)
        return z.fehler();
    const SimulierteVerbindung* v = z->verbindung(handle);
    if (!v)
        return verbindungFehlt(handle);
    return *v;
}

// Addresses from the documentation range 192.0.2.0/24, which no real
// network uses, so a simulated address can never be mistaken for one.
QString simulierteAdresse(Verbindungshandle handle)
{
    // Handles are at least 1 because naechsterHandle starts at 1 and ausJson keeps it above every
    // stored handle; handle 1 gives .1, 254 gives .254 and 255 wraps back to .1, so .0 and .255
    // are never used.
    return QStringLiteral("192.0.2.%1").arg((handle - 1) % 254 + 1);
}

} // namespace

QString SimulierteWaehlverbindungen::standardZustandsdatei()
{
    // Only absolute paths count, as for every folder of the programs: the
    // service and tarimon-sim run in different working folders and must
    // still meet in the same file. (XDG also calls relative values invalid.)
    const QString ausdruecklich = qEnvironmentVariable("TARIMON_SIMULATION");
    // A relative or empty value is ignored without an error, and the XDG location is used instead.
    if (!ausdruecklich.isEmpty() && QDir::isAbsolutePath(ausdruecklich))
        return ausdruecklich;
    QString zustand = qEnvironmentVariable("XDG_STATE_HOME");
    // With XDG_STATE_HOME unset, the result is ~/.local/state/tarimon/waehlsimulation.json.
    if (zustand.isEmpty() || QDir::isRelativePath(zustand))
        zustand = QDir::homePath() + QStringLiteral("/.local/state");
    return zustand + QStringLiteral("/tarimon/waehlsimulation.json");
}

// Only stores the path; the file is first touched by the first call, and a file that is still
// missing reads as the empty state.
SimulierteWaehlverbindungen::SimulierteWaehlverbindungen(QString zustandsdatei) : m_datei(std::move(zustandsdatei))
{
}

Ergebnis<Simulationszustand> SimulierteWaehlverbindungen::zustand()
{
    return m_datei.lesen();
}

Ergebnis<std::vector<Waehlverbindung>> SimulierteWaehlverbindungen::verbindungen()
{
    // The list keeps the file's order, which is the order of dialling.
    const Ergebnis<Simulationszustand> z = m_datei.lesen();
    if (!z)
        return z.fehler();
    std::vector<Waehlverbindung> liste;
    for (const SimulierteVerbindung& v : z->verbindungen)
        liste.push_back({v.handle, v.eintrag});
    return liste;
}

Ergebnis<long> SimulierteWaehlverbindungen::verbindungszustand(Verbindungshandle handle)
{
    const Ergebnis<Simulationszustand> z = m_datei.lesen();
    if (!z)
        return z.fehler();
    const SimulierteVerbindung* v = z->verbindung(handle);
    // An unknown handle is not an error here but reads as Getrennt, unlike ipAdresse and
    // statistik, which report it as missing.
    return v ? v->zustand : waehlzustand::Getrennt;
}

Erfolg SimulierteWaehlverbindungen::auflegen(Verbindungshandle handle)
{
    // Hanging up an unknown handle removes nothing; aendern then finds the state unchanged and
    // writes nothing.
    return m_datei.aendern([handle](Simulationszustand& z) -> Erfolg {
        std::erase_if(z.verbindungen, [handle](const SimulierteVerbindung& v) { return v.handle == handle; });
        return {};
    });
}

Ergebnis<QStringList> SimulierteWaehlverbindungen::eintraege()
{
    const Ergebnis<Simulationszustand> z = m_datei.lesen();
    if (!z)
        return z.fehler();
    QStringList namen;
    // The names come out sorted, since eintraege is kept in name order.
    for (const SimulierterEintrag& e : z->eintraege)
        namen << e.name;
    return namen;
}

Ergebnis<Eintragseigenschaften> SimulierteWaehlverbindungen::eintragseigenschaften(const QString& eintrag)
{
    // An invalid name is refused before the file is read at all.
    if (const Erfolg name = pruefeEintragsname(eintrag); !name)
        return name.fehler();
    const Ergebnis<Simulationszustand> z = m_datei.lesen();
    if (!z)
        return z.fehler();
    const SimulierterEintrag* e = z->eintrag(eintrag);
    if (!e)
        return eintragFehlt(eintrag);
    return e->eigenschaften;
}

Ergebnis<QString> SimulierteWaehlverbindungen::ipAdresse(Verbindungshandle handle)
{
    const Ergebnis<SimulierteVerbindung> v = laufendeVerbindung(m_datei, handle);
    if (!v)
        return v.fehler();
    // Only a connection in the Verbunden state reports its address; one put into another state by
    // verbinden still has an address stored but gets this error.
    if (v->zustand != waehlzustand::Verbunden || v->ipAdresse.isEmpty())
        return simfehler(
            QStringLiteral("Die IP-Adresse der DFÜ-Verbindung „%1“ ist noch nicht bekannt.").arg(v->eintrag));
    return v->ipAdresse;
}

Ergebnis<Verbindungsstatistik> SimulierteWaehlverbindungen::statistik(Verbindungshandle handle)
{
    const Ergebnis<SimulierteVerbindung> v = laufendeVerbindung(m_datei, handle);
    if (!v)
        return v.fehler();
    return Verbindungsstatistik{v->gesendet, v->empfangen};
}

Erfolg SimulierteWaehlverbindungen::waehlen(const QString& eintrag)
{
    // Dialling is verbinden straight into Verbunden; the new handle is dropped.
    const Ergebnis<Verbindungshandle> handle = verbinden(eintrag, waehlzustand::Verbunden);
    if (!handle)
        return handle.fehler();
    return {};
}

Ergebnis<QString> SimulierteWaehlverbindungen::standardeintrag()
{
    const Ergebnis<Simulationszustand> z = m_datei.lesen();
    if (!z)
        return z.fehler();
    // A marked default wins; otherwise exactly one entry is used, and zero or several entries give
    // the error below.
    if (!z->standardeintrag.isEmpty())
        return z->standardeintrag;
    if (z->eintraege.size() == 1)
        return z->eintraege.front().name;
    return simfehler(QStringLiteral("Es ist keine Standard-DFÜ-Verbindung festgelegt."));
}

Erfolg SimulierteWaehlverbindungen::waehlenStandard()
{
    const Ergebnis<QString> eintrag = standardeintrag();
    if (!eintrag)
        return eintrag.fehler();
    return waehlen(*eintrag);
}

bool SimulierteWaehlverbindungen::internetVerbunden()
{
    // A state file that cannot be read counts as having no Internet.
    const Ergebnis<Simulationszustand> z = m_datei.lesen();
    if (!z)
        return false;
    return z->lan || std::any_of(z->verbindungen.begin(), z->verbindungen.end(),
                                 [](const SimulierteVerbindung& v) { return v.zustand == waehlzustand::Verbunden; });
}

Erfolg SimulierteWaehlverbindungen::eintragAnlegen(const QString& name, const Eintragseigenschaften& eigenschaften,
                                                   bool alsStandard)
{
    // The name is checked before the lock is taken, so an invalid name never creates folders or
    // the lock file.
    if (const Erfolg gueltig = pruefeEintragsname(name); !gueltig)
        return gueltig;
    return m_datei.aendern([&](Simulationszustand& z) -> Erfolg {
        // The duplicate check runs inside aendern's locked read-modify-write, so two callers
        // creating the same name cannot both succeed.
        if (z.eintrag(name))
            return simfehler(QStringLiteral("Den DFÜ-Eintrag „%1“ gibt es bereits.").arg(name));
        // Inserting at the lower bound keeps eintraege sorted: with A and C present, B goes in
        // before C.
        const auto stelle = std::lower_bound(z.eintraege.begin(), z.eintraege.end(), name,
                                             [](const SimulierterEintrag& e, const QString& n) { return e.name < n; });
        z.eintraege.insert(stelle, SimulierterEintrag{name, eigenschaften});
        if (alsStandard)
            z.standardeintrag = name;
        return {};
    });
}

Erfolg SimulierteWaehlverbindungen::eintragLoeschen(const QString& name)
{
    return m_datei.aendern([&](Simulationszustand& z) -> Erfolg {
        if (!z.eintrag(name))
            return eintragFehlt(name);
        // Any connection to the entry blocks deletion, whatever its state.
        if (z.verbindungZu(name))
            return simfehler(
                QStringLiteral("Der DFÜ-Eintrag „%1“ ist gerade verbunden und kann nicht gelöscht werden.").arg(name));
        std::erase_if(z.eintraege, [&](const SimulierterEintrag& e) { return e.name == name; });
        // Clearing a default that pointed here lets standardeintrag fall back to the single-entry
        // rule.
        if (z.standardeintrag == name)
            z.standardeintrag.clear();
        return {};
    });
}

Ergebnis<Verbindungshandle> SimulierteWaehlverbindungen::verbinden(const QString& eintrag, long zustand)
{
    if (const Erfolg gueltig = pruefeEintragsname(eintrag); !gueltig)
        return gueltig.fehler();
    // Set inside the lambda; it is returned only when aendern succeeded, so a failed write never
    // hands out a handle.
    Verbindungshandle neu = 0;
    const Erfolg e = m_datei.aendern([&](Simulationszustand& z) -> Erfolg {
        if (!z.eintrag(eintrag))
            return eintragFehlt(eintrag);
        if (z.verbindungZu(eintrag))
            return simfehler(QStringLiteral("Mit „%1“ besteht bereits eine Verbindung.").arg(eintrag));
        // Post-increment: with naechsterHandle 3 the call gets 3 and the file then holds 4;
        // nothing is stored if the write fails.
        neu = z.naechsterHandle++;
        // A new connection starts with zero bytes each way and an address derived from its handle.
        z.verbindungen.push_back(SimulierteVerbindung{neu, eintrag, zustand, 0, 0, simulierteAdresse(neu)});
        return {};
    });
    if (!e)
        return e.fehler();
    return neu;
}

Erfolg SimulierteWaehlverbindungen::datenHinzufuegen(Verbindungshandle handle, std::int64_t gesendet,
                                                     std::int64_t empfangen)
{
    // Negative amounts are refused before the lock is taken.
    if (gesendet < 0 || empfangen < 0)
        return simfehler(QStringLiteral("Datenmengen können nur hinzukommen, nicht abgezogen werden."));
    return m_datei.aendern([&](Simulationszustand& z) -> Erfolg {
        SimulierteVerbindung* v = z.verbindung(handle);
        if (!v)
            return verbindungFehlt(handle);
        constexpr std::int64_t Hoechstens = std::numeric_limits<std::int64_t>::max();
        // Written as subtraction so the check itself cannot overflow: with v->gesendet at max-10,
        // adding 11 is refused, and neither counter changes.
        if (gesendet > Hoechstens - v->gesendet || empfangen > Hoechstens - v->empfangen)
            return simfehler(QStringLiteral("So viele Bytes kann die Verbindung nicht zählen."));
        v->gesendet += gesendet;
        v->empfangen += empfangen;
        return {};
    });
}

Erfolg SimulierteWaehlverbindungen::zustandSetzen(Verbindungshandle handle, long zustand)
{
    return m_datei.aendern([&](Simulationszustand& z) -> Erfolg {
        SimulierteVerbindung* v = z.verbindung(handle);
        if (!v)
            return verbindungFehlt(handle);
        // The state number is stored without checking it against known states.
        v->zustand = zustand;
        return {};
    });
}

Erfolg SimulierteWaehlverbindungen::lanSetzen(bool verbunden)
{
    return m_datei.aendern([verbunden](Simulationszustand& z) -> Erfolg {
        // Setting the value it already has makes no write, because aendern compares the old and
        // new states.
        z.lan = verbunden;
        return {};
    });
}

Erfolg SimulierteWaehlverbindungen::traegerSetzen(bool vorhanden)
{
    return m_datei.aendern([vorhanden](Simulationszustand& z) -> Erfolg {
        z.traeger = vorhanden;
        return {};
    });
}

} // namespace tarimon
