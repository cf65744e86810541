// The measures of the maintenance window: repair the connection databases,
// switch modem watching off, reset the connection targets, reset all
// settings. Each measure runs once per run (the repair as often as the user
// likes), and only while this tool holds the service's lock, so that a
// service started meanwhile neither reads a half-changed store nor writes
// into a file being repaired. The settings measures touch the sections
// without user prefix only.
#pragma once

#include "maintenance/Dienstsperre.h"
#include "maintenance/Notdiensttexte.h"
#include "maintenance/Reparatur.h"

#include <QStringList>

#include <chrono>

namespace tarimon::notdienst {

enum class Massnahme { Reparieren, ModemAus, ZieleZuruecksetzen, AllesZuruecksetzen };
// As the window shows them, from top to bottom.
inline constexpr Massnahme Massnahmen[] = {Massnahme::Reparieren, Massnahme::ModemAus, Massnahme::ZieleZuruecksetzen,
                                           Massnahme::AllesZuruecksetzen};

struct Wartungsumgebung {
    Dialoge& dialoge;
    Einstellungen& einstellungen; // without user prefix
    const Dienstsperre& sperre;
    QString benutzerdatei; // "TRBenutzer.dat" in the shared data folder
    Reparaturfunktion reparieren = {};
    // How long "/REPAIRDBS" waits for the service that started it to end:
    // it writes its log-off time and its backup first.
    std::chrono::milliseconds dienstende = std::chrono::seconds(10);
};

class Wartung {
public:
    // "/REPAIRDBS" anywhere in the command line, in any case.
    static bool nurReparieren(const QStringList& argumente);

    // The group of the measure in the window: its title, button and information.
    static texte::Gruppe beschriftung(Massnahme massnahme);

    explicit Wartung(Wartungsumgebung umgebung);

    // Whether the measure's button is enabled.
    bool verfuegbar(Massnahme massnahme) const;
    // Carries the measure out (asking first where it deletes); true when it
    // was done, false when the user declined, the service runs again or the
    // repair failed.
    bool ausfuehren(Massnahme massnahme);
    // The repair without window: waits for the service to end, then repairs
    // and tells the outcome. True when every file found was repaired.
    bool reparaturAufruf();
    // The last words on leaving.
    void beenden();

private:
    bool reparieren(bool befehlszeile);
    void modemAus();
    void zieleZuruecksetzen();
    void allesZuruecksetzen();

    Wartungsumgebung m_umgebung;
    bool m_modem = true;
    bool m_ziele = true;
    bool m_alles = true;
};

} // namespace tarimon::notdienst
