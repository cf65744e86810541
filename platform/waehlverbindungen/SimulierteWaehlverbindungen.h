// Dial-up networking simulated through the state file that tarimon-sim
// drives; every call looks at the file again, so changes show at once.
// Also offers the operations tarimon-sim needs to change the simulation.
#pragma once

#include "platform/waehlverbindungen/Simulationsdatei.h"
#include "platform/waehlverbindungen/Waehlverbindungen.h"

namespace tarimon {

class SimulierteWaehlverbindungen : public Waehlverbindungen {
public:
    // Where the simulation lives unless told otherwise: $TARIMON_SIMULATION
    // (an absolute path), else $XDG_STATE_HOME/tarimon/waehlsimulation.json
    // (XDG_STATE_HOME defaulting to ~/.local/state). The one place that knows
    // this path, to be replaced by the folders port.
    static QString standardZustandsdatei();

    explicit SimulierteWaehlverbindungen(QString zustandsdatei);

    const QString& zustandsdatei() const { return m_datei.pfad(); }

    Ergebnis<std::vector<Waehlverbindung>> verbindungen() override;
    Ergebnis<long> verbindungszustand(Verbindungshandle handle) override;
    Erfolg auflegen(Verbindungshandle handle) override;
    Ergebnis<QStringList> eintraege() override;
    Ergebnis<Eintragseigenschaften> eintragseigenschaften(const QString& eintrag) override;
    Ergebnis<QString> ipAdresse(Verbindungshandle handle) override;
    Ergebnis<Verbindungsstatistik> statistik(Verbindungshandle handle) override;
    // Dialling succeeds at once: the entry appears as a connected connection.
    Erfolg waehlen(const QString& eintrag) override;
    // Dials the entry marked as default, or the only entry there is.
    Erfolg waehlenStandard() override;
    // True while a connection is connected or the LAN switch is on.
    bool internetVerbunden() override;

    // Driving the simulation (tarimon-sim).
    Ergebnis<Simulationszustand> zustand();
    // The entry waehlenStandard() dials: the marked default or the only entry.
    Ergebnis<QString> standardeintrag();
    Erfolg eintragAnlegen(const QString& name, const Eintragseigenschaften& eigenschaften, bool alsStandard);
    // Refused while the entry is connected, as the phone book does.
    Erfolg eintragLoeschen(const QString& name);
    // Dials and puts the new connection into the given state; its handle.
    Ergebnis<Verbindungshandle> verbinden(const QString& eintrag, long zustand);
    Erfolg datenHinzufuegen(Verbindungshandle handle, std::int64_t gesendet, std::int64_t empfangen);
    Erfolg zustandSetzen(Verbindungshandle handle, long zustand);
    Erfolg lanSetzen(bool verbunden);
    // The carrier-detect line of the simulated modem (read by the modem
    // line's simulation backend).
    Erfolg traegerSetzen(bool vorhanden);

private:
    Simulationsdatei m_datei;
};

} // namespace tarimon
