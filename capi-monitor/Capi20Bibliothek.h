// The CAPI 2.0 library of the system (libcapi20), loaded at run time so that
// TRCapi builds and starts without it: a missing library or a missing
// function is reported as "not installed" by the caller. The calls into the
// library are serialised, except the wait for a message, so the worker
// thread can wait while the main thread answers indications.
#pragma once

#include "capi-monitor/CapiSchnittstelle.h"
#include "common/Ergebnis.h"

#include <QString>

#include <memory>
#include <mutex>

struct timeval;

namespace tarimon::capi {

class Capi20Bibliothek final : public CapiSchnittstelle {
public:
    // The library dlopen() finds on the system.
    static constexpr const char* StandardPfad = "libcapi20.so.3";
    // A message is copied up to this size at most (the message buffer
    // TRCapi asks for at registration).
    static constexpr int MaxNachrichtenlaenge = 3072;

    // Loads the library and resolves its nine functions. Fails with
    // DateiNichtGefunden and a German description naming the library.
    static Ergebnis<std::unique_ptr<Capi20Bibliothek>> laden(const QString& pfad);

    ~Capi20Bibliothek() override;
    Capi20Bibliothek(const Capi20Bibliothek&) = delete;
    Capi20Bibliothek& operator=(const Capi20Bibliothek&) = delete;

    unsigned installiert() override;
    std::optional<CapiVersion> version() override;
    std::optional<QByteArray> hersteller() override;
    std::optional<int> controllerAnzahl() override;
    unsigned registrieren(unsigned maxVerbindungen, unsigned maxDatenbloecke, unsigned maxBlocklaenge,
                          unsigned& applId) override;
    unsigned freigeben(unsigned applId) override;
    unsigned senden(unsigned applId, const QByteArray& nachricht) override;
    unsigned warten(unsigned applId, int wartezeitMs) override;
    unsigned holen(unsigned applId, QByteArray& nachricht) override;

private:
    Capi20Bibliothek() = default;

    void* m_handle = nullptr;
    std::mutex m_aufruf;
    unsigned (*m_register)(unsigned, unsigned, unsigned, unsigned*) = nullptr;
    unsigned (*m_release)(unsigned) = nullptr;
    unsigned (*m_putMessage)(unsigned, unsigned char*) = nullptr;
    unsigned (*m_getMessage)(unsigned, unsigned char**) = nullptr;
    unsigned (*m_waitForMessage)(unsigned, struct timeval*) = nullptr;
    unsigned char* (*m_getManufacturer)(unsigned, unsigned char*) = nullptr;
    unsigned char* (*m_getVersion)(unsigned, unsigned char*) = nullptr;
    unsigned (*m_getProfile)(unsigned, unsigned char*) = nullptr;
    unsigned (*m_isInstalled)() = nullptr;
};

} // namespace tarimon::capi
