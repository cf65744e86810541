// Connection detection as the counter service joins it: built anew for the
// logged-in user on the service's tariff tree at every start-up, it runs the
// dial-up watcher's ticks, the ISDN monitor and its calls, manual starts and
// the tray's target commands, and hands connections to the recording.
// Unattended runs answer its first-contact dialogs from an answer file.
#pragma once

#include "service/core/Benutzereinstellungen.h"
#include "service/core/Dienststand.h"
#include "service/core/bausteine/Erkennungsbaustein.h"
#include "service/detection/Antwortdatei.h"
#include "service/detection/Aufzeichnungsstart.h"
#include "service/detection/DatenbankErkennungsdaten.h"
#include "service/detection/Dienstfenster.h"
#include "service/detection/Erkennung.h"
#include "service/detection/IsdnAnrufe.h"
#include "service/detection/IsdnMonitor.h"
#include "service/detection/Isdnfenster.h"
#include "service/detection/Modemteil.h"
#include "service/detection/gui/QtErkennungsfenster.h"
#include "service/tariffs/Tarifdienst.h"

#include <QObject>

#include <memory>

namespace tarimon {

class Dialoge;
class Uhr;
class Waehlverbindungen;

class Erkennungsdienst final : public Erkennungsbaustein {
public:
    Erkennungsdienst(Benutzereinstellungen& einstellungen, Dienststand& stand, tarife::Tarifdienst& tarife,
                     Aufzeichnungsstart& aufzeichnung, Waehlverbindungen* waehl, const Uhr& uhr, Dialoge& dialoge);
    ~Erkennungsdienst() override;

    // The service window whose tray, watcher timer and ISDN monitor program
    // detection uses; before its start-up runs.
    void anschliessen(Dienstfenster& fenster, Isdnfenster& isdnfenster);
    // Unattended runs: the first-contact dialogs take their answers from
    // this file instead of asking.
    void antwortdateiVerwenden(Antwortdatei antworten);
    // The modem part of each watcher tick.
    void modemteilSetzen(Modemteil& teil) { m_modemteil = &teil; }
    // The premium-rate check that sees every monitor text first.
    void dialerpruefungSetzen(IsdnAnrufe::Dialerpruefung pruefung) { m_dialerpruefung = std::move(pruefung); }

    void erkennungAufbauen() override;
    void telefonbuchAuslesen() override;
    void manuelleVerbindungStarten(const QString& ziel) override;
    void neuesZielStarten() override;
    void dfueEintragWaehlen(const QString& eintrag) override;
    void ueberwachungsTick() override;
    void ueberwachungFortsetzen() override;
    int isdnMonitorStarten(int checkIsdnCapi) override;
    void isdnMonitorBeenden() override;
    void isdnText(const QString& text) override;
    bool erkennungBeschaeftigt() const override;
    void datenbankkennwortUebernehmen() override;

private:
    IsdnMonitor& isdnMonitor();

    Benutzereinstellungen& m_einstellungen;
    Dienststand& m_stand;
    tarife::Tarifdienst& m_tarife;
    Aufzeichnungsstart& m_aufzeichnung;
    Waehlverbindungen* m_waehl;
    const Uhr& m_uhr;
    Dialoge& m_dialoge;
    Dienstfenster* m_fenster = nullptr;
    Isdnfenster* m_isdnfenster = nullptr;
    Modemteil* m_modemteil = nullptr;
    IsdnAnrufe::Dialerpruefung m_dialerpruefung;
    QtErkennungsfenster m_erkennungsfenster;
    std::unique_ptr<Antwortfenster> m_antwortfenster; // unattended: answers from a file
    // What detection reads from the tariff and connection databases; made
    // anew for each user at start-up.
    std::unique_ptr<DatenbankErkennungsdaten> m_daten;
    std::unique_ptr<Erkennung> m_erkennung;
    std::unique_ptr<IsdnMonitor> m_isdnMonitor;
    std::unique_ptr<IsdnAnrufe> m_isdnAnrufe; // with the detection it works for
    // The last monitor text that came before the detection existed: the
    // monitor sends a line state only once, so it is handled when the
    // detection is there.
    QString m_isdnTextVorErkennung;
    // Deferred calls die with this object.
    QObject m_takt;
};

} // namespace tarimon
