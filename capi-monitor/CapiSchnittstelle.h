// The CAPI 2.0 application interface as TRCapi uses it: the operations of
// the standard, with its result codes (0 = success). The real one is
// libcapi20 loaded at run time (Capi20Bibliothek); tests give their own.
// warten() and holen() are called by the worker thread, everything else by
// the main thread; an implementation must allow that split.
#pragma once

#include <QByteArray>

#include <optional>

namespace tarimon::capi {

namespace capifehler {
inline constexpr unsigned KeinFehler = 0x0000;
inline constexpr unsigned NichtInstalliert = 0x1009;
inline constexpr unsigned UngueltigeAnwendung = 0x1101;
inline constexpr unsigned WarteschlangeLeer = 0x1104; // also: waited without a message
} // namespace capifehler

struct CapiVersion {
    unsigned capiHaupt = 0;
    unsigned capiNeben = 0;
    unsigned herstellerHaupt = 0;
    unsigned herstellerNeben = 0;
};

class CapiSchnittstelle {
public:
    virtual ~CapiSchnittstelle() = default;

    // CAPI_INSTALLED: 0 when a CAPI driver is there.
    virtual unsigned installiert() = 0;
    // CAPI_GET_VERSION; nothing on failure.
    virtual std::optional<CapiVersion> version() = 0;
    // CAPI_GET_MANUFACTURER, the bytes up to the terminating zero (at most
    // 100); nothing on failure.
    virtual std::optional<QByteArray> hersteller() = 0;
    // The number of installed controllers: the first word of CAPI_GET_PROFILE
    // for controller 0; nothing on failure.
    virtual std::optional<int> controllerAnzahl() = 0;
    // CAPI_REGISTER; on success `applId` is set.
    virtual unsigned registrieren(unsigned maxVerbindungen, unsigned maxDatenbloecke, unsigned maxBlocklaenge,
                                  unsigned& applId) = 0;
    virtual unsigned freigeben(unsigned applId) = 0;
    // CAPI_PUT_MESSAGE of a complete message.
    virtual unsigned senden(unsigned applId, const QByteArray& nachricht) = 0;
    // CAPI_WAIT_FOR_SIGNAL, bounded: 0 when a message waits, WarteschlangeLeer
    // when `wartezeitMs` passed without one, any other code on failure.
    virtual unsigned warten(unsigned applId, int wartezeitMs) = 0;
    // CAPI_GET_MESSAGE: a copy of the next message (its header's length,
    // never more than the library's buffer holds).
    virtual unsigned holen(unsigned applId, QByteArray& nachricht) = 0;
};

} // namespace tarimon::capi
