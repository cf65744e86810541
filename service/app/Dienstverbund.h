// The subsystems of the counter service joined behind the start-up's and the
// service window's hook points: each override hands the call to the
// subsystem that owns it. A hook without override still does nothing.
// Connection detection joins here, and so does the live recording through
// aufzeichnungOeffnen(), which until the counter window exists only notes
// the hand-over.
#pragma once

#include "service/core/Dienstbausteine.h"
#include "service/detection/Aufzeichnungsstart.h"
#include "service/detection/Erkennung.h"
#include "service/detection/Erkennungsdaten.h"
#include "service/detection/gui/QtErkennungsfenster.h"
#include "service/tariffs/TarifdatenImSpeicher.h"

#include <memory>

namespace tarimon {

class Dialoge;
class Einstellungen;
class Einstellungsspeicher;
class Uhr;
class Waehlverbindungen;
class frmStart;

class Dienstverbund : public Dienstbausteine, public Aufzeichnungsstart {
public:
    Dienstverbund(Einstellungsspeicher& speicher, const Uhr& uhr, Dialoge& dialoge, Waehlverbindungen* waehl);
    ~Dienstverbund() override;
    Dienstverbund(const Dienstverbund&) = delete;
    Dienstverbund& operator=(const Dienstverbund&) = delete;

    // The service window whose tray, timers and records the subsystems use;
    // before its start-up runs.
    void anschliessen(frmStart& fenster);

    // Dienstbausteine
    Erfolg alteVersionUpgraden(const QString& version) override;
    void tarifbaumFuellen() override;
    QString gewaehlterTarif() const override;
    bool tarifbaumHatKnoten() const override;
    void tarifbaumNeuAufbauen() override;
    void telefonbuchAuslesen(Dienstzustand& zustand) override;
    void manuelleVerbindungStarten(const QString& ziel) override;
    void ueberwachungsTick(Prozesskontext& kontext, Verbindungskontext& verbindung, Dienstzustand& zustand) override;

    // Aufzeichnungsstart: the join point of the live recording. Until the
    // counter window exists the hand-over is written to stderr, and the
    // watcher leaves the connection alone until it ends.
    bool aufzeichnungOeffnen(const Aufzeichnungsuebergabe& uebergabe, Verbindungskontext& verbindung) override;

private:
    // The settings of the user the service window runs for, anew after a
    // log-off and restart.
    Einstellungen& einstellungen();
    tarife::Tarifbaum::Einstellungen baumeinstellungen();

    Einstellungsspeicher& m_speicher;
    const Uhr& m_uhr;
    Dialoge& m_dialoge;
    Waehlverbindungen* m_waehl;
    frmStart* m_fenster = nullptr;
    // Hook defaults: answer as a missing tariff and connection database,
    // until the database layer provides them.
    Erkennungsdaten m_erkennungsdaten;
    // The tariff tree's data source until the one over the connection
    // database exists: the built-in carriers only.
    tarife::TarifdatenImSpeicher m_tarifdaten;
    QtErkennungsfenster m_erkennungsfenster;
    std::unique_ptr<Einstellungen> m_einstellungen;
    QString m_einstellungenFuer;
    std::unique_ptr<tarife::Tarifbaum> m_dienstbaum;
    std::unique_ptr<Erkennung> m_erkennung;
};

} // namespace tarimon
