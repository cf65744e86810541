// The state file shared by tarimon-sim and the service: atomic replacement
// (no reader sees half a file), changes under an exclusive lock (no writer
// loses another's change), re-parsed only when the file changed.
#pragma once

#include "common/Ergebnis.h"
#include "platform/waehlverbindungen/Simulationszustand.h"

#include <functional>
#include <optional>

namespace tarimon {

class Simulationsdatei {
public:
    explicit Simulationsdatei(QString pfad);

    const QString& pfad() const { return m_pfad; }

    // The current state; a file that does not exist yet is the empty state.
    Ergebnis<Simulationszustand> lesen();

    // Applies aenderung to the current state and stores the result. When
    // aenderung returns an error nothing is written and that error is returned.
    // Missing folders are created (0700), the file is private to the user (0600).
    Erfolg aendern(const std::function<Erfolg(Simulationszustand&)>& aenderung);

private:
    // What identifies one version of the file on disk.
    struct Stand {
        bool vorhanden = false;
        unsigned long long geraet = 0, inode = 0;
        long long groesse = 0, geaendertNs = 0;
        bool operator==(const Stand&) const = default;
    };

    Ergebnis<Stand> standErmitteln() const;
    Erfolg schreiben(const Simulationszustand& zustand);

    QString m_pfad;
    std::optional<Stand> m_gelesenerStand;
    Simulationszustand m_gelesen;
};

} // namespace tarimon
