// The simulated dial-up world (entries, connections with state and byte
// counts, LAN switch) and its JSON form, format 1. Unknown formats and
// damaged files are errors, so a newer file is never overwritten.
#pragma once

#include "common/Ergebnis.h"
#include "platform/waehlverbindungen/Waehlverbindungen.h"

#include <QByteArray>

#include <vector>

namespace tarimon {

struct SimulierterEintrag {
    QString name;
    Eintragseigenschaften eigenschaften;

    bool operator==(const SimulierterEintrag&) const = default;
};

struct SimulierteVerbindung {
    Verbindungshandle handle = 0;
    QString eintrag;
    long zustand = 0;
    std::int64_t gesendet = 0;
    std::int64_t empfangen = 0;
    QString ipAdresse; // reported only while the connection is connected

    bool operator==(const SimulierteVerbindung&) const = default;
};

struct Simulationszustand {
    static constexpr int Format = 1;

    std::vector<SimulierterEintrag> eintraege;      // sorted by name
    QString standardeintrag;                        // dialled by waehlenStandard(); may be empty
    bool lan = false;                               // a LAN connection to the Internet exists
    bool traeger = false;                           // the simulated modem reports a carrier
    Verbindungshandle naechsterHandle = 1;          // never reused, so an old handle never hits a new call
    std::vector<SimulierteVerbindung> verbindungen; // in the order they were dialled

    const SimulierterEintrag* eintrag(const QString& name) const;
    SimulierteVerbindung* verbindung(Verbindungshandle handle);
    const SimulierteVerbindung* verbindung(Verbindungshandle handle) const;
    SimulierteVerbindung* verbindungZu(const QString& eintrag);

    QByteArray alsJson() const;
    // Reads a file written by alsJson(); a damaged file or an unknown format
    // is an error naming what is wrong.
    static Ergebnis<Simulationszustand> ausJson(const QByteArray& json);

    bool operator==(const Simulationszustand&) const = default;
};

} // namespace tarimon
