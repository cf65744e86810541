// The ISDN call monitor without threads or windows: the start-up checks of
// the CAPI driver, the D-channel trace, the handling of each CAPI message,
// the once-a-second expiry, and the texts for the counter service. Every
// text goes to the Textsenke; a status text only when it changed.
// Not thread-safe: the owner calls everything from one thread.
#pragma once

#include "capi-monitor/CapiSchnittstelle.h"
#include "capi-monitor/DKanalDekoder.h"
#include "capi-monitor/Rufslottabelle.h"
#include "capi-monitor/Textsenke.h"
#include "capi-monitor/Treiberart.h"
#include "platform/ports/Uhr.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace tarimon::capi {

// The texts the counter service tells apart; it reacts to their beginnings.
namespace text {
inline constexpr const char* NichtInstalliert = "ERROR: CAPI nicht installiert!";
inline constexpr const char* NichtGeeignet = "ERROR: CAPI nicht geeignet";
inline constexpr const char* RegistrierungFehlerVorn = "ERROR: CAPI-Registrierung Fehlercode";
inline constexpr const char* TestOk = "OK";
inline constexpr const char* Ende = "TRCapi exit";
} // namespace text

// The title under which the counter service finds a running monitor.
inline constexpr const char* Fenstertitel = "TRCapi";

class CapiMonitor {
public:
    // Registration: message buffer, logical connections, B3 blocks, B3 block length.
    static constexpr unsigned MaxVerbindungen = 2;
    static constexpr unsigned MaxDatenbloecke = 1;
    static constexpr unsigned MaxBlocklaenge = 128;

    // `capi` null: the library could not be loaded. Layer 2 counts as active
    // from now on.
    CapiMonitor(CapiSchnittstelle* capi, const Uhr& uhr, Textsenke& senke);
    ~CapiMonitor();
    CapiMonitor(const CapiMonitor&) = delete;
    CapiMonitor& operator=(const CapiMonitor&) = delete;

    // Checks the driver, reports it ("CAPI: ..."), registers. Returns the
    // exit code when the program must end now: 1 after an error text, and
    // 1 after "OK" in test mode. Nothing: the monitor runs on.
    std::optional<int> starten(bool testmodus);
    // Switches the D-channel trace on for every controller in use. Call once
    // the worker waits for messages, so the confirmations are taken.
    void spurEinschalten();

    // One message fetched from CAPI: answered, and a trace frame decoded.
    void nachrichtBehandeln(const QByteArray& nachricht);
    // The one-second timer: ends (false) when the counter service is gone;
    // otherwise frees what ran out and sends the status if it changed.
    bool takt();

    // The close request of the counter service: says goodbye.
    void schliessen();
    // Switches the trace off (controllers N..1), waits a bounded time for
    // the confirmations and releases the registration. The worker thread
    // must have stopped. Safe to call more than once.
    void beenden();

    unsigned applId() const { return m_applId; }
    bool registriert() const { return m_registriert; }
    Treiberart treiberart() const { return m_art; }
    const Rufslottabelle& tabelle() const { return m_tabelle; }
    QString letzterStatustext() const { return m_letzterStatus; }

    // "<manufacturer><version text>" and the flavour it selects.
    struct Kennung {
        QString text;
        Treiberart art = Treiberart::Avm;
    };
    static Kennung kennung(const QString& hersteller, const CapiVersion& version);
    // Whether the driver is one whose trace we can read.
    static bool geeignet(const QString& kennungstext);

private:
    void statusSendenWennGeaendert();

    CapiSchnittstelle* m_capi;
    const Uhr& m_uhr;
    Textsenke& m_senke;
    Rufslottabelle m_tabelle;
    DKanalDekoder m_dekoder;
    Treiberart m_art = Treiberart::Avm;
    unsigned m_applId = 0;
    bool m_registriert = false;
    bool m_spurEin = false;
    QString m_letzterStatus;
};

} // namespace tarimon::capi
