// The composition root of the counter service: it creates one object per
// subsystem (database, tariffs, detection, recording, and the do-nothing
// stand-ins of those still to come), hands the service window their hooks as
// Dienstbausteine, and forwards what the live recording asks of the service
// (Dienstanbindung) to the service window. It holds no subsystem logic and
// no subsystem state; the service's shared state is the Dienststand it owns.
#pragma once

#include "service/app/Platzhalterbausteine.h"
#include "service/budgets/Budgets.h"
#include "service/budgets/gui/frmBudgetAbschluss.h"
#include "service/budgets/gui/frmErinnerung.h"
#include "service/core/Benutzereinstellungen.h"
#include "service/core/Dienstbausteine.h"
#include "service/core/Dienststand.h"
#include "service/database/gui/Datenbankpflege.h"
#include "service/detection/Antwortdatei.h"
#include "service/detection/gui/Erkennungsdienst.h"
#include "service/dialer/Dialerwarnung.h"
#include "service/dialer/gui/frmDialerWarnfenster.h"
#include "service/modem/Modemueberwachung.h"
#include "service/modem/Modemwaechter.h"
#include "service/modem/gui/frmModemVerbErkannt.h"

#include "service/recording/Dienstanbindung.h"
#include "service/recording/gui/Aufzeichnungsdienst.h"
#include "service/tariffs/Tarifdienst.h"
#include "service/users/Benutzerverwaltung.h"
#include "service/users/gui/frmAnmelden.h"
#include <memory>

namespace tarimon {

class Dialoge;
class Einstellungsspeicher;
class Uhr;
class Waehlverbindungen;
class frmStart;

class Dienstverbund final : public Dienstanbindung {
public:
    // The desktop's ports a recording plays sounds, watches windows, sends
    // keep-alive echoes and shuts the computer down through.
    struct Desktop {
        Klang& klang;
        Fensterwelt& fensterwelt;
        Echo& echo;
        Ausschalten& ausschalten;
        Desktopmeldungen& desktopmeldungen;
    };

    Dienstverbund(Einstellungsspeicher& speicher, const Uhr& uhr, Dialoge& dialoge, Waehlverbindungen* waehl,
                  Desktop desktop);
    ~Dienstverbund() override;
    Dienstverbund(const Dienstverbund&) = delete;
    Dienstverbund& operator=(const Dienstverbund&) = delete;

    Dienststand& stand() { return m_stand; }
    Dienstbausteine bausteine();
    // The service window whose tray, timers and endpoints the subsystems
    // use; before its start-up runs.
    void anschliessen(frmStart& fenster);
    // Unattended runs: the first-contact dialogs take their answers from
    // this file instead of asking.
    void antwortdateiVerwenden(Antwortdatei antworten)
    {
        m_budgetfenster.antwortdateiVerwenden(antworten);
        m_erkennung.antwortdateiVerwenden(std::move(antworten));
    }

    // Dienstanbindung: what the live recording asks of the service window.
    void anTRAppSenden(const QString& befehl, const QString& parameter) override;
    bool trAppBereit() override;
    void trAppNachVorn() override;
    bool trAppStarten() override;
    bool autoBeendenSchalter() override;
    bool programmStarten(const QString& programm, const QStringList& argumente) override;
    qint64 linkernummer() override;
    QString gewaehlterTarif() override { return m_tarife.gewaehlterTarif(); }
    void aufzeichnungBeginnt(const QString& internettarif) override;
    bool datenbankNeuAnlegen() override;
    void ueberwachungFortsetzen() override
    {
        m_erinnerungen.aufzeichnungEndet();
        m_erkennung.ueberwachungFortsetzen();
    }
    void dienstBeenden() override;

private:
    Dienststand m_stand;
    Benutzereinstellungen m_einstellungen;
    frmStart* m_fenster = nullptr;

    budgets::QtBudgetfenster m_budgetfenster;
    budgets::Budgets m_budgets;
    budgets::QtErinnerungsanzeige m_erinnerungsanzeige;
    budgets::Erinnerungen m_erinnerungen;
    Bewertungstermin m_online;
    // The serial line, or the simulation beside the simulated dial-up networking.
    std::unique_ptr<Modemleitung> m_modemleitung;
    Modemueberwachung m_modem;
    Modemzielfenster m_modemabfrage;
    Modemwaechter m_modemwaechter;
    QtDialerwarnfenster m_dialerfenster;
    Dialerwarnung m_dialer;

    datenbank::Datenbankpflege m_datenbank;
    benutzer::QtAnmeldefenster m_anmeldefenster;
    benutzer::Benutzerverwaltung m_benutzer;
    tarife::Tarifdienst m_tarife;
    Aufzeichnungsdienst m_aufzeichnung;
    Erkennungsdienst m_erkennung;
};

} // namespace tarimon
