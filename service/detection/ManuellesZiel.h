// The logic of the dialog that starts a manual connection with a new target
// (frmVerbNeu): a name, the tariffs, and whether to keep the target for
// later. "Starten" checks the input, stores the target when asked to, and
// leaves the start of the connection to the caller.
#pragma once

#include "service/detection/Tarifwahl.h"

#include <optional>

namespace tarimon {

struct ManuellesZielentscheidung {
    QString name;  // trimmed; may be empty for an unsaved target
    QString tarif; // key of the chosen node while the tree is on, else empty
    bool baumAktiv = true;
    QString internettarif;
    bool gespeichert = false;
};

class ManuellesZiel {
public:
    enum class Schritt { Bleiben, NameFokussieren, NameMarkieren, BaumFokussieren, Schliessen };

    ManuellesZiel(Zielumgebung& umgebung, const QString& dienstauswahl);

    static QString titel() { return QStringLiteral("Manuell starten mit neuem Verbindungsziel"); }
    // Refusal of the tray command when 30 manual targets exist already.
    static QString zuVieleZieleMeldung();

    const QString& name() const { return m_name; }
    void nameSetzen(const QString& name);
    bool speichern() const { return m_speichern; }
    void speichernSetzen(bool an) { m_speichern = an; }
    Tarifwahl& tarifwahl() { return m_tarifwahl; }
    // As in the ISDN dialog: the tree goes off for a tariff with the telephone
    // charges, and an empty name gets the tariff's first word.
    void internettarifWaehlen(const QString& eintrag);

    Schritt starten();

    // Set once "Starten" succeeded; nothing after "Abbrechen".
    const std::optional<ManuellesZielentscheidung>& entscheidung() const { return m_entscheidung; }

private:
    Zielumgebung& m_umgebung;
    Tarifwahl m_tarifwahl;
    QString m_name;
    bool m_speichern = true;
    std::optional<ManuellesZielentscheidung> m_entscheidung;
};

} // namespace tarimon
